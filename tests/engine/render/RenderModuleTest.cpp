/*
 * Builds scenes from JSON text, lets RenderModule turn them into draw commands, and inspects those
 * commands instead of pixels. Most checks call BuildFrame directly, which needs no running frame;
 * the camera test goes through World::RunFrame to reach the back-end as well. Sprites are told
 * apart by the red channel of their colour, so a list of red values shows both which were drawn
 * and in what order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/EngineComponents.h"
#include "engine/core/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "support/LoggedErrors.h"

using namespace engine;

namespace {

// Sets up a world whose render module draws into a NullBackend. The world is a member, so a test's
// objects and modules do not carry over to the next test.
class Rendering : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::RegisterEngineComponents();
        auto backend = std::make_unique<NullBackend>();
        // The raw pointer has to be taken before the move, which leaves the local unique_ptr
        // empty. It does not own the back-end and is only for reading its counters.
        null = backend.get();
        render = world.AddModule<RenderModule>(std::move(backend));
    }
    // Builds the scene and returns its root objects. A content error fails the test, so a test
    // that expects one must use an ObjectBuilder of its own.
    std::vector<GameObject*> Build(const char* json) {
        ContentErrors errors;
        ObjectBuilder builder(errors);
        auto doc = std::make_shared<const nlohmann::json>(nlohmann::json::parse(json));
        auto roots = builder.BuildScene(doc, "test.json");
        for (const auto& e : errors.entries()) ADD_FAILURE() << e.where << ": " << e.message;
        return roots;
    }
    // The owner-independent identity of each drawn command: its colour's red channel in 0..255.
    std::vector<int> DrawnReds() {
        // Builds a new frame on each call, so changes made to the objects since the previous call
        // show up in the result.
        std::vector<int> reds;
        for (const DrawCommand& c : render->BuildFrame().commands()) reds.push_back(c.color.R8());
        return reds;
    }

    World world;
    NullBackend* null = nullptr;
    RenderModule* render = nullptr;
};

// The layer outranks the order within it: "back" has sortingOrder 99 but still comes first,
// because its layer is Background. The canvas is listed first in the content and still draws last.
TEST_F(Rendering, WorldSpritesSortByLayerThenOrderAndUiDrawsAboveThem) {
    Build(R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Panel", "components": [{"type": "UIRect"}, {"type": "Image", "color": [0.02, 0, 0, 1]}]}]},
      {"name": "front", "components": [{"type": "SpriteRenderer", "color": [0.4, 0, 0, 1], "sortingLayer": "Foreground"}]},
      {"name": "late", "components": [{"type": "SpriteRenderer", "color": [0.3, 0, 0, 1], "sortingOrder": 5}]},
      {"name": "early", "components": [{"type": "SpriteRenderer", "color": [0.2, 0, 0, 1], "sortingOrder": -1}]},
      {"name": "back", "components": [{"type": "SpriteRenderer", "color": [0.1, 0, 0, 1], "sortingLayer": "Background", "sortingOrder": 99}]}
    ]})");
    // Reds are the colour times 255, rounded: 0.1 gives 26 (back), 0.2 gives 51 (early), 0.3 gives
    // 77 (late), 0.4 gives 102 (front) and 0.02 gives 5 (the UI panel).
    EXPECT_EQ(DrawnReds(), (std::vector<int>{26, 51, 77, 102, 5}));
    // Reads the frame that DrawnReds just built, without building another.
    const auto& cmds = render->lastFrame().commands();
    EXPECT_EQ(cmds.back().space, DrawSpace::UI);
    EXPECT_EQ(cmds.front().space, DrawSpace::World);
}

TEST_F(Rendering, SwitchedOffSpritesAndInactiveObjectsAreNotDrawn) {
    auto roots = Build(R"({"objects": [
      {"name": "kat", "components": [{"type": "SpriteRenderer", "color": [0.5, 0, 0, 1]}], "children": [
        {"name": "ana_aktif_bg", "components": [{"type": "SpriteRenderer", "color": [1, 0, 0, 0.5]}]}]}
    ]})");
    GameObject* floor = roots.at(0);
    auto* highlight = floor->transform()->Find("ana_aktif_bg")->gameObject()->GetComponent<SpriteRenderer>();
    // The parent comes before its child, as both have the same layer and order. The reds are 0.5 x
    // 255 = 128 and 255; the child's alpha of 0.5 does not affect its red value.
    EXPECT_EQ(DrawnReds(), (std::vector<int>{128, 255}));
    highlight->SetEnabled(false);
    EXPECT_EQ(DrawnReds(), (std::vector<int>{128}));
    highlight->SetEnabled(true);
    EXPECT_EQ(DrawnReds(), (std::vector<int>{128, 255}));
    // Only the parent is switched off, yet the child's sprite goes too, although that component is
    // still enabled.
    floor->SetActive(false);
    EXPECT_TRUE(DrawnReds().empty());
}

// The objects share the default layer and order, so their commands arrive in content order and can
// be checked by index.
TEST_F(Rendering, ShapesFromContentBecomeTheirPrimitivesAtTheObjectsTransform) {
    Build(R"({"objects": [
      {"name": "a", "transform": {"position": [2, 3, 0], "rotation": 90, "scale": [2, 2]},
       "components": [{"type": "SpriteRenderer", "shape": "roundrect", "size": [1, 0.5], "radius": 0.1,
                       "outlineColor": "#000000", "outlineWidth": 0.05}]},
      {"name": "b", "components": [{"type": "SpriteRenderer", "shape": "circle", "radius": 0.7}]},
      {"name": "c", "components": [{"type": "SpriteRenderer", "shape": "polygon", "points": [[0,0],[1,0],[0,1]]}]},
      {"name": "d", "components": [{"type": "SpriteRenderer", "shape": "line", "points": [[0,0],[1,1]], "lineWidth": 0.1}]},
      {"name": "e", "components": [{"type": "TextMesh", "text": "10", "fontSize": 0.5}]}
    ]})");
    const auto& cmds = render->BuildFrame().commands();
    ASSERT_EQ(cmds.size(), 5u);
    EXPECT_EQ(cmds[0].op, DrawOp::RoundRect);
    // The rectangle is in local units and centred on the object: size 1 x 0.5 starts at (-0.5,
    // -0.25). Position, rotation and scale are kept apart in the command's transform.
    EXPECT_EQ(cmds[0].rect, (DrawRect{-0.5f, -0.25f, 1, 0.5f}));
    EXPECT_FLOAT_EQ(cmds[0].outlineWidth, 0.05f);
    // Rotated 90 degrees and scaled 2: local (1, 0) lands 2 units above the position.
    Vector2 p = cmds[0].transform.Apply({1, 0});
    // Traced through: (1, 0) scaled by 2 is (2, 0), turned 90 degrees is (0, 2), and moved by (2,
    // 3) is (2, 5).
    EXPECT_NEAR(p.x, 2, 1e-4f);
    EXPECT_NEAR(p.y, 5, 1e-4f);
    EXPECT_EQ(cmds[1].op, DrawOp::Ellipse);
    // The circle becomes the box around it: radius 0.7 gives a corner at -0.7 and a side of 1.4.
    EXPECT_EQ(cmds[1].rect, (DrawRect{-0.7f, -0.7f, 1.4f, 1.4f}));
    EXPECT_EQ(cmds[2].op, DrawOp::Polygon);
    EXPECT_EQ(cmds[2].points.size(), 3u);
    EXPECT_EQ(cmds[3].op, DrawOp::Polyline);
    EXPECT_FLOAT_EQ(cmds[3].lineWidth, 0.1f);
    EXPECT_EQ(cmds[4].op, DrawOp::Text);
    EXPECT_EQ(cmds[4].text, "10");
    EXPECT_EQ(cmds[4].textStyle.align, TextAlign::MiddleCenter);
}

TEST_F(Rendering, UnknownShapeOrLayerInContentIsReportedNotFatal) {
    // Must be in place before BuildScene runs, since that is when the error is logged.
    testsupport::ExpectLoggedError reported("odd.json: /objects/0/components/0/shape: shape must be");
    ContentErrors errors;
    // A separate builder, because the fixture's Build would turn the expected error into a test
    // failure.
    ObjectBuilder builder(errors);
    auto doc = std::make_shared<const nlohmann::json>(nlohmann::json::parse(R"({"objects": [
      {"name": "odd", "components": [{"type": "SpriteRenderer", "shape": "hexagon"}]}]})"));
    builder.BuildScene(doc, "odd.json");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.entries()[0].where.find("odd.json"), std::string::npos);
    EXPECT_NE(errors.entries()[0].message.find("shape"), std::string::npos);

    LogCapture log;
    GameObject* go = GameObject::Create("layered");
    // Set from code, the layer name does not pass through the content loader, so the unknown name
    // is first noticed when a frame is built.
    go->AddComponent<SpriteRenderer>()->sortingLayer = "Nowhere";
    render->BuildFrame();
    render->BuildFrame();
    // Two frames were built but one message is expected: a bad layer must not fill the log frame
    // after frame.
    EXPECT_EQ(log.Count("unknown sorting layer 'Nowhere'"), 1);
}

TEST_F(Rendering, CameraGivesTheViewAndTheNullBackendCountsWithoutDrawing) {
    Build(R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [1, 2, -10]},
       "components": [{"type": "Camera", "orthographicSize": 7, "backgroundColor": "#102030"}]},
      {"name": "s", "components": [{"type": "SpriteRenderer"}]},
      {"name": "t", "components": [{"type": "TextMesh", "text": "hi"}]}
    ]})");
    world.SetRenderingEnabled(true);
    world.RunFrame(1.0 / 60);
    EXPECT_EQ(null->frames(), 1);
    // The sprite and the text; the camera object adds no command of its own.
    EXPECT_EQ(null->commandsLastFrame(), 2u);
    EXPECT_EQ(null->CountLastFrame(DrawOp::Text), 1u);
    EXPECT_FLOAT_EQ(null->lastView().orthographicSize, 7);
    // Only x and y of the camera's position reach the view; its z of -10 is dropped.
    EXPECT_EQ(null->lastView().cameraPosition, (Vector2{1, 2}));
    EXPECT_EQ(null->lastView().background.R8(), 0x10);
    world.SetRenderingEnabled(false);  // headless: Render is never called
    world.RunFrame(1.0 / 60);
    // Still 1 after the second RunFrame, so the back-end was not asked for another frame.
    EXPECT_EQ(null->frames(), 1);
}

}  // namespace
