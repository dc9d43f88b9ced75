#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace engine {

// Keeps the Text (or TextMesh, or an InputField's placeholder) on its object showing the current language's
// text of `key`, refreshed the frame the language changes.
class LocalizedText : public Component {
  public:
    std::string key;

    void Awake() override;
    void Update() override;
    // Shows the text of `key` now.
    void Refresh();

  private:
    uint64_t shownRevision_ = 0;
    bool shown_ = false;
};

}  // namespace engine
