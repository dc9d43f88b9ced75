/*
 * Starts the publisher layer from one surviving scene object and tells listeners when the main
 * scene is entered. Awake picks the primary instance and runs CheckInit, Start calls the
 * listeners, and the first Update logs the last user in again. The instance, the initialised flag
 * and the listener list are function-local statics shared by the whole process.
 */
#include "account/session/UserLoginObj.h"

#include "account/session/LoginNetManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/timer/STimer.h"
#include "sdk/bridge/Loom.h"
#include "sdk/facade/Sdk.h"

namespace UserLogin {
namespace {
engine::Ref<UserLoginObj>& InstanceRef() {
    static engine::Ref<UserLoginObj> instance;
    return instance;
}
bool& Initialised() {
    static bool initialised = false;
    return initialised;
}
std::vector<std::function<void()>>& EnterListeners() {
    static std::vector<std::function<void()>> listeners;
    return listeners;
}
}  // namespace

UserLoginObj* UserLoginObj::Instance() {
    return InstanceRef().get();
}

void UserLoginObj::CheckInit() {
    if (Initialised()) return;
    // Set before the start-up calls, so that a CheckInit reached from inside one of them returns
    // at once instead of starting again.
    Initialised() = true;
    sdk::Sdk::OnGameInit();
    sdk::bridge::Loom::Current();
    STimer::Current();
}

bool UserLoginObj::IsInitialised() {
    return Initialised();
}

void UserLoginObj::ForgetInitialisation() {
    Initialised() = false;
    EnterListeners().clear();
}

void UserLoginObj::AddEnterMainSceneListener(std::function<void()> listener) {
    if (listener) EnterListeners().push_back(std::move(listener));
}

void UserLoginObj::OnEnterMainScene() {
    // Iterates over a copy, because a listener may add another one and the push_back could
    // invalidate the loop's iterators. One added that way waits for the next notification.
    std::vector<std::function<void()>> listeners = EnterListeners();
    for (auto& listener : listeners) listener();
}

void UserLoginObj::Awake() {
    if (InstanceRef()) {
        // A scene loaded again brings its own copy; the first one stays in charge.
        engine::Object::Destroy(this);
        return;
    }
    InstanceRef() = this;
    isPrimary_ = true;
    engine::Object::DontDestroyOnLoad(gameObject());
    CheckInit();
}

void UserLoginObj::Start() {
    if (isPrimary_) OnEnterMainScene();
}

void UserLoginObj::Update() {
    // A duplicate never becomes primary, so it does nothing here even if a frame reaches it before
    // its destruction.
    if (!isPrimary_ || firstFrameDone_) return;
    firstFrameDone_ = true;
    isEnterMainScene = true;
    LoginNetManager::Instance().QuiteLoginLastUser();
}

}  // namespace UserLogin
