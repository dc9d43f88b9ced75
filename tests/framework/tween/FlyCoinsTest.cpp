/*
 * Flies six coins from one graph to another and checks the layer's child count before, during and
 * after the flight. The same count taken at the start marks where the coins begin among the
 * children, and the two counters separate the callback per landing from the single one at the end.
 */
#include <memory>

#include "engine/core/Log.h"
#include "engine/fui/GGraph.h"
#include "engine/fui/GRoot.h"
#include "framework/FrameworkFixture.h"
#include "framework/tween/STweenUtil.h"
#include "framework/tween/tw.h"

namespace {
using namespace engine;
using namespace engine::fui;

class FlyCoins : public frameworktest::World {
  protected:
    // Tweens are cleared first, while the world they run in still exists.
    void TearDown() override {
        tw::ClearAllTween();
        World::TearDown();
    }
};

TEST_F(FlyCoins, CoinsLandOnTheTargetOneByOneAndAreRemoved) {
    GComponent* layer = GRoot::inst()->topLayer();
    auto from = std::make_shared<GGraph>();
    from->SetXY(200, 600);
    from->SetSize(80, 80);
    auto to = std::make_shared<GGraph>();
    to->SetXY(1600, 40);
    to->SetSize(60, 60);
    GRoot::inst()->AddChild(from);
    GRoot::inst()->AddChild(to);
    const int before = layer->numChildren();

    int landed = 0, done = 0;
    STweenUtil::FlyCoinsOptions options;
    options.count = 6;
    EXPECT_EQ(STweenUtil::FlyCoins(
                  layer, "ui://NoSuchPackage/Coin", from.get(), to.get(), options, [&] { ++landed; },
                  [&] { ++done; }),
              6);
    EXPECT_EQ(layer->numChildren(), before + 6);  // gold discs stand in for the missing coin item
    Frame(5);
    // Mid-flight the coins have left the start.
    bool moved = false;
    // The point {240, 640} is the centre of the start graph: 200 + 80 / 2 and 600 + 80 / 2. One
    // coin more than 5 units from it is enough.
    for (int i = before; i < layer->numChildren(); ++i)
        moved = moved || Vector2::Distance(layer->GetChildAt(i)->xy(), {240, 640}) > 5;
    EXPECT_TRUE(moved);
    Seconds(2);
    EXPECT_EQ(landed, 6);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(layer->numChildren(), before);  // every coin removed itself
    EXPECT_EQ(tw::CountX(), 0);

    LogCapture log;
    // A null start gives no coins: the call answers 0 and logs a line.
    EXPECT_EQ(STweenUtil::FlyCoins(layer, "", nullptr, to.get(), options), 0);
    EXPECT_TRUE(log.Contains("FlyCoins"));
}

}  // namespace
