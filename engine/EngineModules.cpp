#include "engine/EngineModules.h"

#include <utility>

#include "engine/EngineComponents.h"
#include "engine/core/World.h"
#include "engine/fui/FuiModule.h"
#include "engine/input/InputModule.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/tween/TweenModule.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {
template <class T, class... Args>
void AddMissing(World& world, Args&&... args) {
    if (!world.GetModule<T>()) world.AddModule<T>(std::forward<Args>(args)...);
}
}  // namespace

void AddEngineModules(World& world, AudioModule::Mode audio) {
    // The component types these modules serve (cameras, canvases) must be known before a scene names them.
    RegisterEngineComponents();
    AddMissing<InputModule>(world);
    // After the input module: it takes each press for the UI before the world sees it.
    AddMissing<UISystem>(world);
    AddMissing<PhysicsModule>(world);
    AddMissing<tween::TweenModule>(world);
    AddMissing<fui::FuiModule>(world);
    AddMissing<AudioModule>(world, audio);
}

}  // namespace engine
