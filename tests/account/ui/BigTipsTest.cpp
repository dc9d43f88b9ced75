#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "account/ui/BigTips.h"
#include "account/ui/LoginBigTips.h"
#include "account/ui/TipsConst.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/fui/FuiModule.h"
#include "engine/fui/GRoot.h"
#include "engine/fui/UIPackage.h"
#include "engine/platform/Localization.h"
#include "engine/tween/TweenModule.h"

namespace {

using namespace UserLogin;
using engine::fui::GObject;
using engine::fui::GRoot;

class BigTipsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GRoot::Reset();
        world.AddModule<engine::tween::TweenModule>();
        world.AddModule<engine::fui::FuiModule>();
        ASSERT_TRUE(engine::fui::UIPackage::AddPackage("UserLogin"));
        ASSERT_TRUE(engine::fui::UIPackage::AddPackage("Common"));
    }
    void TearDown() override {
        BigTips::ClearBigTips();
        GRoot::Reset();
        // A test may have put a package of its own under one of these names: the next one loads the
        // shipped packages again.
        engine::fui::UIPackage::RemovePackage("Common");
        engine::fui::UIPackage::RemovePackage("UserLogin");
    }
    void Run(double seconds) { world.RunFrames(static_cast<int>(seconds * 60 + 0.5), 1.0 / 60); }
    static int OnTop() { return GRoot::inst()->topLayer()->numChildren(); }

    engine::World world;
};

TEST_F(BigTipsTest, ATipPopsDriftsAndGoesWithinTwoSeconds) {
    GObject* tip = LoginBigTips::ShowTips("Login Successful");
    ASSERT_NE(tip, nullptr);
    // Shared ownership keeps the object readable after the tip has been removed, for the checks on
    // held at the end.
    auto held = tip->shared_from_this();
    EXPECT_EQ(tip->text(), "Login Successful");
    EXPECT_FALSE(tip->touchable());
    EXPECT_EQ(LoginBigTips::ListedCount(), 1);
    const float h = GRoot::inst()->height();
    EXPECT_FLOAT_EQ(tip->y(), h * 0.45f);
    Run(0.25);
    EXPECT_FLOAT_EQ(tip->alpha(), 1.0f);
    EXPECT_NEAR(tip->scaleY(), 1.0f, 1e-4);
    Run(0.9);  // 1.15 s: out of the list, still on screen
    EXPECT_EQ(LoginBigTips::ListedCount(), 0);
    EXPECT_FALSE(tip->isDisposed());
    Run(0.6);  // 1.75 s
    EXPECT_TRUE(held->isDisposed());
    // The drift rises by a tenth of the root's height, from 0.45 h to 0.35 h.
    EXPECT_FLOAT_EQ(held->y(), h * 0.45f - 0.1f * h);
    EXPECT_EQ(OnTop(), 0);
}

TEST_F(BigTipsTest, AThirdTipDisplacesTheNewerOfTwoAndStacksBelow) {
    auto first = LoginBigTips::ShowTips("one")->shared_from_this();
    Run(0.1);
    auto second = LoginBigTips::ShowTips("two")->shared_from_this();
    Run(0.1);
    auto third = LoginBigTips::ShowTips("three")->shared_from_this();
    EXPECT_EQ(LoginBigTips::ListedCount(), 2);
    Run(0.15);
    EXPECT_TRUE(second->isDisposed());  // faded out in 0.1 s
    EXPECT_FALSE(first->isDisposed());
    Run(1.4);  // both drifts have ended
    const float h = GRoot::inst()->height();
    EXPECT_FLOAT_EQ(third->y(), h * 0.35f + 20);  // one tip was listed before it
    // The earlier tip sits one tip's height above its own drift: the displaced one made no room.
    EXPECT_FLOAT_EQ(first->y(), h * 0.35f - third->height());
}

