// UI package documents: validate, register, build every item (with its children, controllers, transitions
// and loaders) on the root, play every transition to its end, run a few frames, and remove the package again.
#include "engine/fui/UIPackage.h"

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "engine/core/ContentError.h"
#include "engine/core/World.h"
#include "engine/fui/FuiModule.h"
#include "engine/fui/GComponent.h"
#include "engine/fui/GRoot.h"
#include "engine/fui/Transition.h"
#include "engine/fui/UIObjectFactory.h"

using engine::fui::UIPackage;

// Items of thousands of objects (lists of components that hold lists) cost seconds under the sanitizers
// and test nothing that a few hundred do not.
constexpr int kObjectsPerItem = 300;

// Starts every transition of the component and of the components inside it.
void PlayTransitions(engine::fui::GObject* object) {
    auto* component = dynamic_cast<engine::fui::GComponent*>(object);
    if (!component) return;
    for (const auto& transition : component->transitions()) transition->Play();
    for (const auto& child : component->children()) PlayTransitions(child.get());
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    engine::fui::UIObjectFactory::SetObjectLimit(kObjectsPerItem);
    nlohmann::json document = nlohmann::json::parse(fuzz::Text(data, size), nullptr, false);
    if (document.is_discarded()) return 0;
    engine::ContentErrors errors;
    UIPackage::Validate("fuzz.json", document, errors);

    engine::World world;
    world.SetRenderingEnabled(false);
    world.AddModule<engine::fui::FuiModule>();
    if (UIPackage* package = UIPackage::AddPackageFromJson("Fuzz", document, "fuzz.json")) {
        for (const std::string& item : package->itemNames()) {
            if (auto object = UIPackage::CreateObject("Fuzz", item)) {
                engine::fui::GRoot::inst()->AddChild(object);
                PlayTransitions(object.get());
            }
        }
        // Through the middle of every item and past the end; a transition that repeats stops with the root.
        for (int step = 0; step < 4; ++step) engine::fui::Transition::AdvanceAll(0.35f);
        world.RunFrames(3);
    }
    engine::fui::GRoot::Reset();
    UIPackage::RemoveAllPackages();
    return 0;
}
