/*
 * Tests two components that scenes attach to game objects: DialogMask, which switches its object
 * on and off with the open dialogs, and ToProtocol, whose methods open legal pages through the
 * SDK. The fixture adds the UI modules, loads the login package and registers the components
 * before a test creates its objects.
 */
#include <gtest/gtest.h>

#include "account/AccountComponents.h"
#include "account/AccountTestSupport.h"
#include "account/ui/AccountDialog.h"
#include "account/ui/DialogMask.h"
#include "account/ui/LoginUIManager.h"
#include "account/ui/ToProtocol.h"
#include "account_e2e/DialogDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PersistentCall.h"
#include "engine/fui/GRoot.h"
#include "engine/fui/UIPackage.h"
#include "framework/scenes/SDialogManager.h"
#include "sdk/facade/SdkTest.h"

namespace {

using namespace UserLogin;

class SceneComponentsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        account_e2e::DialogDriver::AddUiModules(*run.world);
        engine::fui::UIPackage::AddPackage("UserLogin");
        RegisterAccountComponents();
        run.RunFor(1.0 / 60.0);
    }
    // NeedLog is static and would stay on for later tests, so it is switched off here even if a
    // test stopped early.
    void TearDown() override {
        SDialogManager::Instance().CloseAll();
        engine::fui::GRoot::Reset();
        SDialogManager::Instance().ReleaseDisposed();
        sdk::SdkTest::NeedLog = false;
    }
    account_test::AccountWorld run;
};

TEST_F(SceneComponentsTest, TheDialogMaskShowsExactlyWhileADialogIsOpen) {
    engine::GameObject* shade = engine::GameObject::Create("shade");
    // Adding the mask already switches its object off. It must go on hearing about dialogs while
    // inactive, or it could not switch itself on again.
    shade->AddComponent<DialogMask>();
    EXPECT_FALSE(shade->activeSelf()) << "no dialog is open yet";
    SDialog* first = LoginUIManager::OpenDialog<AccountDialog>();
    EXPECT_TRUE(shade->activeSelf());
    // A second dialog of the same type does not replace the first, so two are open and closing one
    // must leave the shade on.
    SDialog* second = LoginUIManager::OpenDialog<AccountDialog>();
    first->Close();
    EXPECT_TRUE(shade->activeSelf()) << "one dialog is still open";
    second->Close();
    EXPECT_FALSE(shade->activeSelf());

    engine::Object::Destroy(shade);
    // A frame passes so that the destruction is complete before the next dialog opens.
    run.RunFor(1.0 / 60.0);
    LoginUIManager::OpenDialog<AccountDialog>();  // a destroyed mask hears nothing more
    run.RunFor(1.0 / 60.0);
}

TEST_F(SceneComponentsTest, ProtocolButtonsOpenTheTermsAndThePrivacyCentreThroughTheSdk) {
    engine::GameObject* buttons = engine::GameObject::Create("legal");
    buttons->AddComponent<ToProtocol>();
    // The jumps are seen only through the SDK's log lines, so logging must be on before the calls
    // are made.
    sdk::SdkTest::NeedLog = true;
    engine::LogCapture capture;
    for (const char* method : {"ToTermsUse", "ToPrivacyCenter"}) {
        // Component and method are given as strings, so renaming either in the code still compiles
        // and shows up only here, when the call runs.
        engine::PersistentCall call;
        call.target = buttons;
        call.component = "ToProtocol";
        call.method = method;
        call.Invoke();
    }
    // A count of exactly one for each page shows that neither method opens the other's page too.
    EXPECT_EQ(capture.Count("[Jump]--termsUse"), 1) << capture.Text();
    EXPECT_EQ(capture.Count("[Jump]--privacyCenter"), 1) << capture.Text();
    EXPECT_FALSE(capture.Contains("[error]")) << capture.Text();
}

}  // namespace