TEST_F(BigTipsTest, ATipTakesNoTap) {
    GObject* tip = LoginBigTips::ShowTips("Login Successful");
    Run(0.3);
    const engine::DrawRect r = tip->GlobalRect();
    EXPECT_EQ(GRoot::inst()->PickTarget({r.x + r.w * 0.5f, r.y + r.h * 0.5f}), nullptr);
}

TEST_F(BigTipsTest, StackedTipsNeverCoverEachOther) {
    for (double gap : {0.05, 0.5}) {
        auto first = LoginBigTips::ShowTips("Login Successful")->shared_from_this();
        Run(gap);
        BigTips* common = BigTips::ShowTips("Register Successful");
        ASSERT_NE(common, nullptr);
        auto second = common->label()->shared_from_this();
        for (int step = 0; step < 12 && !first->isDisposed(); ++step) {
            EXPECT_GE(second->y() - first->y(), second->height() - 0.01f)
                << "after " << gap << " s and " << step * 0.1 << " s more";
            Run(0.1);
        }
        Run(2);
        ASSERT_EQ(OnTop(), 0);
    }
}

TEST_F(BigTipsTest, ADisposedTipLeavesBothListsAtOnce) {
    GObject* login = LoginBigTips::ShowTips("login tip");
    BigTips* common = BigTips::ShowTips("common tip");
    ASSERT_NE(common, nullptr);
    GObject* commonLabel = common->label();
    EXPECT_EQ(LoginBigTips::ListedCount(), 1);
    EXPECT_EQ(BigTips::ListedCount(), 1);
    Run(0.1);
    login->Dispose();
    commonLabel->Dispose();
    EXPECT_EQ(LoginBigTips::ListedCount(), 0);
    EXPECT_EQ(BigTips::ListedCount(), 0);
    // Nothing stale counts toward the next tip's place, and the dead tips' tweens touch nothing.
    GObject* next = LoginBigTips::ShowTips("next");
    // Long enough for the drift to end. With no listed tip before it, this one must end at 0.35 h,
    // without the extra 20 that the third tip gets in the test above.
    Run(1.6);
    EXPECT_FLOAT_EQ(next->y(), GRoot::inst()->height() * 0.35f);
}

TEST_F(BigTipsTest, CommonTipsStartLowerAndNameResultCodes) {
    BigTips* tip = BigTips::ShowTips(static_cast<int32_t>(3));
    ASSERT_NE(tip, nullptr);
    // The code's name is the key of its text; an unknown code shows its number.
    EXPECT_EQ(tip->label()->text(), engine::Localization::Get("NotEnoughGold"));
    EXPECT_NE(tip->label()->text(), "NotEnoughGold") << "every result code has a text in the tables";
    {
        engine::LogCapture missing;  // the localisation names the missing key once
        EXPECT_EQ(BigTips::ShowTips(static_cast<int32_t>(999))->label()->text(), "999");
    }
    // The list must be empty here, so that the next tip stands at the plain start height with no
    // offset for earlier tips.
    BigTips::ClearBigTips();
    tip = BigTips::ShowTips(static_cast<int32_t>(3));
    EXPECT_FLOAT_EQ(tip->label()->y(), GRoot::inst()->height() * TipsConst::TipsHeightPercent);
    BigTips::ShowTips("second");
    EXPECT_EQ(OnTop(), 2);
    BigTips::ClearBigTips();
    EXPECT_EQ(OnTop(), 0);
    EXPECT_EQ(BigTips::ListedCount(), 0);

    // The shipped package has to go before one of the same name, but without any items, takes its
    // place.
    engine::fui::UIPackage::RemovePackage("Common");
    engine::LogCapture log;
    // A common package without the tip item: an error, no tip.
    engine::fui::UIPackage::AddPackageFromJson(
        "Common", nlohmann::json::parse(R"({"name": "Common", "components": {}})"));
    EXPECT_EQ(BigTips::ShowTips("lost"), nullptr);
    EXPECT_TRUE(log.Contains("需要适配tips的路径")) << log.Text();
}

}  // namespace
