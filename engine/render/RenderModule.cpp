#include "engine/render/RenderModule.h"

#include <algorithm>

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
    if (drawable &&
        std::find(extraDrawables_.begin(), extraDrawables_.end(), drawable) == extraDrawables_.end())
        extraDrawables_.push_back(drawable);
}

void RenderModule::RemoveDrawable(Drawable* drawable) {
    extraDrawables_.erase(std::remove(extraDrawables_.begin(), extraDrawables_.end(), drawable),
                          extraDrawables_.end());
}

void RenderModule::DrawObjectTree(GameObject& object, bool underCanvas, int canvasOrder) {
    if (!object.activeInHierarchy() || object.IsDestroying()) return;
    UIRect* clipper = nullptr;
    for (const auto& component : object.components()) {
        Component* c = component.get();
        if (auto* canvas = dynamic_cast<Canvas*>(c); canvas && canvas->enabled()) {
            underCanvas = true;
            canvasOrder = canvas->sortingOrder;
        }
        if (auto* rect = dynamic_cast<UIRect*>(c); rect && rect->clipChildren) clipper = rect;
    }
    for (const auto& component : object.components()) {
        auto* drawable = dynamic_cast<Drawable*>(component.get());
        if (!drawable || !component->enabled()) continue;
        list_.SetSpace(underCanvas ? DrawSpace::UI : DrawSpace::World);
        list_.SetKey({underCanvas ? canvasOrder : 0, 0});
        drawable->Draw(list_);
    }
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
    if (Camera* cam = Camera::main()) {
        Vector3 p = cam->transform()->position();
        view.cameraPosition = {p.x, p.y};
        view.orthographicSize = cam->orthographicSize;
        view.background = cam->backgroundColor;
    }
    return view;
}

bool RenderModule::RenderFrame(const std::string& screenshotPath) {
    BuildFrame();
    backend_->BeginFrame(CurrentView());
    backend_->Draw(list_);
    return backend_->EndFrame(screenshotPath);
}

void RenderModule::Render() {
    RenderFrame({});
}

bool RenderModule::CaptureScreenshot(const std::string& path) {
    return RenderFrame(path);
}

void RenderModule::Shutdown() {
    extraDrawables_.clear();
}

}  // namespace engine
