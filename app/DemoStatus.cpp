/*
 * Formats a choice or typed text and passes it to Show, which logs it even without a label. With 3
 * choices, index 3 is out of range and shows as "Chosen: 3".
 */
#include "app/DemoStatus.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace app {
using namespace engine;

void DemoStatus::ShowChoice(int index) {
    bool known = index >= 0 && index < static_cast<int>(choices.size());
    Show("Chosen: " + (known ? choices[index] : std::to_string(index)));
}

void DemoStatus::ShowText(std::string text) {
    Show("Typed: " + (text.empty() ? std::string("(nothing)") : text));
}

void DemoStatus::Show(const std::string& line) {
    if (Text* text = label.get()) text->text = line;
    Log::Info("demo: " + line);
}

}  // namespace app
