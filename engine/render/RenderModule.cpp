/*
 * Gathers a frame from the current world and drives the back-end through it. Render and
 * CaptureScreenshot share RenderFrame, which has BuildFrame refill and sort list_, then calls
 * BeginFrame, Draw and EndFrame in that order. DrawObjectTree does the collecting, using RolesOf
 * to avoid repeated casts. The list keeps its contents until the next build, so it can still be
 * read after presenting.
 */
#include "engine/render/RenderModule.h"

#include <algorithm>
#include <chrono>
#include <typeinfo>

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"

namespace engine {

RenderModule::RenderModule(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) {}

RenderModule::~RenderModule() = default;

RenderModule* RenderModule::Current() {
    return World::HasCurrent() ? World::Current().GetModule<RenderModule>() : nullptr;
}

void RenderModule::AddDrawable(Drawable* drawable) {
    // Null and repeated pointers are ignored, so a drawable registered twice is drawn once and one
    // removal is enough.
    if (drawable &&
        std::find(extraDrawables_.begin(), extraDrawables_.end(), drawable) == extraDrawables_.end())
        extraDrawables_.push_back(drawable);
}

void RenderModule::RemoveDrawable(Drawable* drawable) {
    extraDrawables_.erase(std::remove(extraDrawables_.begin(), extraDrawables_.end(), drawable),
                          extraDrawables_.end());
}

const RenderModule::Roles& RenderModule::RolesOf(Component& component) {
    const std::type_info* type = &typeid(component);
    // The low four address bits are dropped as they vary little: address 0x1230 gives 291, and 291
    // % 64 is slot 35. Types may share a slot, so the full pointer is compared before use; a
    // collision only costs a map lookup.
    RecentRoles& recent = recentRoles_[(reinterpret_cast<uintptr_t>(type) >> 4) % recentRoles_.size()];
    if (recent.type == type) return *recent.roles;
    auto it = roles_.find(type);
    if (it == roles_.end()) {
        Roles roles;
        roles.canvas = dynamic_cast<Canvas*>(&component) != nullptr;
        roles.clipper = dynamic_cast<UIRect*>(&component) != nullptr;
        roles.drawable = dynamic_cast<Drawable*>(&component) != nullptr;
        it = roles_.emplace(type, roles).first;
    }
    // Keeping this pointer is sound because unordered_map elements do not move when the map
    // rehashes, and roles_ is never erased from.
    recent = {type, &it->second};
    return it->second;
}

// The canvas state is passed by value, so a canvas affects its own object and descendants but not
// siblings. With sortingOrder 5 they start at key {5, 0}, until a nested enabled canvas replaces
// the 5.
void RenderModule::DrawObjectTree(GameObject& object, bool underCanvas, int canvasOrder) {
    if (!object.activeInHierarchy() || object.IsDestroying()) return;
    UIRect* clipper = nullptr;
    bool drawables = false;
    // All components are examined before any is drawn, so a canvas counts even when it comes after
    // a drawable on the same object.
    for (const auto& component : object.components()) {
        Component* c = component.get();
        const Roles& roles = RolesOf(*c);
        drawables = drawables || roles.drawable;
        if (roles.canvas && c->enabled()) {
            underCanvas = true;
            canvasOrder = static_cast<Canvas*>(c)->sortingOrder;
        }
        if (roles.clipper)
            if (auto* rect = static_cast<UIRect*>(c); rect->clipChildren) clipper = rect;
    }
    if (drawables)
        for (const auto& component : object.components()) {
            if (!component->enabled() || !RolesOf(*component).drawable) continue;
            list_.SetSpace(underCanvas ? DrawSpace::UI : DrawSpace::World);
            list_.SetKey({underCanvas ? canvasOrder : 0, 0});
            ComponentCast<Drawable>(component.get())->Draw(list_);
        }
    // Pushed after the object's own drawables, so the clip applies to children only. The pop below
    // tests the same condition to keep the stack balanced.
    if (clipper && underCanvas) list_.PushClip(clipper->WorldRect());
    Transform* t = object.transform();
    for (int i = 0; i < t->childCount(); ++i)
        DrawObjectTree(*t->GetChild(i)->gameObject(), underCanvas, canvasOrder);
    if (clipper && underCanvas) list_.PopClip();
}

const DrawList& RenderModule::BuildFrame() {
    list_.Clear();
    if (World::HasCurrent())
        for (GameObject* root : World::Current().Roots()) DrawObjectTree(*root, false, 0);
    // Registered drawables may unregister while drawing; go over a copy.
    auto extras = extraDrawables_;
    for (Drawable* d : extras) {
        list_.SetSpace(DrawSpace::UI);
        list_.SetKey({0, 0});
        d->Draw(list_);
    }
    list_.Sort();
    return list_;
}

FrameView RenderModule::CurrentView() const {
    FrameView view;
    // Without a main camera the FrameView defaults remain, so orthographicSize 5 shows ten world
    // units from top to bottom.
    if (Camera* cam = Camera::main()) {
        Vector3 p = cam->transform()->position();
        view.cameraPosition = {p.x, p.y};
        view.orthographicSize = cam->orthographicSize;
        view.background = cam->backgroundColor;
    }
    return view;
}

bool RenderModule::RenderFrame(const std::string& screenshotPath) {
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::time_point from, Clock::time_point to) {
        return std::chrono::duration<double, std::milli>(to - from).count();
    };
    const Clock::time_point start = Clock::now();
    BuildFrame();
    const Clock::time_point built = Clock::now();
    backend_->BeginFrame(CurrentView());
    backend_->Draw(list_);
    const Clock::time_point drawn = Clock::now();
    const bool ok = backend_->EndFrame(screenshotPath);
    // The three spans share their boundary times, so they add up to the whole frame without gaps.
    split_ = {ms(start, built), ms(built, drawn), ms(drawn, Clock::now())};
    return ok;
}

void RenderModule::Render() {
    RenderFrame({});
}

bool RenderModule::CaptureScreenshot(const std::string& path) {
    return RenderFrame(path);
}

void RenderModule::Shutdown() {
    // The pointers are not owned, so nothing is deleted; a later RemoveDrawable simply finds no
    // match.
    extraDrawables_.clear();
}

}  // namespace engine
