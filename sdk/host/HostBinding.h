#pragma once
#include <string>

namespace sdk::host {

// Installs the bridge to a Java host SDK when the command line asks for it: starts the Java VM with
// the host's class path, builds the AndroidBridge and hands it to the bridge manager. Without a Java
// runtime, or when the host cannot be reached, it logs one line and the usual bridge stays in use.
class HostBinding {
  public:
    // True when the AndroidBridge was installed.
    static bool Install(const std::string& classPath);
};

}  // namespace sdk::host
