#pragma once
#include <string>
#include <string_view>

struct SDL_Surface;

namespace engine {

// Pictures decoded from bytes in memory (a downloaded PNG), kept under names "memory:N" that an Image or
// sprite takes in place of a file path. Decoding needs no window, so headless runs check pictures the
// same way.
class MemoryImages {
  public:
    static constexpr std::string_view kPrefix = "memory:";

    // Decodes PNG, JPEG, GIF, BMP or WebP bytes; answers the new name, or "" with `error` filled.
    static std::string Decode(std::string_view bytes, std::string& error);
    static bool IsMemoryName(std::string_view path) { return path.substr(0, kPrefix.size()) == kPrefix; }
    // The decoded picture (still owned here), or nullptr for an unknown or released name.
    static SDL_Surface* Surface(std::string_view name);
    static bool Size(std::string_view name, int& width, int& height);
    // Frees a picture nobody shows any more.
    static void Release(std::string_view name);
    static size_t Count();
};

}  // namespace engine
