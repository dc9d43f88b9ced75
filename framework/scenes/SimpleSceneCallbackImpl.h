#pragma once
#include <functional>

#include "framework/scenes/SceneCallback.h"

// A scene callback made of two optional delegates. A handler with a delegate calls it and answers true;
// without one it answers false.
class SimpleSceneCallbackImpl : public SceneCallback {
  public:
    using Delegate = std::function<void(engine::AsyncOperation&)>;

    SimpleSceneCallbackImpl() = default;
    SimpleSceneCallbackImpl(Delegate start, Delegate end)
        : sceneLoadStart(std::move(start)), sceneLoadEnd(std::move(end)) {}

    void OnSceneLoadFailed(const std::string& log) override;
    bool OnSceneLoadStart(engine::AsyncOperation& operation) override;
    bool OnSceneLoadEnd(engine::AsyncOperation& operation) override;

    Delegate sceneLoadStart;
    Delegate sceneLoadEnd;
};
