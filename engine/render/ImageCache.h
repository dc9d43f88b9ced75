#pragma once
#include <map>
#include <set>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// PNG pictures as textures, loaded once by path (or taken from MemoryImages for "memory:" names). A missing
// or unreadable file is reported once per file and object, and answered with nullptr (the caller draws a
// magenta box).
class ImageCache {
  public:
    explicit ImageCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~ImageCache();
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    SDL_Texture* Get(const std::string& path, const std::string& owner);
    // An absolute path as it is; otherwise under the resource root, ".png" added when missing.
    static std::string Resolve(const std::string& path);

  private:
    // Pictures decoded in memory (MemoryImages), made into textures while their picture exists.
    SDL_Texture* MemoryTexture(const std::string& name, const std::string& owner);

    SDL_Renderer* renderer_;
    std::map<std::string, SDL_Texture*> memoryTextures_;
    std::map<std::string, SDL_Texture*> textures_;  // nullptr for files that failed
    std::set<std::pair<std::string, std::string>> reported_;
};

}  // namespace engine
