/*
 * Sends the account requests over HTTP and keeps the signed-in state of the running app in memory.
 * The gated Send methods refuse while isRequesting_ is set, build an envelope, and pass it to
 * DoSendRequest, whose completion handler clears the flag and gives the raw body to a per-request
 * lambda. That lambda decodes the body, updates the state and answers the caller. The e-mail in
 * _account picks the suffix of every account-keyed preference, so the order of changing _account
 * and touching preferences matters throughout. _loginId is separate: it says whether somebody is
 * signed in and goes into each envelope.
 */
#include "account/session/LoginNetManager.h"

#include <ctime>

#include "account/api/ApiConfig.h"
#include "account/api/ApiTransport.h"
#include "account/api/LogMask.h"
#include "account/currency/CurrencyCountry.h"
#include "account/pay/WebPayManager.h"
#include "account/session/LoginUtil.h"
#include "account/ui/LoginUIManager.h"
#include "account/ui/LoginUiHooks.h"
#include "account/ui/ServiceAnswer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Http.h"
#include "engine/platform/Localization.h"
#include "framework/timer/STimer.h"
#include "sdk/facade/Sdk.h"
#include "sdk/facade/Util.h"
#include "sdk/prefs/PlayerPrefsMgr.h"

namespace UserLogin {
namespace {

// The function-local static is built on first use, so no other static initializer can meet it
// unconstructed.
engine::Ref<LoginNetManager>& InstanceRef() {
    static engine::Ref<LoginNetManager> instance;
    return instance;
}

// A success that carries no account id cannot sign anybody in: it is answered as a failure with a message,
// so the dialog shows an error instead of "Login Successful" for a login that did not happen.
template <class T>
bool RefuseWithoutId(LoginNetResponseData<T>& response, const char* what) {
    // Failures pass through unchanged. When this returns false and the response is a success,
    // dataObject is set and its id is not empty, which is why the callers dereference it without a
    // further check.
    if (!response.isSuccess() || (response.dataObject && !response.dataObject->id.empty())) return false;
    engine::Log::Error(std::string("LoginNetManager: the ") + what +
                       " answer carries no account id; not signed in");
    // The response is rewritten in place because the caller hands the same object on to its
    // callback.
    response.code = -1;
    response.message = engine::Localization::Get("account.no_account_id");
    return true;
}

}  // namespace

// Looks in three places: the cached reference, a client already attached to the payment object,
// and finally a new component. Looking before adding keeps a second client off the same object.
LoginNetManager& LoginNetManager::Instance() {
    if (LoginNetManager* client = InstanceRef().get()) return *client;
    WebPayManager& pay = WebPayManager::Instance();
    LoginNetManager* client = pay.GetComponent<LoginNetManager>();
    if (!client) client = pay.gameObject()->AddComponent<LoginNetManager>();
    InstanceRef() = client;
    return *client;
}

// Never creates the client, so it suits code that may run before the client exists or after it is
// gone.
LoginNetManager* LoginNetManager::InstanceIfAny() {
    return InstanceRef().get();
}

// Builds the address table once from the configured base, so a base that changes later does not
// reach these addresses. The two coin calls live under another path than the account and reward
// calls.
LoginNetManager::LoginNetManager() {
    const std::string base = ApiConfig::BaseUrl();
    const std::string main = base + "/hpay/sys/";
    const std::string reward = base + "/hpay/reward/";
    urls_ = {
        {LoginNetType::Register, main + "register"},
        {LoginNetType::Login, main + "login"},
        {LoginNetType::Logout, main + "logout"},
        {LoginNetType::RefreshToken, main + "token/refresh"},
        {LoginNetType::ResetPwd, main + "password/reset"},
        {LoginNetType::GetSecureCode, main + "password/find"},
        {LoginNetType::VistorLogin, main + "vistorLogin"},
        {LoginNetType::GetCoin, base + "/ss-apis/acct/v1.0/extra_user/get_coin"},
        {LoginNetType::AddCoin, base + "/ss-apis/acct/v1.0/extra_user/add_coin"},
        {LoginNetType::RewardList, reward + "list"},
        {LoginNetType::Claim, reward + "claim"},
        {LoginNetType::DeleteAccount, main + "del"},
    };
    // With an empty base the table still fills, but with bare paths such as "/hpay/sys/login" that
    // name no host.
    if (base.empty())
        engine::Log::Error("LoginNetManager: the configuration names no h5_tss_url; requests will fail");
}

// Registers itself only when no instance is recorded yet, so an earlier one is not replaced.
void LoginNetManager::Awake() {
    if (!InstanceRef()) InstanceRef() = this;
    // The account in use decides the suffix of every account-keyed preference.
    PlayerPrefsMgr::SetAccountSource([] {
        // The client is looked up on each call instead of capturing this, so a preference access
        // without a client gets "" and falls back to the guest suffix.
        LoginNetManager* client = InstanceIfAny();
        return client ? client->account() : std::string();
    });
}

void LoginNetManager::OnDestroy() {
    // An answer must not reach a client that is gone; its callbacks die with it.
    for (auto& operation : inFlight_) operation->Abort();
    inFlight_.clear();
    // The tips are hidden here because the completion handler, which normally does it, is not to
    // run for an aborted request.
    if (isRequesting_) LoginUIManager::HideRequestingTips();
    isRequesting_ = false;
}

// Returns a reference, so the fallback for a type without an address is a static empty string; a
// temporary would dangle.
const std::string& LoginNetManager::UrlOf(LoginNetType netType) const {
    static const std::string none;
    auto it = urls_.find(netType);
    return it == urls_.end() ? none : it->second;
}

std::string LoginNetManager::URL() {
    return ApiConfig::BaseUrl();
}
bool LoginNetManager::IsLog() {
    return sdk::Util::IsLog;
}
int64_t LoginNetManager::localTimeStamp() {
    return ApiTransport::localTimeStamp();
}
int64_t LoginNetManager::localTimeStampMill() {
    return ApiTransport::localTimeStampMill();
}

std::map<std::string, Json> LoginNetManager::GetBasicData() const {
    std::map<std::string, Json> basic;
    // The last argument turns parse exceptions off: bad text gives a discarded value, which is not
    // an object and ends in the branch below with an empty map.
    Json header = Json::parse(sdk::Sdk::GetHeader(), nullptr, false);
    if (!header.is_object()) {
        engine::Log::Error("LoginNetManager: the device header is not a JSON object");
        return basic;
    }
    for (const auto& [key, value] : header.items()) basic[key] = value;
    return basic;
}

// The common path of all requests. onResponse gets the body when the response is ok and nothing
// otherwise, so each handler must cope with an empty optional.
void LoginNetManager::DoSendRequest(LoginNetType netType, EncryptionData data, ResponseHandler onResponse,
                                    bool requestingTips) {
    isRequesting_ = true;
    if (requestingTips) LoginUIManager::ShowRequestingTips();
    const std::string url = UrlOf(netType);
    if (IsLog()) engine::Log::Info("xqz LoginNetManager:" + LogMask::Masked(data.strData) + ", url:" + url);
    engine::Log::Debug(std::string("xqz LoginNetManager:  ") + (data.rsaEncKey.empty() ? "False" : "True"));
    engine::Log::Debug("xqz  ->OK: 1111");
    auto done = [this, url, requestingTips,
                 onResponse = std::move(onResponse)](const engine::HttpResponse& response) {
        // Sweeps out finished operations so that the list keeps those OnDestroy still has to
        // abort. One that does not report itself done yet stays until a later answer.
        std::erase_if(inFlight_, [](const auto& op) { return op->isDone(); });
        if (requestingTips) LoginUIManager::HideRequestingTips();
        // Cleared before onResponse runs, so that a callback may start the next request at once
        // instead of being refused.
        isRequesting_ = false;
        std::optional<std::string> bytes;
        if (response.ok()) {
            bytes = response.body;
            if (IsLog())
                engine::Log::Info("LoginNetManager->OK:" + url +
                                  ", text:" + engine::Http::Excerpt(LogMask::Masked(response.body)));
        } else {
            if (IsLog())
                engine::Log::Info("LoginNetManager->Failed:" + url +
                                  ", code:" + std::to_string(response.status) + ", error:" + response.error);
            // Written on failure only: a later success leaves the status of the last failed
            // request in place.
            _errorResponseCode = response.status;
        }
        if (onResponse) onResponse(std::move(bytes));
    };
    inFlight_.push_back(ApiTransport::Post(url, data, false, std::move(done)));
}

bool LoginNetManager::SendLogin(LoginNetSendLogin data, Callback<LoginNetBackLogin> callback,
                                bool requestTips) {
    if (isRequesting_) return false;
    // Cleared before the envelope is built, so a login request carries no earlier account id, and
    // isLogin() is false until the answer arrives.
    _loginId.clear();
    // The account is switched before sending, since OnLoginSucceeded must read the slot keys under
    // the new suffix. Logging in again with the same e-mail leaves the suffix alone, so nothing
    // has to follow it.
    if (_account != data.email) {
        _account = data.email;
        AccountChanged();
    }
    EncryptionData envelope = RequestDataToJson(&data);
    DoSendRequest(
        LoginNetType::Login, std::move(envelope),
        [this, callback = std::move(callback)](std::optional<std::string> bytes) {
            auto response = ByteToResponseData<LoginNetBackLogin>(bytes);
            if (!RefuseWithoutId(response, "login") && response.isSuccess()) {
                // On false the app is about to restart, and the callback is deliberately left
                // uncalled.
                if (!OnLoginSucceeded(*response.dataObject)) return;
            }
            Answer(callback, response);
        },
        requestTips);
    return true;
}

// Ties the account to a slot number. Without a stored slot it takes user_index: with none stored
// either, next is 1 and both the account's slot and cur_login_index become 1. With a stored slot
// of 3 while the current one is 1, it makes 3 current and restarts the app.
bool LoginNetManager::OnLoginSucceeded(const LoginNetBackLogin& back) {
    _loginId = back.id;
    _liveUserId = back.liveUserId;
    // Under the new account's suffix.
    const int next = PlayerPrefsMgr::GetInt(UserIndexKey, 1);
    // The login id itself is the preference key of the slot; 0 means that no slot was given yet.
    const int slot = PlayerPrefsMgr::GetInt(_loginId, 0);
    const int current = PlayerPrefsMgr::GetInt(CurLoginIndexKey, 0);
    PlayerPrefsMgr::SetString(CurLoginIdKey, _loginId);
    if (slot > 0 && slot != current) {
        PlayerPrefsMgr::SetInt(_loginId, slot);
        // Saved before the restart, so the next login under this account finds slot and current
        // equal and does not restart again.
        PlayerPrefsMgr::SetInt(CurLoginIndexKey, slot);
        PlayerPrefsMgr::Save();
        engine::Log::Info("LoginNetManager: the account's slot " + std::to_string(slot) +
                          " is not the current slot " + std::to_string(current) + "; the app restarts");
        // Runs once after a second; the restart does not happen inside the response handler.
        STimer::SetTimer(
            1.0f, [] { LoginUtil::ResetApp(); }, "", 1);
        return false;
    }
    if (slot > 0) {
        // The value does not change, but SetInt also records the key as written in this run.
        PlayerPrefsMgr::SetInt(_loginId, slot);
    } else {
        PlayerPrefsMgr::SetInt(_loginId, next);
        PlayerPrefsMgr::SetInt(CurLoginIndexKey, next);
    }
    PlayerPrefsMgr::Save();
    // Reached only when the app keeps running; ResetAccount stops this check again.
    WebPayManager::Instance().StartCheckWebRecharge(true);
    return true;
}

void LoginNetManager::QuiteLoginLastUser() {
    // Both values are copied out first, because SendLogin changes the suffix under which
    // preferences are read.
    std::string email = LoginUIManager::GetLastUserAccount();
    std::string password = LoginUIManager::GetLastUserPwd();
    if (email.empty() || password.empty()) return;
    if (!sdk::Sdk::IsNetworkOk()) {
        engine::Log::Info(
            "LoginNetManager: the device has no network; the remembered account is not logged "
            "in again in this run");
        return;
    }
    LoginNetSendLogin data;
    data.email = std::move(email);
    data.password = std::move(password);
    // The result is dropped: if another request is in flight, this login is skipped and not tried
    // again. The empty callback and the missing tips keep it quiet, yet a success still does the
    // slot work and may restart the app.
    SendLogin(
        std::move(data), [](const LoginNetResponseData<LoginNetBackLogin>&) {}, false);
}

bool LoginNetManager::SendVisitorLogin(Callback<LoginNetBackVisitorLogin> callback) {
    if (isRequesting_) return false;
    LoginNetSendVistorLogin data;
    data.uuid = sdk::Sdk::GetGaId();
    data.timeZone = GetTimeZone();
    // Sends the id remembered from the last visitor login, which is stored again below on success.
    data.userId = LoginUIManager::GetLastVistorUserId();
    _loginId.clear();
    DoSendRequest(
        LoginNetType::VistorLogin, RequestDataToJson(&data),
        [this, callback = std::move(callback)](std::optional<std::string> bytes) {
            auto response = ByteToResponseData<LoginNetBackVisitorLogin>(bytes);
            // A visitor gets a login id but no e-mail, so _account and the preference suffix stay
            // as they are, and the slot bookkeeping is not run.
            if (!RefuseWithoutId(response, "visitor login") && response.isSuccess()) {
                _loginId = response.dataObject->id;
                LoginUIManager::SetLastVistorUserId(_loginId);
                PlayerPrefsMgr::Save();
                LoginUiHooks::Current().ShowBigTips(engine::Localization::Get("account.tip_login_ok"));
            }
            Answer(callback, response);
        },
        true);
    return true;
}

bool LoginNetManager::SendRegisterAccount(LoginNetSendRegister data, Callback<Json> callback) {
    if (isRequesting_) return false;
    engine::Log::Debug("xqz 进入 SendRegisterAccount");
    // Copied because data ends with this call, while the answer comes later.
    const std::string email = data.email;
    DoSendRequest(
        LoginNetType::Register, RequestDataToJson(&data),
        [this, email, callback = std::move(callback)](std::optional<std::string> bytes) {
            auto response = ByteToResponseData<Json>(bytes);
            if (response.isSuccess()) {
                // Must come first: SignInSuccessUpdateKey moves the guest's keys to the suffix of
                // the current account, which is read from here. _loginId is not set, so
                // registering alone does not sign anybody in.
                _account = email;
                PlayerPrefsMgr::SignInSuccessUpdateKey();
                AccountChanged();
            }
            Answer(callback, response);
        },
        true);
    return true;
}

bool LoginNetManager::SendGetSecureCode(LoginNetSendGetSecureCode data, Callback<LoginEmpty> callback) {
    if (isRequesting_) return false;
    DoSendRequest(
        LoginNetType::GetSecureCode, RequestDataToJson(&data),
        [callback = std::move(callback)](std::optional<std::string> bytes) {
            Answer(callback, ByteToResponseData<LoginEmpty>(bytes));
        },
        true);
    return true;
}

bool LoginNetManager::SendResetPwd(LoginNetSendResetPwd data, Callback<LoginNetBackResetPwd> callback) {
    if (isRequesting_) return false;
    DoSendRequest(
        LoginNetType::ResetPwd, RequestDataToJson(&data),
        [callback = std::move(callback)](std::optional<std::string> bytes) {
            Answer(callback, ByteToResponseData<LoginNetBackResetPwd>(bytes));
        },
        true);
    return true;
}

// The new token goes to the callback only; nothing is stored here.
bool LoginNetManager::SendRefreshToken(Callback<LoginNetBackRefreshToken> callback) {
    if (isRequesting_ || !isLogin()) return false;
    LoginNetRequestBare data;
    DoSendRequest(
        LoginNetType::RefreshToken, RequestDataToJson(&data),
        [callback = std::move(callback)](std::optional<std::string> bytes) {
            Answer(callback, ByteToResponseData<LoginNetBackRefreshToken>(bytes));
        },
        false);
    return true;
}

// With no user_index stored, next is 1 and both keys become 2; the following sign-out makes them
// 3. It must run after ResetAccount, or the numbers would be written under the account's suffix.
void LoginNetManager::AdvanceGuestSlot() {
    // The account is cleared, so these are the guest's keys.
    const int next = PlayerPrefsMgr::GetInt(UserIndexKey, 1);
    PlayerPrefsMgr::SetInt(UserIndexKey, next + 1);
    PlayerPrefsMgr::SetInt(CurLoginIndexKey, next + 1);
    PlayerPrefsMgr::Save();
}

bool LoginNetManager::SendLogout(Callback<bool> callback) {
    if (isRequesting_ || !isLogin()) return false;
    ResetAccount();
    AdvanceGuestSlot();
    LoginNetResponseData<bool> response;
    response.code = 200;
    // The callback runs inside this call, before true is returned, and sees the signed-out state.
    Answer(callback, response);
    return true;
}

// Only signs out locally; SendDeleteAccount is the one that asks the server.
bool LoginNetManager::SendAccountDeletion(Callback<bool> callback) {
    return SendLogout(std::move(callback));
}

bool LoginNetManager::SendDeleteAccount(Callback<bool> callback) {
    if (isRequesting_) return false;
    DeleteAccount data;
    DoSendRequest(
        LoginNetType::DeleteAccount, RequestDataToJson(&data),
        [this, callback = std::move(callback)](std::optional<std::string> bytes) {
            auto decoded = ByteToResponseData<bool>(bytes);
            // The local state is cleared only once the server agreed, so a failed deletion leaves
            // the user signed in.
            if (decoded.isSuccess()) {
                _loginId.clear();
                ResetAccount();
                AdvanceGuestSlot();
            }
            LoginNetResponseData<bool> response;
            // Only the code is passed on; the server's message and data are dropped.
            response.code = decoded.code;
            Answer(callback, response);
        },
        true);
    return true;
}

void LoginNetManager::AddGoldHttp(int64_t gold) {
    // Without a login id there is no account to report for, so nothing is sent. The answer is
    // decoded but its result is not used.
    if (!isLogin()) return;
    LoginNetGetGetCoin data;
    data.goldCoin = gold;
    data.userId = _loginId;
    DoSendRequest(
        LoginNetType::AddCoin, RequestDataToJson(&data),
        [](std::optional<std::string> bytes) { ByteToResponseData<Json>(bytes); }, true);
}

void LoginNetManager::AccountChanged() {
    // A currency chosen under the previous suffix (the guest's, at start, before the automatic login) would
    // otherwise stay in force for the whole run.
    currency::CurrencyCountry::FollowAccount();
}

void LoginNetManager::ResetAccount() {
    // Read before _account is cleared. A visitor has no e-mail, so the suffix does not change and
    // nothing has to follow it.
    const bool wasSignedUp = isSignUpOK();
    PlayerPrefsMgr::LoginQuit();
    _loginId.clear();
    _account.clear();
    PlayerPrefsMgr::LoginQuitAfter();
    // The suffix is the guest's from here on.
    PlayerPrefsMgr::DeleteKey(CurLoginIdKey);
    // These deletions hit the guest's copies, the ones the automatic login reads at start. Keys
    // under the account's own suffix, its slot among them, stay and are found again at its next
    // login.
    PlayerPrefsMgr::DeleteKey(LoginUIManager::LastAccountKey);
    PlayerPrefsMgr::DeleteKey(LoginUIManager::LastPasswordKey);
    LoginUIManager::SetLastUserAccount("");
    LoginUIManager::SetLastUserPwd("");
    PlayerPrefsMgr::Save();
    if (wasSignedUp) AccountChanged();
    // Uses InstanceIfAny so that signing out does not create the payment manager just to stop it.
    if (WebPayManager* pay = WebPayManager::InstanceIfAny()) pay->StopCheckWebRecharge();
}

std::string LoginNetManager::GetTimeZone() {
    ::tzset();
    // `timezone` is the standard (not summer) offset in seconds west of UTC; minutes are dropped.
    const long hours = -::timezone / 3600;
    if (hours > 0) return "+" + std::to_string(hours);
    return std::to_string(hours);
}

void LoginNetManager::OnLoginError(const LoginNetSendLogin&,
                                   const LoginNetResponseData<LoginNetBackLogin>& response) {
    // Other failures open no dialog here; the two flags are combined so that both fields are
    // marked.
    if (response.isEmailOrPwdError())
        LoginUiHooks::Current().OpenLoginDialog(InputFormatErrorTag::Email | InputFormatErrorTag::Pwd,
                                                ServiceAnswer::Text(response.code, response.message));
}

}  // namespace UserLogin
