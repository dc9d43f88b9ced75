#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

// The framework's event-subscription list. Callbacks are grouped by event type (one doubly linked list
// per type, indexed by the event value, an integer or enumeration) and
// filed under an owner key, so an owner drops all its callbacks with one Remove.
//
// A list that is being walked is locked: a Call on a locked list is queued and made after the walk.
// The outermost Call drains the queue until it is empty, calls queued while it drains included. Two
// lists whose callbacks call each other without end would never empty it, so one drain makes at most
// kMaxDrainRounds rounds (a round: the calls queued when it starts); when that bound trips, one line is
// logged and the rest stays queued for the next outermost Call. Locks are released by scope guards, so
// an enumeration left with `break` or a callback that throws still unlocks its list.
//
// Single-threaded: the lock is a re-entrancy guard, not a thread lock.
template <class TEvent, class TCallback>
class SLockList {
    // Lists are indexed by the value, so event types are small integers or enumerations.
    static_assert(std::is_integral_v<TEvent> || std::is_enum_v<TEvent>,
                  "event types are integers or enumerations");

  public:
    using ObjKey = const void*;

    struct EventNode {
        // Owning forward link: an unlinked node keeps its `next`, so a walk standing on it goes on.
        std::shared_ptr<EventNode> next;
        EventNode* prev = nullptr;
        TEvent eventType{};
        TCallback callback{};
        bool hasCallback = false;
        ObjKey objKey = nullptr;
    };
    using NodePtr = std::shared_ptr<EventNode>;

    struct EventLinkList {
        NodePtr head;
        EventNode* tail = nullptr;
        int count = 0;
        // Walks standing on the list right now (a count, so nested walks of one list work).
        int isLock = 0;
    };

    struct DelayEventNode {
        TEvent eventType{};
        std::function<void(TCallback&)> action;
    };

    // A walk over the callbacks of one event type, locking the list while it lives.
    class IterList {
      public:
        class iterator {
          public:
            iterator() = default;
            explicit iterator(NodePtr node) : _node(std::move(node)) { SkipCleared(); }
            TCallback& operator*() const { return _node->callback; }
            iterator& operator++() {
                _node = _node->next;
                SkipCleared();
                return *this;
            }
            bool operator==(const iterator& other) const { return _node == other._node; }

          private:
            void SkipCleared() {
                while (_node && !_node->hasCallback) _node = _node->next;
            }
            NodePtr _node;
        };

        IterList(SLockList* owner, EventLinkList* list) : _owner(owner), _current(list) {
            if (_current) {
                ++_current->isLock;
                ++_owner->_activeWalks;
            }
        }
        ~IterList() { Unlock(); }
        IterList(const IterList&) = delete;
        IterList& operator=(const IterList&) = delete;
        IterList(IterList&& other) noexcept
            : _owner(other._owner), _current(std::exchange(other._current, nullptr)) {}

        iterator begin() const { return _current ? iterator(_current->head) : iterator(); }
        iterator end() const { return iterator(); }

      private:
        void Unlock() {
            if (!_current) return;
            --_current->isLock;
            --_owner->_activeWalks;
            _current = nullptr;
            if (_owner->_callDepth == 0) _owner->CheckDelayEvent();
        }
        SLockList* _owner;
        EventLinkList* _current;
    };

    SLockList() = default;
    SLockList(const SLockList&) = delete;
    SLockList& operator=(const SLockList&) = delete;
    ~SLockList() {
        // Break the forward chains one node at a time, so a long list does not free recursively.
        for (auto& list : _callbackLinkList) {
            NodePtr node = std::move(list->head);
            while (node) node = std::move(node->next);
        }
    }

    void Add(ObjKey objKey, TEvent eventType, TCallback callback) {
        const size_t i = IndexOf(eventType);
        while (_callbackLinkList.size() < i + 1)
            _callbackLinkList.push_back(std::make_unique<EventLinkList>());
        EventLinkList& list = *_callbackLinkList[i];
        auto node = std::make_shared<EventNode>();
        node->eventType = eventType;
        node->callback = std::move(callback);
        node->hasCallback = true;
        node->objKey = objKey;
        node->prev = list.tail;
        if (list.tail)
            list.tail->next = node;
        else
            list.head = node;
        list.tail = node.get();
        ++list.count;
        _items[objKey].push_back(std::move(node));
    }

    void Remove(ObjKey objKey) {
        auto found = _items.find(objKey);
        if (found == _items.end()) return;
        std::vector<NodePtr> nodes = std::move(found->second);
        _items.erase(found);
        for (NodePtr& node : nodes) Unlink(node);
    }

