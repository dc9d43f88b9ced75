#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/fui/GObject.h"

namespace engine::fui {

// UI texts that show a localisation key's text in the current language. A package child names its key
// with "textKey" (a text's text, a button's title) or "promptKey" (an input's prompt); code binds one
// with Bind. When the language changes, every bound text that still shows what its key gave is set
// again; a text that code has set since keeps what code set and drops its key.
class TextKeys {
  public:
    enum class Slot : uint8_t { Text, Prompt };

    // Shows the key's text in the slot now and keeps it in the current language.
    static void Bind(GObject& object, const std::string& key, Slot slot = Slot::Text);
    // The key bound to the slot, "" when none is (or code has overwritten the text).
    static std::string KeyOf(const GObject& object, Slot slot = Slot::Text);
    // Sets the bound texts again when the language changed since the last call (each frame).
    static void Refresh();
    // Whether the fallback language's table under the content root has the key (content checking).
    static bool Known(std::string_view key);
    // Forgets every binding (tests).
    static void Reset();

  private:
    // The text in a slot, and setting it.
    static std::string Current(GObject& object, Slot slot);
    static void Show(GObject& object, Slot slot, const std::string& text);
};

}  // namespace engine::fui
