#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Component;
class GameObject;

// Step 10 of the frame: collects the draw calls of every Drawable on active objects (world sprites and
// world text through the main camera; everything under a Canvas in design units above the world),
// sorts them, and hands them to the back-end.
//
// Objects are visited in hierarchy order; a component that is switched off is not drawn. Under a
// Canvas each Drawable starts with space UI and key {canvas sortingOrder, 0}; a UIRect with
// clipChildren clips its children. Drawables outside the component tree (the UI package system's
// roots) register with AddDrawable and set their own space and key in Draw; they are drawn after
// the component tree in registration order.
class RenderModule : public EngineModule {
  public:
    explicit RenderModule(std::unique_ptr<RenderBackend> backend);
    ~RenderModule() override;

    // The render module of the current world, or nullptr.
    static RenderModule* Current();

    void AddDrawable(Drawable* drawable);
    void RemoveDrawable(Drawable* drawable);

    // Builds this frame's sorted draw list without presenting it (tests and the benchmark read it).
    const DrawList& BuildFrame();
    void Render() override;
    // Draws the current state once more and writes it to a PNG before presenting; answers success.
    bool CaptureScreenshot(const std::string& path);
    void Shutdown() override;

    RenderBackend& backend() { return *backend_; }
    const DrawList& lastFrame() const { return list_; }
    // Where the last rendered frame's time went: collecting and sorting the draw list, the back-end
    // turning it into draw calls, and ending the frame (present included). For the frame benchmark.
    struct Split {
        double collectMs = 0, drawMs = 0, endMs = 0;
    };
    const Split& lastSplit() const { return split_; }

  private:
    // What the render pass looks for in a component, found once per component type: casting every
    // component of every object every frame would cost more than drawing them.
    struct Roles {
        bool canvas = false, clipper = false, drawable = false;
    };
    const Roles& RolesOf(Component& component);
    void DrawObjectTree(GameObject& object, bool underCanvas, int canvasOrder);
    FrameView CurrentView() const;
    bool RenderFrame(const std::string& screenshotPath);

    std::unique_ptr<RenderBackend> backend_;
    std::vector<Drawable*> extraDrawables_;
    DrawList list_;
    Split split_;
    std::unordered_map<const std::type_info*, Roles> roles_;
    // The roles of the types met lately, by a few bits of their type's address: most lookups end here.
    struct RecentRoles {
        const std::type_info* type = nullptr;
        const Roles* roles = nullptr;
    };
    std::array<RecentRoles, 64> recentRoles_{};
};

}  // namespace engine
