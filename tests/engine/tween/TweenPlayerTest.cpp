/*
 * Runs TweenPlayer components inside a World, two tests building them from JSON content and one
 * adding the component in code. The content tests register the engine components first, then pass
 * the text through ObjectBuilder, which collects problems in a ContentErrors list. Results are
 * read from the object's position, the captured log, the error list or the tween itself after the
 * world has advanced.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/EngineComponents.h"
#include "engine/core/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenPlayer.h"

using namespace engine;
using namespace engine::tween;

namespace {

// Builds one object from a content description, as a scene file would.
GameObject* Build(const std::string& text, ContentErrors& errors) {
    auto document = std::make_shared<const nlohmann::json>(nlohmann::json::parse(text));
    auto source = std::make_shared<json_detail::SourceNode>();
    source->document = document;
    // This is a raw pointer into the parsed document; the shared pointer stored beside it keeps
    // that document alive.
    source->node = document.get();
    source->file = "test.json";
    ObjectBuilder builder(errors);
    return builder.Build(source, nullptr);
}

TEST(TweenPlayerTest, PlaysItsTweenFromContentAndLogsEachLoop) {
    engine::RegisterEngineComponents();
    World world;
    LogCapture log;
    ContentErrors errors;
    GameObject* go = Build(R"({"name": "demo", "transform": {"position": [1, 0, 0]},
        "components": [{"type": "TweenPlayer", "kind": "move", "to": [3, 0, 0], "duration": 0.5,
                        "ease": "Linear", "loops": 2, "loopType": "Yoyo", "log": true}]})",
                           errors);
    ASSERT_TRUE(errors.empty());
    ASSERT_NE(go, nullptr);
    // Half of the first 0.5 s loop, so x is midway between 1 and 3.
    world.RunFor(0.25);
    EXPECT_NEAR(go->transform()->position().x, 2, 1e-3f);
    // Now 1.25 s have passed, beyond both loops; the Yoyo second loop ran back, so x ends at 1.
    world.RunFor(1);
    EXPECT_EQ(go->transform()->position().x, 1);
    EXPECT_EQ(log.Count("demo: tween completed at t="), 2);
    // The newline pins the whole number, so t=0.51 would not match.
    EXPECT_TRUE(log.Contains("demo: tween completed at t=0.5\n"));
    EXPECT_TRUE(log.Contains("demo: tween completed at t=1\n"));
}

TEST(TweenPlayerTest, BadNamesAreContentErrors) {
    engine::RegisterEngineComponents();
    World world;
    ContentErrors errors;
    errors.SetQuiet(true);
    Build(R"({"name": "demo", "components": [{"type": "TweenPlayer", "kind": "fly", "ease": "Fast",
              "loopType": "PingPong", "pathType": "Spline", "lookAt": "left"}]})",
          errors);
    // One error for each of the five bad values: a bad name must not stop the later fields from
    // being checked.
    ASSERT_EQ(errors.size(), 5u);
    for (const auto& e : errors.entries()) EXPECT_NE(e.where.find("test.json"), std::string::npos) << e.where;
    // Each error names what would have been accepted.
    const auto kind = std::find_if(errors.entries().begin(), errors.entries().end(),
                                   [](const auto& e) { return e.where.find("/kind") != std::string::npos; });
    // Must be fatal, as the next line dereferences the iterator.
    ASSERT_NE(kind, errors.entries().end());
    EXPECT_NE(kind->message.find("\"move\""), std::string::npos) << kind->message;
}

TEST(TweenPlayerTest, DestroyingThePlayerStopsItsTween) {
    World world;
    GameObject* go = GameObject::Create("demo");
    auto* player = go->AddComponent<TweenPlayer>();
    player->kind = TweenPlayer::Kind::Rotate;
    player->to = {0, 0, 90};
    world.RunFrame(1.0 / 60);
    ASSERT_TRUE(player->tween());
    // Taken while the player still exists, so the tween can be queried after it is destroyed.
    TweenPtr tween = player->tween();
    Object::Destroy(player);
    world.RunFrame(1.0 / 60);
    EXPECT_FALSE(tween->IsActive());
}

}  // namespace
