#pragma once
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "sdk/bridge/IBridge.h"
#include "sdk/bridge/ListenerLists.h"

namespace sdk::bridge {

// What the three built-in bridges share: they answer every request locally from their tables and the
// deployment settings, and play advert events back to the registered notification listeners as if an
// advert had been shown. The subclasses differ only in their tables and in a few answers.
class LocalProxy : public IBridge {
  public:
    int32_t fullAdTimes = 0;
    int32_t rewardAdTimes = 0;

    void On(const std::string& key, int intValue, const std::string& strValue) override;
    void Do(const std::string& key, int intValue, bool boolValue, const std::string& strValue) override;
    bool Is(const std::string& key, int intValue, const std::string& strValue) override;
    bool Jump(const std::string& key, const std::string& strValue, int intValue) override;
    void Set(const std::string& key, int intValue, bool boolValue, const std::string& strValue,
             const AnyObject& anyObject) override;
    int32_t GetInt(const std::string& key, int intValue, const std::string& strValue) override;
    std::string GetString(const std::string& key, int intValue, const std::string& strValue) override;
    int64_t GetLong(const std::string& key, int intValue, const std::string& strValue) override;
    float GetFloat(const std::string& key, int intValue, const std::string& strValue) override;
    double GetDouble(const std::string& key, int intValue, const std::string& strValue) override;
    AnyObject GetObject(const std::string& key, int intValue, const std::string& strValue) override;

    void addAction(const SdkAction::OnAction& a) override { lists_.Add(a); }
    void removeAction(const SdkAction::OnAction& a) override { lists_.Remove(a); }
    void addAction(const SdkAction::DoAction& a) override { lists_.Add(a); }
    void removeAction(const SdkAction::DoAction& a) override { lists_.Remove(a); }
    void addAction(const SdkAction::IsAction& a) override { lists_.Add(a); }
    void removeAction(const SdkAction::IsAction& a) override { lists_.Remove(a); }
    void addAction(const SdkAction::JumpAction& a) override { lists_.Add(a); }
    void removeAction(const SdkAction::JumpAction& a) override { lists_.Remove(a); }
    void addAction(const SdkAction::SetAction& a) override { lists_.Add(a); }
    void removeAction(const SdkAction::SetAction& a) override { lists_.Remove(a); }
    void addAction(const SdkAction::GetIntAction& a) override { lists_.Add(a); }
    void removeAction(const SdkAction::GetIntAction& a) override { lists_.Remove(a); }
    void addAction(const SdkAction::GetStringAction& a) override { lists_.Add(a); }
    void removeAction(const SdkAction::GetStringAction& a) override { lists_.Remove(a); }
    void addAction(const SdkAction::GetLongAction& a) override { lists_.Add(a); }
    void removeAction(const SdkAction::GetLongAction& a) override { lists_.Remove(a); }
    void addAction(const SdkAction::GetFloatAction& a) override { lists_.Add(a); }
    void removeAction(const SdkAction::GetFloatAction& a) override { lists_.Remove(a); }
    void addAction(const SdkAction::GetDoubleAction& a) override { lists_.Add(a); }
    void removeAction(const SdkAction::GetDoubleAction& a) override { lists_.Remove(a); }
    void addAction(const SdkAction::GetObjectAction& a) override { lists_.Add(a); }
    void removeAction(const SdkAction::GetObjectAction& a) override { lists_.Remove(a); }

    // The built-in bridges have no iOS side; the hooks are ignored.
    void IOS_SetIsHideIdfaReward(std::function<bool()>) override {}
    void IOS_SetIdfaRewardCallback(std::function<void(int)>) override {}
    void IOS_SetIDFACallback(std::function<void()>) override {}
    void IOS_SetAddTipsCallback(std::function<void(const std::string&)>) override {}
    void IOS_SetAudioAction(std::function<void()>, std::function<void()>) override {}

    const ListenerLists& listeners() const { return lists_; }

    // Current UTC time in milliseconds since 1970-01-01.
    static int64_t UtcNowMilliseconds();

  protected:
    virtual const nlohmann::ordered_json& TestConfig() const = 0;
    virtual const nlohmann::ordered_json& TestJson() const = 0;
    // The deployment section whose placeholder names this bridge answers ("live" or "test").
    virtual const nlohmann::ordered_json& Deployment() const = 0;

    virtual bool ShowOrLoadAccepted() const { return true; }
    virtual bool AllowsGameFun() const;
    virtual bool JumpToPrivacy() { return true; }
    virtual bool JumpToTerms() { return true; }
    virtual std::string AppName() const;
    virtual std::string Host() const;
    virtual std::string Header() const = 0;
    // The device header of one deployment ("live" or "test") as JSON text; "" when it has none.
    static std::string DeploymentHeader(const char* deployment);
    virtual std::string ConfigDocument() const = 0;

    // A text member of this bridge's deployment section, "" when absent.
    std::string DeploymentText(const char* key) const;

  private:
    // Adverts show in the overlay when the run has a window; otherwise their events play at once.
    static bool ShowsOnScreen();
    void PlayFullScreen(int position);
    void PlayRewarded(int position);
    void Play(std::initializer_list<const char*> events, int position);
    bool TestJsonEquals(const std::string& key, int value) const;
    // Whether the deployment's host and the account service its configuration names can be reached now.
    bool ServicesReachable() const;

    ListenerLists lists_;
    // Expires with the bridge, so an overlay outliving it calls nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The class-wide test table of one built-in bridge: the switch answers it starts with (`Self::
// InitialTestJson()`), which tests may replace for every bridge of that class made afterwards.
template <class Self>
class TableProxy : public LocalProxy {
  public:
    static void SetTestJson(nlohmann::ordered_json testJson) { Table() = std::move(testJson); }
    static const nlohmann::ordered_json& GetTestJson() { return Table(); }

  protected:
    const nlohmann::ordered_json& TestJson() const override { return Table(); }
    // The five switches, in the order the bridges list them.
    static nlohmann::ordered_json Switches(int funRate, int luckyGold, int auditMode, int luckyGift,
                                           int gameGold) {
        return {{"fun_rate_switch", funRate},
                {"lucky_gold_switch", luckyGold},
                {"audit_mode_switch", auditMode},
                {"lucky_gift_switch", luckyGift},
                {"game_gold_switch", gameGold}};
    }
    // The test configuration: the layer's logging, test mode and test adverts, all on or all off.
    static const nlohmann::ordered_json& TestConfigTable(bool on) {
        static const nlohmann::ordered_json onTable = {{"log", true}, {"testmode", true}, {"adtest", true}};
        static const nlohmann::ordered_json offTable = {
            {"log", false}, {"testmode", false}, {"adtest", false}};
        return on ? onTable : offTable;
    }

  private:
    static nlohmann::ordered_json& Table() {
        static nlohmann::ordered_json table = Self::InitialTestJson();
        return table;
    }
};

}  // namespace sdk::bridge
