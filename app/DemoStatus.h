#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace app {

// Demo: a status line that shows what the drop-down and the text input were set to.
class DemoStatus : public engine::Component {
  public:
    engine::Ref<engine::Text> label;
    // The drop-down's options, to name the chosen one.
    std::vector<std::string> choices;

    void ShowChoice(int index);
    void ShowText(std::string text);

  private:
    void Show(const std::string& line);
};

}  // namespace app
