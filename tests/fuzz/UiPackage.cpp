// UI package documents: validate, register, build every item (with its children, controllers, transitions
// and loaders) on the root, run a few frames, and remove the package again.
#include "engine/fui/UIPackage.h"

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "engine/core/ContentError.h"
#include "engine/core/World.h"
#include "engine/fui/FuiModule.h"
#include "engine/fui/GRoot.h"
#include "engine/fui/UIObjectFactory.h"

using engine::fui::UIPackage;

// Items of thousands of objects (lists of components that hold lists) cost seconds under the sanitizers
// and test nothing that a few hundred do not.
constexpr int kObjectsPerItem = 300;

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
            if (auto object = UIPackage::CreateObject("Fuzz", item))
                engine::fui::GRoot::inst()->AddChild(object);
        }
        world.RunFrames(3);
    }
    engine::fui::GRoot::Reset();
    UIPackage::RemoveAllPackages();
    return 0;
}
