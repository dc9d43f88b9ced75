#pragma once
#include <memory>
#include <set>
#include <string>

#include "engine/render/Letterbox.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderBackend.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class ImageCache;
class TextTextureCache;

// Draws the sorted draw list with an SDL renderer (the window's, or a software renderer on a surface)
// using SDL_RenderGeometry: shapes are tessellated in pixels and batched, text and pictures are
// textured quads. The picture is letterboxed to 16:9 inside the renderer's output.
class SdlBackend : public RenderBackend {
public:
    explicit SdlBackend(SDL_Renderer* renderer);
    ~SdlBackend() override;

    void BeginFrame(const FrameView& view) override;
    void Draw(const DrawList& sorted) override;
    bool EndFrame(const std::string& screenshotPath = {}) override;

    // Triangles submitted in the last frame, and SDL draw calls (for the frame benchmark).
    size_t trianglesLastFrame() const { return triangles_; }
    int drawCallsLastFrame() const { return drawCalls_; }
    // Time the last EndFrame spent presenting: where a GPU (or the software rasteriser) does its work.
    double presentMsLastFrame() const { return presentMs_; }
    const TextTextureCache& textCache() const { return *textCache_; }

private:
    struct Mapper;
    void DrawCommandGeometry(const DrawCommand& c, const Mapper& map);
    void DrawText(const DrawCommand& c, const Mapper& map);
    void DrawImage(const DrawCommand& c, const Mapper& map);
    void DrawPlaceholder(const DrawCommand& c, const Mapper& map, DrawRect box);
    void SetClip(const DrawCommand& c, const Mapper& map);
    void UseTexture(SDL_Texture* texture);
    void Flush();

    SDL_Renderer* renderer_;
    std::unique_ptr<ImageCache> images_;
    std::unique_ptr<TextTextureCache> textCache_;
    Letterbox letterbox_;
    FrameView view_;
    Mesh batch_;
    SDL_Texture* batchTexture_ = nullptr;
    bool clipSet_ = false;
    DrawRect currentClip_;
    size_t triangles_ = 0;
    int drawCalls_ = 0;
    double presentMs_ = 0;
    std::set<std::string> reportedText_;
};

}  // namespace engine
