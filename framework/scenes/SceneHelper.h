#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "framework/scenes/SceneCallback.h"

// Loads scenes asynchronously on the persistent object "[SceneHelper]", one at a time, with a callback
// that may hold back the loaded scene's activation.
class SceneHelper : public engine::Component {
  public:
    static constexpr const char* TAG = "SceneHelper";
    // Loading waits until the engine's progress passes this before the scene may activate.
    static constexpr float kActivationThreshold = 0.8f;

    // The helper, created on first use; nullptr when no World runs.
    static SceneHelper* instance();

    // Starts loading `sceneName` (`from` names the caller in the log). False when a load is already
    // running or the name is empty (the callback hears OnSceneLoadFailed).
    static bool LoadSceneAsync(const std::string& sceneName, const std::string& from,
                               std::shared_ptr<SceneCallback> callback = nullptr);
    static bool isSceneLoading();

    void OnDestroy() override;

  private:
    engine::Coroutine LoadRoutine(std::string sceneName, std::shared_ptr<SceneCallback> callback);

    bool loading_ = false;
};
