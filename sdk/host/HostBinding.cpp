/*
 * Starts the Java VM and makes AndroidBridge the active bridge, in that order. Failures are logged
 * as warnings and reported as false, so the caller can go on with the usual bridge; builds without
 * JNI always take that path.
 */
#include "sdk/host/HostBinding.h"

#include <exception>
#include <memory>

#include "engine/core/Log.h"
#include "sdk/bridge/Mgr.h"

#if VOLKARAN_HAS_JNI
#include "engine/platform/java/JavaVm.h"
#include "sdk/bridge/TextForm.h"
#include "sdk/host/AndroidBridge.h"
#endif

namespace sdk::host {

bool HostBinding::Install(const std::string& classPath) {
#if VOLKARAN_HAS_JNI
    std::string error;
    if (!engine::java::JavaVm::Start(classPath, error)) {
        engine::Log::Warning("host bridge: " + error + "; the usual bridge is used");
        return false;
    }
    try {
        // Built completely before Mgr sees it, so a constructor that throws leaves the current
        // bridge in place. The VM started above is not stopped in that case.
        auto bridge = std::make_unique<AndroidBridge>();
        bridge::Mgr::SetBridge(std::move(bridge));
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("host bridge: the host SDK cannot be reached (") + e.what() +
                             "); the usual bridge is used");
        return false;
    }
    engine::Log::Info("host bridge: AndroidBridge installed, Java VM started in " +
                      bridge::TextForm::Of(engine::java::JavaVm::StartMilliseconds()) + " ms, class path " +
                      classPath);
    return true;
#else
    engine::Log::Warning("host bridge: this build has no Java interop (" + classPath +
                         " is not used); the usual bridge is used");
    return false;
#endif
}

}  // namespace sdk::host
