#pragma once
#include <memory>
#include <set>
#include <string>

#include "engine/render/ChangingShapes.h"
#include "engine/render/Letterbox.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/ShapeAtlas.h"
#include "engine/render/TextTextureCache.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class ImageCache;

// Draws the sorted draw list with an SDL renderer (the window's, or a software renderer on a surface)
// using SDL_RenderGeometry: shapes are rasterised once into the shape atlas and drawn as tinted quads
// (shapes too large for it are tessellated), texts are rendered once onto the same atlas pages, and
// pictures are textured quads; consecutive commands that share a texture are batched into one call. The
// picture is letterboxed to 16:9 inside the renderer's output.
class SdlBackend : public RenderBackend {
  public:
    // Without `useAtlas` every shape is tessellated (for comparing the two ways of drawing).
    explicit SdlBackend(SDL_Renderer* renderer, bool useAtlas = true);
    ~SdlBackend() override;

    void BeginFrame(const FrameView& view) override;
    void Draw(const DrawList& sorted) override;
    bool EndFrame(const std::string& screenshotPath = {}) override;

    // Triangles submitted in the last frame, and SDL draw calls (for the frame benchmark).
    size_t trianglesLastFrame() const { return triangles_; }
    int drawCallsLastFrame() const { return drawCalls_; }
    // Commands of the last frame left out because nothing of them fell inside their clip.
    int culledLastFrame() const { return culled_; }
    // Time the last EndFrame spent presenting: where a GPU (or the software rasteriser) does its work.
    double presentMsLastFrame() const { return presentMs_; }
    const TextTextureCache& textCache() const { return *textCache_; }
    // Null when shapes are tessellated.
    const ShapeAtlas* shapeAtlas() const { return atlas_.get(); }

  private:
    struct Mapper;
    // How one part (fill or outline) of a shape is drawn, worked out before anything is drawn.
    struct PartPlan {
        enum class Kind : uint8_t { None, Skip, Solid, Mask, Tessellate };
        Kind kind = Kind::None;
        const ShapeAtlas::Entry* entry = nullptr;
        Vector2 origin;  // where the mask's (0, 0) lies: in pixels, or in scaled local units when turned
        float sx = 1, sy = 1;
        Vector2 stretch{1, 1};  // from the mask's size to the shape's exact size
        bool axisAligned = true;
        // A box outline's ring lies within this many mask texels of the mask's edges; its quad is then
        // drawn as four bands round the empty inside. 0: one quad over the whole mask.
        float band = 0;
    };
    // The rendered pictures of a text command and the size they were rendered at.
    struct TextPlan {
        const TextTextureCache::Entry* main = nullptr;
        const TextTextureCache::Entry* outline = nullptr;
        int outlinePx = 0;
        float scale = 1;  // pixels per local unit
    };
    // Maps every command and finds (rasterising and uploading new ones) the masks of its parts and the
    // pictures of its texts.
    void PlanShapes(const DrawList& sorted);
    TextPlan PlanText(const DrawCommand& c, const Mapper& map);
    PartPlan PlanPart(const DrawCommand& c, const Mapper& map, bool outline);
    void DrawCommandGeometry(const DrawCommand& c, const Mapper& map, const PartPlan& fill,
                             const PartPlan& outline);
    // Draws one planned part from the atlas, or as a solid quad; false when it must be tessellated.
    bool EmitPart(const DrawCommand& c, const Mapper& map, const PartPlan& plan, bool outline);
    void TessellateFill(const DrawCommand& c, const Mapper& map);
    void TessellateOutline(const DrawCommand& c, const Mapper& map);
    // Points the vertices added since `first` at the atlas's solid texels, so they batch with its masks.
    void UseSolidTexels(size_t first);
    void DrawText(const DrawCommand& c, const Mapper& map, const TextPlan& plan);
    // A quad over the part of `entry`'s texture that holds its picture.
    void TextQuad(const Vector2 corners[4], SDL_Color color, const TextTextureCache::Entry& entry);
    void DrawImage(const DrawCommand& c, const Mapper& map);
    void DrawPlaceholder(const DrawCommand& c, const Mapper& map, DrawRect box);
    // The clip of a command in whole pixels: the picture's, cut by the command's own.
    DrawRect ClipFor(const DrawCommand& c, const Mapper& map) const;
    // True when a shape or picture lies wholly outside its clip, by its bounds before anything is
    // looked up for it.
    bool OutsideClip(const DrawCommand& c, const Mapper& map, const DrawRect& clip) const;
    // Around the drawing of one command: a command none of whose geometry falls inside its clip is
    // dropped, and a clip change waits until a command under the new clip is really drawn.
    void BeginCommand(const DrawRect& clip);
    void EndCommand();
    void ApplyClip(const DrawRect& clip);
    // Batches the following geometry with `texture`; `opaque` geometry is untextured and unblended.
    void UseTexture(SDL_Texture* texture, bool opaque = false);
    // Draws the batch's triangles from `fromIndex` to `toIndex` (index positions).
    void Submit(size_t fromIndex, size_t toIndex);
    void Flush();

    SDL_Renderer* renderer_;
    std::unique_ptr<ImageCache> images_;
    std::unique_ptr<TextTextureCache> textCache_;
    std::unique_ptr<ShapeAtlas> atlas_;
    ChangingShapes changing_;
    Letterbox letterbox_;
    FrameView view_;
    std::vector<Mapper> maps_;         // per command of the frame
    std::vector<PartPlan> plans_;      // fill and outline per command of the frame
    std::vector<TextPlan> textPlans_;  // per command of the frame (empty for other commands)
    std::vector<DrawRect> clips_;      // per command of the frame
    std::vector<bool> hidden_;         // per command of the frame: wholly outside its clip
    ShapeRaster::Shape shape_;         // reused, so looking up a mask allocates nothing
    Mesh batch_;
    SDL_Texture* batchTexture_ = nullptr;
    bool batchOpaque_ = false;
    bool clipSet_ = false;
    DrawRect currentClip_;
    // The command being drawn: its clip, whether that clip is still to be set, and where its vertices
    // and indices begin in the batch.
    DrawRect commandClip_;
    bool clipPending_ = false;
    size_t commandVertex_ = 0, commandIndex_ = 0;
    int culled_ = 0;
    size_t triangles_ = 0;
    int drawCalls_ = 0;
    double presentMs_ = 0;
    std::set<std::string> reportedText_;
};

}  // namespace engine
