#include "engine/fui/FuiModule.h"

#include "engine/core/Time.h"
#include "engine/fui/GRoot.h"
#include "engine/fui/TextKeys.h"
#include "engine/fui/Transition.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UISystem.h"

namespace engine::fui {

FuiModule::FuiModule() = default;
// The root is static, so modules that still list it never hold a dangling pointer.
FuiModule::~FuiModule() = default;

void FuiModule::Attach() {
    if (!renderModule_)
        if ((renderModule_ = RenderModule::Current())) renderModule_->AddDrawable(GRoot::inst());
    if (!uiSystem_)
        if ((uiSystem_ = UISystem::Current())) uiSystem_->AddSource(GRoot::inst());
}

void FuiModule::Detach() {
    if (renderModule_) renderModule_->RemoveDrawable(GRoot::inst());
    if (uiSystem_) uiSystem_->RemoveSource(GRoot::inst());
    renderModule_ = nullptr;
    uiSystem_ = nullptr;
}

void FuiModule::CollectInput() {
    Attach();
}

void FuiModule::UpdateTweens() {
    TextKeys::Refresh();
    Transition::AdvanceAll(Time::unscaledDeltaTime());
}

void FuiModule::Render() {
    Attach();
}

void FuiModule::Shutdown() {
    Detach();
    // The UI shown in this world ends with it (the packages stay loaded).
    GRoot::Reset();
}

}  // namespace engine::fui
