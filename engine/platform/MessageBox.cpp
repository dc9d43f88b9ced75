#include "engine/platform/MessageBox.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

bool MessageBox::ShowError(const std::string& title, const std::string& text) {
    // SDL allows this before SDL_Init and without a window of its own.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0)
        return true;
    Log::Warning("MessageBox: the message \"" + title +
                 "\" could not be shown in a message box: " + SDL_GetError());
    return false;
}

}  // namespace engine
