/*
 * Forwards load start and end to whichever delegates are set and answers whether one was there,
 * which leaves activation to SceneHelper at a step without one; failures are only logged.
 */
#include "framework/scenes/SimpleSceneCallbackImpl.h"

#include "engine/core/Log.h"

void SimpleSceneCallbackImpl::OnSceneLoadFailed(const std::string& log) {
    engine::Log::Debug("SceneHelper: CallbackImpl " + log);
}

bool SimpleSceneCallbackImpl::OnSceneLoadStart(engine::AsyncOperation& operation) {
    if (!sceneLoadStart) return false;
    sceneLoadStart(operation);
    return true;
}

bool SimpleSceneCallbackImpl::OnSceneLoadEnd(engine::AsyncOperation& operation) {
    if (!sceneLoadEnd) return false;
    sceneLoadEnd(operation);
    return true;
}
