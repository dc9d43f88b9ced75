#pragma once
#include <functional>

namespace engine {

// The caches of what was read from the content folder (prefabs, sound clips, string tables, ...). Each is
// keyed by a path inside the content root, so all of them are emptied together whenever the root changes
// (`Content::SetRoot`): nothing read under one root is served under another.
class ContentCaches {
  public:
    using Clear = std::function<void()>;

    // Adds a cache by the function that empties it. A cache adds itself where it is made, once.
    static void Own(Clear clear);
    // Empties every cache added so far.
    static void ClearAll();
};

}  // namespace engine
