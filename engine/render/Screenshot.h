#pragma once
#include <string>

struct SDL_Renderer;

namespace engine {

// Writes what the renderer has drawn so far (before it is presented) to a PNG file.
class Screenshot {
  public:
    // One error line on failure; answers whether the file was written.
    static bool Save(SDL_Renderer* renderer, const std::string& path);
};

}  // namespace engine
