/*
 * Hands out one random identifier per installation: the stored one when there is one, else a fresh
 * one that is stored and saved before it is returned. While the preference store is closed, a
 * string held for the whole process supplies a temporary id, so repeated calls agree. Once the
 * store opens, the stored id takes over and the temporary one is not copied into it.
 */
#include "engine/platform/InstallationId.h"

#include <cctype>
#include <cstdio>
#include <random>

#include "engine/core/Log.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/Preferences.h"

namespace engine {
namespace {

std::string NewId() {
    std::string hex = InstallationId::RandomHexUpper(16);
    for (char& c : hex) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // 16 bytes give 32 digits, cut at 8, 12, 16 and 20.
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) +
           "-" + hex.substr(20, 12);
}

std::string& UnkeptId() {
    static std::string id;
    return id;
}

}  // namespace

std::string InstallationId::RandomHexUpper(std::size_t bytes) {
    if (auto random = Crypto::RandomBytes(bytes)) return Crypto::HexUpper(*random);
    // The secure source failed (and logged); the id only has to differ between installations.
    std::random_device device;
    std::string id;
    // Each draw adds eight digits: 10 bytes take three draws, 24 digits, trimmed to 20 below.
    while (id.size() < bytes * 2) {
        char part[9];
        std::snprintf(part, sizeof part, "%08X", static_cast<unsigned>(device()));
        id += part;
    }
    id.resize(bytes * 2);
    return id;
}

std::string InstallationId::Get() {
    if (!Preferences::IsOpen()) {
        if (UnkeptId().empty()) {
            Log::Warning(
                "InstallationId: the preference store is not open; the installation id of this run is "
                "not kept");
            UnkeptId() = NewId();
        }
        return UnkeptId();
    }
    std::string id = Preferences::GetString(kPreferenceKey, "");
    if (id.empty()) {
        id = NewId();
        Preferences::SetString(kPreferenceKey, id);
        Preferences::Save();
    }
    return id;
}

}  // namespace engine
