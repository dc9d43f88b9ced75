#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace UserLogin {

// The publisher layer's start-up object, placed in the first scene. The first one becomes the instance and
// survives scene loads: it initialises the framework's player once per process (SDK start-up, the
// main-thread queue, the framework timer), tells it the main scene was entered, and in its first frame
// logs the remembered user in again.
class UserLoginObj : public engine::Component {
  public:
    static UserLoginObj* Instance();

    bool isEnterMainScene = false;

    // The framework player's one-time initialisation: Sdk.OnGameInit, the "Loom" queue and the framework's
    // persistent timer object. Later calls do nothing.
    static void CheckInit();
    static bool IsInitialised();
    // Listeners of the main-scene notification (the framework's presenters).
    static void AddEnterMainSceneListener(std::function<void()> listener);
    static void OnEnterMainScene();
    // A new process for test harnesses: the next CheckInit runs the start-up again.
    static void ForgetInitialisation();

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    bool isPrimary_ = false;
    bool firstFrameDone_ = false;
};

}  // namespace UserLogin
