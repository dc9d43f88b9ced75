#pragma once
#include <memory>
#include <string>

#include "engine/core/SceneManager.h"

// What SceneHelper tells the caller of an asynchronous scene load.
class SceneCallback {
  public:
    virtual ~SceneCallback() = default;
    virtual void OnSceneLoadFailed(const std::string& log) = 0;
    // Called when the load starts; false holds back the scene's activation until the load ends.
    virtual bool OnSceneLoadStart(engine::AsyncOperation& operation) = 0;
    // Called once the progress passes 0.8; true means the callback takes over the scene's activation.
    virtual bool OnSceneLoadEnd(engine::AsyncOperation& operation) = 0;
};
