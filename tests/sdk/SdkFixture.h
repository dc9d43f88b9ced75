/*
 * Puts the static state of the SDK layer into a known condition before and after each test, and
 * offers helpers to switch the platform, reach the active bridge, play host notifications and
 * split captured logs. SetUp keeps the test JSON of three proxies and TearDown puts it back, so a
 * test may replace it.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "framework/util/Util.h"
#include "sdk/bridge/DefaultProxy.h"
#include "sdk/bridge/EmptyProxy.h"
#include "sdk/bridge/FixedAndroidProxy.h"
#include "sdk/bridge/LocalProxy.h"
#include "sdk/bridge/Loom.h"
#include "sdk/bridge/Mgr.h"
#include "sdk/facade/SdkTest.h"
#include "sdk/facade/Util.h"
#include "sdk/track/SdkAb.h"
#include "support/FreshDataFolder.h"
#include "support/LoggedErrors.h"

using sdk::SdkTest;
using sdk::bridge::Mgr;

// A running world, a fresh preference store, the desktop platform and an SDK layer as at process start.
class SdkFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(folder_.empty());
        fixedJson_ = sdk::bridge::FixedAndroidProxy::GetTestJson();
        defaultJson_ = sdk::bridge::DefaultProxy::GetTestJson();
        emptyJson_ = sdk::bridge::EmptyProxy::GetTestJson();
        UsePlatform(engine::RuntimePlatform::Desktop);
        world_ = std::make_unique<engine::World>();
    }

    void TearDown() override {
        // The world goes first, while the platform and SDK state its objects ran with are still in
        // place.
        world_.reset();
        UsePlatform(engine::RuntimePlatform::Desktop);
        sdk::bridge::FixedAndroidProxy::SetTestJson(fixedJson_);
        sdk::bridge::DefaultProxy::SetTestJson(defaultJson_);
        sdk::bridge::EmptyProxy::SetTestJson(emptyJson_);
    }

    // Switches the running platform and drops the SDK state, so the next request picks a new bridge.
    static void UsePlatform(engine::RuntimePlatform platform) {
        engine::Application::SetPlatform(platform);
        sdk::bridge::Mgr::Reset();
        sdk::SdkAb::Reset();
        // A test that switches platform midway must set these switches again afterwards, because
        // this call puts them all back.
        sdk::SdkTest::NeedLog = false;
        sdk::SdkTest::TestMode = false;
        ::Util::SetTestMode(false);
        sdk::SdkTest::_testConfig.reset();
        sdk::Util::IsLog = false;
    }

    // The cast is to a reference, so it throws std::bad_cast if the current bridge is not a
    // LocalProxy.
    static sdk::bridge::LocalProxy& Proxy() {
        return dynamic_cast<sdk::bridge::LocalProxy&>(sdk::bridge::Mgr::GetBridge());
    }

    // Delivers a host notification to every registered listener, as the host SDK would.
    static void HostSends(const std::string& key, int intValue, const std::string& strValue = "") {
        // Works on a copy of the list, so a listener may add or remove listeners while it is
        // called without upsetting the loop.
        const auto listeners = Proxy().listeners()._onActions;
        for (const auto& listener : listeners) listener(key, intValue, strValue);
    }

    // The lines of a capture, one per entry.
    static std::vector<std::string> Lines(const engine::LogCapture& capture) {
        std::vector<std::string> lines;
        std::string text = capture.Text();
        size_t start = 0;
        // An entry ends at a newline: "a\nb\n" gives "a" and "b", an empty line gives an empty
        // string, and text after the last newline is left out.
        for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
            lines.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return lines;
    }

    engine::World& world() { return *world_; }

    testsupport::FreshDataFolder data_;
    // Initialized from data_, so it has to be declared after it.
    const std::string& folder_ = data_.path();
    std::unique_ptr<engine::World> world_;
    // The ordered type keeps the members in their original order when the JSON is put back.
    nlohmann::ordered_json fixedJson_, defaultJson_, emptyJson_;
};
