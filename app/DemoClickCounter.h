#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class Text;
}  // namespace engine

namespace app {

// Demo: counts the clicks of a button into a label ("Clicks: 3") and ticks a sound on each.
class DemoClickCounter : public engine::Component {
  public:
    engine::Ref<engine::Text> label;
    std::string prefix = "Clicks: ";

    // Wired to the button's onClick in content.
    void Count();
    int count() const { return count_; }

    void Start() override;

  private:
    int count_ = 0;
};

}  // namespace app
