#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine::fui {

class GObject;

// What a UI-package event hands its handlers: who raised it and an optional value (a link id, a
// list item, the text of a field).
struct EventContext {
    GObject* sender = nullptr;
    std::any data;
    // A handler may stop the event from reaching the handlers after it.
    bool stopped = false;
};

using ListenerId = uint64_t;

// One named event of a UI object (click, change, dispose...). Handlers run in the order they were
// added; a handler may add or remove handlers (also itself) while the event runs.
class EventListener {
  public:
    using Callback = std::function<void(EventContext&)>;
    using SimpleCallback = std::function<void()>;

    // Answers an id that removes the handler again.
    ListenerId Add(Callback callback);
    ListenerId Add(SimpleCallback callback);
    void Remove(ListenerId id);
    // Replaces every handler by this one.
    ListenerId Set(SimpleCallback callback);
    void Clear();
    bool isEmpty() const;
    size_t count() const;

    void Call(GObject* sender, std::any data = {});

  private:
    struct Entry {
        ListenerId id = 0;
        Callback callback;
    };
    std::vector<Entry> entries_;
    ListenerId nextId_ = 1;
};

}  // namespace engine::fui
