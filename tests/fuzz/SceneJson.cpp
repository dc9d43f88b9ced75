// Scene and prefab documents: build every object, component and reference as the content check does
// (without running the objects' code), with every registered component type of the game.
#include <memory>
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "app/App.h"
#include "engine/core/ContentError.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/World.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    static const bool registered = (app::RegisterAllComponents(), true);
    (void)registered;
    auto document =
        std::make_shared<nlohmann::json>(nlohmann::json::parse(fuzz::Text(data, size), nullptr, false));
    if (document->is_discarded()) return 0;
    engine::World world;
    world.SetRenderingEnabled(false);
    engine::ContentErrors errors;
    engine::ObjectBuilder builder(errors);
    builder.SetActivate(false);
    builder.BuildScene(document, "fuzz.json");
    return 0;
}
