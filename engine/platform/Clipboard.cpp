/*
 * Keeps the last text set in a process-wide string and, once SDL video is initialised, passes it
 * to SDL too. Reads then come from SDL, so text copied in other programs is seen.
 */
#include "engine/platform/Clipboard.h"

#include <SDL.h>

namespace engine {

namespace {
std::string& ProcessClipboard() {
    static std::string text;
    return text;
}
bool SystemClipboard() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}
}  // namespace

void Clipboard::SetText(std::string_view text) {
    ProcessClipboard() = std::string(text);
    if (SystemClipboard()) SDL_SetClipboardText(ProcessClipboard().c_str());
}

std::string Clipboard::GetText() {
    if (!SystemClipboard()) return ProcessClipboard();
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    // SDL allocated this string, so SDL_free has to release it.
    SDL_free(text);
    return out;
}

}  // namespace engine
