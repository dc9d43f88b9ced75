#pragma once
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "account/api/AccountKeys.h"
#include "account/api/ApiConfig.h"
#include "account/api/ApiTransport.h"
#include "account/session/UserLoginObj.h"
#include "account/ui/LoginUiHooks.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/HttpModule.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/TempFolder.h"
#include "sdk/facade/Util.h"
#include "sdk/prefs/PlayerPrefsMgr.h"
#include "support/FreshDataFolder.h"
#include "support/LoggedErrors.h"

namespace account_test {

using engine::testing::TempFolder;

// The configuration document of a test deployment whose services all answer at `base`.
inline sdk::bridge::ParamConfigs ConfigsFor(const std::string& base) {
    sdk::bridge::ParamConfigs c;
    c.h5_tss_url = base;
    c.h5_url = base + "/pay";
    c.h5_source_url = "https://play.example.com/store/apps/details?id=com.volkaran";
    c.mail = "help+pay@example.com";
    c.privacy_url = "https://example.com/privacy?lang=en";
    c.h5_pay_channel = "test";
    c.refund_url = "https://example.com/refund";
    return c;
}

// Addresses the opener was asked to open.
inline std::vector<std::string>& OpenedUrls() {
    static std::vector<std::string> urls;
    return urls;
}

// One isolated run of the account layer: its own World with HTTP, data folder, preference store, service
// addresses and start-up state, all restored afterwards.
class AccountWorld {
  public:
    explicit AccountWorld(const std::string& base = "http://127.0.0.1:9") {
        // Tips and labels are compared in English, whatever language the machine running the tests has.
        engine::Localization::Reset();
        engine::Localization::SetLanguage("en");
        UserLogin::PlayerPrefsMgr::ForgetWrittenKeys();
        UserLogin::ApiConfig::Override(ConfigsFor(base));
        UserLogin::AccountKeys::Reload();
        UserLogin::LoginUiHooks::Set(nullptr);
        engine::Application::ClearRequests();
        OpenedUrls().clear();
        engine::Application::SetUrlOpener([](const std::string& url) {
            OpenedUrls().push_back(url);
            return true;
        });
        world = std::make_unique<engine::World>();
        world->SetRenderingEnabled(false);
        world->AddModule<engine::HttpModule>();
    }
    ~AccountWorld() {
        world.reset();
        engine::Application::SetUrlOpener(nullptr);
        engine::Application::ClearRequests();
        UserLogin::ApiConfig::Override(std::nullopt);
        UserLogin::ApiTransport::SetTimeoutSeconds(0);
        UserLogin::UserLoginObj::ForgetInitialisation();
        UserLogin::PlayerPrefsMgr::SetAccountSource(nullptr);
        UserLogin::PlayerPrefsMgr::ForgetWrittenKeys();
        sdk::Util::IsLog = false;
        engine::Localization::Reset();
    }

    // Steps frames of 1/60 s until `done` holds or `realSeconds` of wall time passed; answers `done()`.
    bool RunUntil(const std::function<bool()>& done, double realSeconds = 20) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            world->RunFrame(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Steps frames covering `engineSeconds` of engine time, pausing a millisecond of wall time after each so
    // that answers from a real server arrive on the way.
    void RunPaced(double engineSeconds) {
        for (double t = 0; t < engineSeconds; t += 1.0 / 60.0) {
            world->RunFrame(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Steps frames covering `engineSeconds` of engine time.
    void RunFor(double engineSeconds) {
        for (double t = 0; t < engineSeconds; t += 1.0 / 60.0) world->RunFrame(1.0 / 60.0);
    }

    testsupport::FreshDataFolder folder;
    std::unique_ptr<engine::World> world;
};

}  // namespace account_test
