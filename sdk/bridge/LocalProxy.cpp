/*
 * Answers the bridge's requests by comparing the key with the SdkConst names, with a fixed answer
 * for keys it does not know. Switches are looked up in the subclass's TestJson table, names and
 * addresses in its Deployment section. Advert requests raise a counter where one applies, then
 * send events to the registered OnAction listeners, either all at once or in step with the
 * overlay. Listener code therefore runs before such a request returns.
 */
#include "sdk/bridge/LocalProxy.h"

#include <chrono>
#include <exception>
#include <vector>

#include "engine/core/JsonNumber.h"
#include "engine/core/World.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/AdOverlay.h"
#include "engine/platform/Application.h"
#include "engine/platform/InstallationId.h"
#include "engine/platform/NetworkMonitor.h"
#include "sdk/bridge/DeploymentConfig.h"
#include "sdk/bridge/SdkLog.h"
#include "sdk/facade/SdkConst.h"

namespace sdk::bridge {
namespace {

using ojson = nlohmann::ordered_json;

// Null means the key is absent or the holder is no object; a key present with a JSON null still
// gives a pointer.
const ojson* Member(const ojson& object, const std::string& key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// Strings come out without quotes, null as empty text, the rest as JSON: 2 becomes "2" and true
// becomes "true".
std::string TextOf(const ojson& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return {};
    return value.dump();
}

}  // namespace

int64_t LocalProxy::UtcNowMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string LocalProxy::DeploymentText(const char* key) const {
    const ojson* value = Member(Deployment(), key);
    return value ? TextOf(*value) : std::string();
}

std::string LocalProxy::AppName() const {
    return DeploymentText("app_name");
}

std::string LocalProxy::Host() const {
    return DeploymentText("host");
}

bool LocalProxy::ServicesReachable() const {
    const ojson* config = Member(Deployment(), "config");
    const ojson* service = config ? Member(*config, "h5_tss_url") : nullptr;
    // No configured service leaves this address empty, and then the host alone decides.
    const std::string serviceUrl = service ? TextOf(*service) : std::string();
    return engine::NetworkMonitor::CanReachHost(Host()) &&
           (serviceUrl.empty() || engine::NetworkMonitor::CanReach(serviceUrl));
}

bool LocalProxy::TestJsonEquals(const std::string& key, int value) const {
    const ojson* found = Member(TestJson(), key);
    // The is_number test shuts out booleans and text: 1 and 1.0 equal 1, while true and "1" do
    // not.
    return found && found->is_number() && *found == value;
}

// One switch at 1 is enough. DefaultProxy's initial table has lucky_gold_switch at 2 but
// game_gold_switch at 1, so the second test answers true.
bool LocalProxy::AllowsGameFun() const {
    if (TestJsonEquals("lucky_gold_switch", 1)) return true;
    if (TestJsonEquals("game_gold_switch", 1)) return true;
    if (TestJsonEquals("value_state", 1)) return true;
    return TestJsonEquals("zs_k", 1);
}

void LocalProxy::Play(std::initializer_list<const char*> events, int position) {
    // A copy, so a listener that registers or removes listeners does not disturb this playback.
    std::vector<SdkAction::OnAction> listeners = lists_._onActions;
    // Each listener hears the whole sequence before the next one starts.
    for (const auto& listener : listeners) {
        for (const char* event : events) {
            // One failing listener must not cost the others (or its own later events) their callbacks.
            try {
                listener(event, position, "");
            } catch (const std::exception& e) {
                SdkLog::LogError(ForceLog{}, "advert event ", event, " for position ", position,
                                 ": a listener failed: ", e.what());
            } catch (...) {
                SdkLog::LogError(ForceLog{}, "advert event ", event, " for position ", position,
                                 ": a listener failed");
            }
        }
    }
}

// The instant setting forces immediate playback even when a world is running.
bool LocalProxy::ShowsOnScreen() {
    return !engine::AdNetwork::settings().instant && engine::World::HasCurrent();
}

void LocalProxy::PlayFullScreen(int position) {
    if (!ShowsOnScreen()) {
        Play({SdkConst::AD_ON_AD_SHOW, SdkConst::AD_ON_AD_CLOSED}, position);
        return;
    }
    // With a window the advert plays in the game's advert overlay, and the events follow what it shows.
    Play({SdkConst::AD_ON_AD_SHOW}, position);
    // The callback captures the bridge as a bare pointer, so it checks this token first; alive_
    // goes away with the bridge and the token then reads as expired.
    std::weak_ptr<bool> alive = alive_;
    // The first callback slot, which PlayRewarded uses for the reward events, stays empty here.
    engine::AdOverlay::Open(false, engine::AdNetwork::settings().watchSeconds,
                            {nullptr, [this, alive, position] {
                                 if (!alive.expired()) Play({SdkConst::AD_ON_AD_CLOSED}, position);
                             }});
}

void LocalProxy::PlayRewarded(int position) {
    if (!ShowsOnScreen()) {
        Play({SdkConst::AD_ON_AD_SHOW, SdkConst::AD_ON_AD_VIDEO_STARTED, SdkConst::AD_ON_AD_VIDEO_COMPLETE,
              SdkConst::AD_ON_AD_REWARD_VERIFY, SdkConst::AD_ON_AD_CLOSED},
             position);
        return;
    }
    // The remaining events wait for the overlay: its first callback sends completion and reward,
    // its second only the close, so a close alone grants nothing.
    Play({SdkConst::AD_ON_AD_SHOW, SdkConst::AD_ON_AD_VIDEO_STARTED}, position);
    std::weak_ptr<bool> alive = alive_;
    engine::AdOverlay::Open(
        true, engine::AdNetwork::settings().watchSeconds,
        {[this, alive, position] {
             if (!alive.expired())
                 Play({SdkConst::AD_ON_AD_VIDEO_COMPLETE, SdkConst::AD_ON_AD_REWARD_VERIFY}, position);
         },
         [this, alive, position] {
             if (!alive.expired()) Play({SdkConst::AD_ON_AD_CLOSED}, position);
         }});
}

// Notifications sent to the bridge end here; advert events travel the other way, through Play.
void LocalProxy::On(const std::string&, int, const std::string&) {}

void LocalProxy::Do(const std::string& key, int intValue, bool, const std::string&) {
    if (key == SdkConst::AD_LOAD_2_SHOW_REWARD) {
        // Raised before playback, so a listener asking for AD_REWARD_AD_TIMES already finds this
        // advert counted.
        rewardAdTimes += 1;
        PlayRewarded(intValue);
    }
}

bool LocalProxy::Is(const std::string& key, int intValue, const std::string& strValue) {
    if (key == SdkConst::AD_SHOW_OR_LOAD_AD) {
        // The count and the events come first and do not depend on the answer ShowOrLoadAccepted
        // gives.
        fullAdTimes += 1;
        PlayFullScreen(intValue);
        return ShowOrLoadAccepted();
    }
    // These two play the same events but leave fullAdTimes unchanged.
    if (key == SdkConst::AD_SHOW_OPEN_AD || key == SdkConst::AD_SHOW_AD) {
        PlayFullScreen(intValue);
        return true;
    }
    if (key == SdkConst::AD_SHOW_REWARD_AD) {
        rewardAdTimes += 1;
        PlayRewarded(intValue);
        return true;
    }
    if (key == SdkConst::AD_HAD_CACHE || key == SdkConst::SDK_READY || key == SdkConst::AB_HAS_INIT_NTP_TIME)
        return true;
    // True while the deployment's services can be reached: a device with a network reaches them, services on
    // this machine are reached without one, and --offline reaches nothing.
    if (key == SdkConst::NETWORK_OK) return ServicesReachable();
    if (key == SdkConst::UPDATE_USER) return false;
    if (key == SdkConst::ALLOW_GAME_FUN) return AllowsGameFun();
    // Only a switch equal to 1 is true: with DefaultProxy's initial table, lucky_gift_switch gives
    // true and audit_mode_switch, at 2, gives false.
    if (key == SdkConst::AB_BOOLEAN_VALUE) return TestJsonEquals(strValue, 1);
    return false;
}

bool LocalProxy::Jump(const std::string& key, const std::string&, int) {
    if (key == SdkConst::PRIVACY_CENTER) return JumpToPrivacy();
    if (key == SdkConst::TERMS_USE) return JumpToTerms();
    // Other pages are reported as handled without anything being opened.
    return true;
}

// Values are accepted and dropped, so later requests get the same table answers as before.
void LocalProxy::Set(const std::string&, int, bool, const std::string&, const AnyObject&) {}

int32_t LocalProxy::GetInt(const std::string& key, int, const std::string& strValue) {
    if (key == SdkConst::AD_REWARD_AD_TIMES) return rewardAdTimes;
    if (key == SdkConst::AD_FULL_AD_TIMES) return fullAdTimes;
    if (key == SdkConst::AB_INT_VALUE) {
        const ojson* value = Member(TestJson(), strValue);
        // A value that cannot be read as int32_t gives the default, the same answer as a name
        // missing from the table.
        if (value) return engine::JsonNumber::Read<int32_t>(*value).value_or(SdkConst::DEFAULT_INT);
    }
    return SdkConst::DEFAULT_INT;
}

std::string LocalProxy::GetString(const std::string& key, int, const std::string& strValue) {
    if (key == SdkConst::TEST_CONFIG) return TestConfig().dump();
    if (key == SdkConst::BUGLY_ID || key == SdkConst::MEDIA_SOURCE || key == SdkConst::MEDIA_SOURCE_AD_SET)
        return "";
    // No advertising id here: the installation's own id tells this device apart (the reward poll's uuid).
    if (key == SdkConst::GA_ID) return engine::InstallationId::Get();
    if (key == SdkConst::SYS_LANGUAGE_CODE) return "en";
    if (key == SdkConst::SYS_COUNTRY_CODE || key == SdkConst::AB_NTP_COUNTRY_CODE) return "US";
    if (key == SdkConst::APP_NAME) return AppName();
    if (key == SdkConst::EMAIL) return DeploymentText("email");
    if (key == SdkConst::HOST) return Host();
    if (key == SdkConst::HEADER) return Header();
    if (key == SdkConst::AB_STRING_VALUE) {
        const ojson* value = Member(TestJson(), strValue);
        // A switch can also be read as text: a stored 2 comes back as "2".
        return value ? TextOf(*value) : std::string();
    }
    if (key == SdkConst::JSON_NAME) return ConfigDocument();
    return SdkConst::DEFAULT_STRING;
}

int64_t LocalProxy::GetLong(const std::string& key, int, const std::string&) {
    if (key == SdkConst::AB_NTP_TIME) return UtcNowMilliseconds();
    return SdkConst::DEFAULT_LONG;
}

float LocalProxy::GetFloat(const std::string& key, int, const std::string& strValue) {
    if (key == SdkConst::AB_FLOAT_VALUE) {
        const ojson* value = Member(TestJson(), strValue);
        if (value) return engine::JsonNumber::Read<float>(*value).value_or(SdkConst::DEFAULT_FLOAT);
    }
    return SdkConst::DEFAULT_FLOAT;
}

double LocalProxy::GetDouble(const std::string&, int, const std::string&) {
    return SdkConst::DEFAULT_DOUBLE;
}

AnyObject LocalProxy::GetObject(const std::string&, int, const std::string&) {
    // Converts to an AnyObject for which IsNull is true.
    return nullptr;
}

// An absent header section arrives as an empty object, so the lookup simply misses and the result
// is empty text.
std::string LocalProxy::DeploymentHeader(const char* deployment) {
    const auto& headers = DeploymentConfig::Section("header");
    auto it = headers.find(deployment);
    return it != headers.end() && it->is_object() ? it->dump() : std::string();
}

}  // namespace sdk::bridge