    // The callbacks of one event type, in registration order; the list stays locked while the result
    // lives (keep it in a range-for).
    IterList operator[](TEvent eventType) {
        const size_t i = IndexOf(eventType);
        return IterList(this, i < _callbackLinkList.size() ? _callbackLinkList[i].get() : nullptr);
    }

    // Makes `action(callback)` for every callback of the event, or queues it while the list is walked.
    template <class Action>
    void Call(TEvent eventType, Action&& action) {
        const size_t i = IndexOf(eventType);
        if (i >= _callbackLinkList.size()) return;
        EventLinkList& list = *_callbackLinkList[i];
        if (list.isLock > 0) {
            Delayed().push_back({eventType, std::function<void(TCallback&)>(std::forward<Action>(action))});
            return;
        }
        {
            CallGuard guard(this, &list);
            NodePtr node = list.head;
            while (node) {
                NodePtr next = node->next;  // read first: the callback may unlink this node
                if (node->hasCallback) action(node->callback);
                node = std::move(next);
            }
        }
        if (_callDepth == 0) CheckDelayEvent();
    }

    static constexpr int kMaxDrainRounds = 64;

    // Makes the queued calls in arrival order until the queue is empty (at most kMaxDrainRounds rounds).
    void CheckDelayEvent() {
        if (_draining || !_delayEventList || _delayEventList->empty()) return;
        _draining = true;
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }
        } reset{_draining};
        for (int round = 0; !_delayEventList->empty(); ++round) {
            if (round == kMaxDrainRounds) {
                engine::Log::Error("SLockList: queued event calls still queue new ones after " +
                                   std::to_string(kMaxDrainRounds) +
                                   " rounds (callbacks that call each other "
                                   "without end?); " +
                                   std::to_string(_delayEventList->size()) + " calls wait for the next call");
                return;
            }
            size_t pending = _delayEventList->size();
            while (pending-- > 0 && !_delayEventList->empty()) {
                DelayEventNode entry = std::move(_delayEventList->front());
                _delayEventList->pop_front();
                Call(entry.eventType, entry.action);
            }
        }
    }

    // Number of callbacks registered for an event type (cleared ones excluded).
    int Count(TEvent eventType) const {
        const size_t i = IndexOf(eventType);
        return i < _callbackLinkList.size() ? _callbackLinkList[i]->count : 0;
    }
    size_t EventListCount() const { return _callbackLinkList.size(); }
    size_t PendingDelayCount() const { return _delayEventList ? _delayEventList->size() : 0; }
    bool IsLocked(TEvent eventType) const {
        const size_t i = IndexOf(eventType);
        return i < _callbackLinkList.size() && _callbackLinkList[i]->isLock > 0;
    }

  private:
    struct CallGuard {
        CallGuard(SLockList* owner, EventLinkList* list) : owner(owner), list(list) {
            ++list->isLock;
            ++owner->_callDepth;
            ++owner->_activeWalks;
        }
        ~CallGuard() {
            --list->isLock;
            --owner->_callDepth;
            --owner->_activeWalks;
        }
        SLockList* owner;
        EventLinkList* list;
    };

    static size_t IndexOf(const TEvent& eventType) {
        if constexpr (std::is_enum_v<TEvent>)
            return static_cast<size_t>(static_cast<std::underlying_type_t<TEvent>>(eventType));
        else
            return static_cast<size_t>(eventType);
    }

    void Unlink(const NodePtr& node) {
        if (!node->hasCallback) return;
        EventLinkList& list = *_callbackLinkList[IndexOf(node->eventType)];
        EventNode* prev = node->prev;
        if (prev)
            prev->next = node->next;
        else
            list.head = node->next;
        if (node->next)
            node->next->prev = prev;
        else
            list.tail = prev;
        --list.count;
        // The node keeps its `next`, so a walk standing on it continues with the rest of the list.
        // A callback may be running right now (removing its own owner): its storage is left alone
        // until the node is freed, which happens once no walk holds it.
        node->prev = nullptr;
        if (_activeWalks == 0) node->callback = TCallback{};
        node->hasCallback = false;
        node->objKey = nullptr;
    }

    std::deque<DelayEventNode>& Delayed() {
        if (!_delayEventList) _delayEventList = std::make_unique<std::deque<DelayEventNode>>();
        return *_delayEventList;
    }

    std::vector<std::unique_ptr<EventLinkList>> _callbackLinkList;
    std::unordered_map<ObjKey, std::vector<NodePtr>> _items;
    std::unique_ptr<std::deque<DelayEventNode>> _delayEventList;
    int _callDepth = 0;
    int _activeWalks = 0;
    bool _draining = false;
};
