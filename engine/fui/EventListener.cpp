/*
 * Holds handlers under ids and calls them in order with one shared context, so what a handler
 * writes to the context is seen by those after it. Both kinds of callback end up in the same list.
 */
#include "engine/fui/EventListener.h"

#include <algorithm>

namespace engine::fui {

ListenerId EventListener::Add(Callback callback) {
    // Ids only count up, so an old id cannot remove a later handler.
    ListenerId id = nextId_++;
    entries_.push_back({id, std::move(callback)});
    return id;
}

ListenerId EventListener::Add(SimpleCallback callback) {
    // The wrapper drops the context, so a simple callback cannot stop the event.
    return Add(Callback([callback = std::move(callback)](EventContext&) { callback(); }));
}

void EventListener::Remove(ListenerId id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

ListenerId EventListener::Set(SimpleCallback callback) {
    entries_.clear();
    return Add(std::move(callback));
}

void EventListener::Clear() {
    entries_.clear();
}
bool EventListener::isEmpty() const {
    return entries_.empty();
}
size_t EventListener::count() const {
    return entries_.size();
}

void EventListener::Call(GObject* sender, std::any data) {
    if (entries_.empty()) return;
    EventContext context{sender, std::move(data)};
    // Handlers may change the list; walk a copy of the ids and skip the ones removed meanwhile.
    std::vector<ListenerId> ids;
    ids.reserve(entries_.size());
    for (const auto& e : entries_) ids.push_back(e.id);
    // Handlers added during the call are not among these ids and wait for the next one.
    for (ListenerId id : ids) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
        if (it == entries_.end()) continue;
        Callback callback = it->callback;  // the handler may remove itself
        callback(context);
        if (context.stopped) break;
    }
}

}  // namespace engine::fui
