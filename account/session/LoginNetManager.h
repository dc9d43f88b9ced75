#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/api/EncryptionData.h"
#include "account/api/EnvelopeBuilder.h"
#include "account/api/JsonCodec.h"
#include "account/api/LoginNetResponseData.h"
#include "account/api/LoginNetType.h"
#include "account/api/ResponseDecoder.h"
#include "account/session/LoginNetRecords.h"
#include "engine/core/Component.h"

namespace engine {
class HttpOperation;
}

namespace UserLogin {

// The account client: e-mail and visitor login, registration, secure code and password reset, token
// refresh, local logout, server-side deletion and the coin report, with the account state of the running
// app (memory only). It lives as a second component on the persistent "WebPayObject". Every operation
// answering bool answers false, and does nothing, while a request of this client is in flight.
class LoginNetManager : public engine::Component {
  public:
    using EncryptionData = UserLogin::EncryptionData;
    template <class T>
    using Callback = std::function<void(const LoginNetResponseData<T>&)>;
    using ResponseHandler = std::function<void(std::optional<std::string>)>;

    static constexpr const char* UserIndexKey = "user_index";
    static constexpr const char* CurLoginIndexKey = "cur_login_index";
    static constexpr const char* CurLoginIdKey = "cur_login_id";

    // The one instance, created on first use (a World must be running).
    static LoginNetManager& Instance();
    static LoginNetManager* InstanceIfAny();

    LoginNetManager();

    const std::string& account() const { return _account; }
    const std::string& loginId() const { return _loginId; }
    const std::string& liveUserId() const { return _liveUserId; }
    bool isLogin() const { return !_loginId.empty(); }
    bool isSignUpOK() const { return !_account.empty(); }
    bool isRequesting() const { return isRequesting_; }
    int64_t errorResponseCode() const { return _errorResponseCode; }

    bool SendLogin(LoginNetSendLogin data, Callback<LoginNetBackLogin> callback, bool requestTips);
    bool SendVisitorLogin(Callback<LoginNetBackVisitorLogin> callback);
    bool SendRegisterAccount(LoginNetSendRegister data, Callback<Json> callback);
    bool SendGetSecureCode(LoginNetSendGetSecureCode data, Callback<LoginEmpty> callback);
    bool SendResetPwd(LoginNetSendResetPwd data, Callback<LoginNetBackResetPwd> callback);
    bool SendRefreshToken(Callback<LoginNetBackRefreshToken> callback);
    // Local only: no request is sent; the account is cleared and the next slot number taken.
    bool SendLogout(Callback<bool> callback);
    bool SendAccountDeletion(Callback<bool> callback);
    // Deletes the account on the server, then clears it here.
    bool SendDeleteAccount(Callback<bool> callback);
    // Reports the coin balance (signed in only; not gated).
    void AddGoldHttp(int64_t gold);
    // Logs the remembered user in again (at start, with the guest suffix in force).
    void QuiteLoginLastUser();
    // Signs out here: state, remembered credentials and reward polling.
    void ResetAccount();
    // Whole hours of the local zone's standard offset from UTC: "+8", "0", "-5".
    static std::string GetTimeZone();
    // Opens the login dialog with e-mail and password marked when the server refused them with a message.
    static void OnLoginError(const LoginNetSendLogin& data,
                             const LoginNetResponseData<LoginNetBackLogin>& response);

    // --- the API client machinery ---
    template <class T>
    EncryptionData RequestDataToJson(const T* payload) const {
        return EnvelopeBuilder::Plain(payload, _loginId);
    }
    void DoSendRequest(LoginNetType netType, EncryptionData data, ResponseHandler onResponse,
                       bool requestingTips);
    template <class T>
    static LoginNetResponseData<T> ByteToResponseData(const std::optional<std::string>& bytes) {
        return ResponseDecoder::ByteToResponseData<LoginNetResponseData<T>>(bytes, ApiClient::Login);
    }
    template <class T>
    static DecryptResult<T> DecryptData(const Json& data) {
        return ResponseDecoder::DecryptData<T>(data, ApiClient::Login);
    }
    // The device header as a map of JSON values.
    std::map<std::string, Json> GetBasicData() const;
    const std::string& UrlOf(LoginNetType netType) const;

    static int64_t localTimeStamp();
    static int64_t localTimeStampMill();
    static std::string URL();
    static std::string GetURL() { return URL(); }
    static std::string MAIN_URL() { return URL() + "/hpay/sys/"; }
    static std::string Reward_URL() { return URL() + "/hpay/reward/"; }
    static bool IsLog();

    void Awake() override;
    void OnDestroy() override;

  private:
    // The slot bookkeeping after a successful login; false when the app restarts instead.
    bool OnLoginSucceeded(const LoginNetBackLogin& back);
    void AdvanceGuestSlot();
    // What follows the account in use once it changed (and with it the preference suffix).
    static void AccountChanged();
    template <class T>
    static void Answer(const Callback<T>& callback, const LoginNetResponseData<T>& response) {
        if (callback) callback(response);
    }

    std::string _loginId;
    std::string _account;
    std::string _liveUserId;
    int64_t _errorResponseCode = 0;
    bool isRequesting_ = false;
    std::map<LoginNetType, std::string> urls_;
    std::vector<std::shared_ptr<engine::HttpOperation>> inFlight_;
};

}  // namespace UserLogin
