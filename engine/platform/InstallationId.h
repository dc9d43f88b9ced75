#pragma once
#include <cstddef>
#include <string>

namespace engine {

// A stable id of this installation, for services that tell devices apart (a phone has its advertising
// id; the desktop has this). It is made once, at random, in the advertising id's 8-4-4-4-12 form, and
// kept in the preference store, so it survives restarts and changes only when the store is wiped.
class InstallationId {
  public:
    static constexpr const char* kPreferenceKey = "device.installation_id";

    // The stored id, made and stored on first use. Without an open store the id still answers, but only
    // for the running process.
    static std::string Get();
    // `bytes` random bytes as upper-case hexadecimal, from the secure source when it works.
    static std::string RandomHexUpper(std::size_t bytes);
};

}  // namespace engine
