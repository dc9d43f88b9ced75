/*
 * Logs the request, then has the engine restart the whole application.
 */
#include "account/session/LoginUtil.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace UserLogin {

void LoginUtil::ResetApp() {
    engine::Log::Debug(" ResetApp");
    engine::Application::Restart();
}

}  // namespace UserLogin
