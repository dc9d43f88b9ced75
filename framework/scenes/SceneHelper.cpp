/*
 * Runs one scene load at a time as a coroutine on a persistent object created on demand. A request
 * passes the busy, name and engine checks, sets the loading flag and starts the routine, which
 * waits on the engine's progress and lets the callback decide about activation at both ends. The
 * flag is the only lock, so each way out of the routine has to clear it.
 */
#include "framework/scenes/SceneHelper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {
engine::Ref<SceneHelper>& Instance() {
    static engine::Ref<SceneHelper> instance;
    return instance;
}
}  // namespace

SceneHelper* SceneHelper::instance() {
    if (SceneHelper* helper = Instance().get()) return helper;
    if (!engine::World::HasCurrent()) return nullptr;
    engine::GameObject* object = engine::GameObject::Create("[SceneHelper]");
    engine::Object::DontDestroyOnLoad(object);
    SceneHelper* helper = object->AddComponent<SceneHelper>();
    Instance() = helper;
    return helper;
}

bool SceneHelper::isSceneLoading() {
    // Reads the stored reference rather than calling instance(), so merely asking does not create
    // the helper object.
    SceneHelper* helper = Instance().get();
    return helper && helper->loading_;
}

bool SceneHelper::LoadSceneAsync(const std::string& sceneName, const std::string& from,
                                 std::shared_ptr<SceneCallback> callback) {
    const std::string line = "GetItemAsset->" + from + "->LoadScene= " + sceneName;
    // A request refused here gets only the warning and false; its callback is not called, unlike
    // the failures below.
    if (isSceneLoading()) {
        engine::Log::Warning(std::string(TAG) + ": " + line + " -> isSceneLoading=true,CanNotLoadNow!!!");
        return false;
    }
    engine::Log::Debug(std::string(TAG) + ": " + line);
    if (sceneName.empty()) {
        if (callback) callback->OnSceneLoadFailed("Can not empty SceneName!!");
        return false;
    }
    SceneHelper* helper = instance();
    if (!helper) {
        engine::Log::Error(std::string(TAG) + ": no running engine; the scene \"" + sceneName +
                           "\" was not loaded");
        if (callback) callback->OnSceneLoadFailed("Can not AsyncScene " + sceneName);
        return false;
    }
    helper->loading_ = true;  // set now, so a second request in this frame is refused
    helper->StartCoroutine(helper->LoadRoutine(sceneName, std::move(callback)));
    // True means only that the routine was started; an unknown scene is still reported through
    // OnSceneLoadFailed.
    return true;
}

// Both parameters are taken by value because the coroutine lives across frames, after the caller's
// own arguments may be gone.
engine::Coroutine SceneHelper::LoadRoutine(std::string sceneName, std::shared_ptr<SceneCallback> callback) {
    loading_ = true;
    // The engine answers an unknown scene with an operation that never completes; asking first keeps the
    // helper from waiting on it for ever (and refusing every later load).
    std::shared_ptr<engine::AsyncOperation> operation;
    if (engine::SceneManager::HasScene(sceneName))
        operation = engine::SceneManager::LoadSceneAsync(sceneName);
    if (!operation) {
        // The flag is still set during this call, so a new load requested from inside the callback
        // is refused.
        if (callback) callback->OnSceneLoadFailed("Can not AsyncScene " + sceneName);
        loading_ = false;
        co_return;
    }
    if (!callback || !callback->OnSceneLoadStart(*operation)) operation->allowSceneActivation = false;
    while (operation->progress() <= kActivationThreshold) co_await engine::NextFrame();
    // With no callback, activation was held back at the start and is released here.
    if (!callback || !callback->OnSceneLoadEnd(*operation)) operation->allowSceneActivation = true;
    loading_ = false;
}

void SceneHelper::OnDestroy() {
    loading_ = false;
}
