/*
 * Turns an asset name into a hashed one: XXTEA encryption under a main key, then MD5, written as
 * lower-case hex. The main key is recovered from the file name of a text resource, recognised by
 * its length and two marker letters, and decrypted under a constant from the deployment settings.
 * GetName asks MainKey, which calls BuildMainKey only when ShareObject holds no key yet. Finished
 * names are cached as well.
 */
#include "sdk/track/AbNameConfig.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/Xxtea.h"
#include "sdk/bridge/DeploymentConfig.h"
#include "sdk/track/ShareObject.h"

namespace sdk {
namespace {

// Without its two markers a 42-character name leaves 40 hex digits, or 20 bytes. Both marker
// positions count from the start of the full name.
constexpr size_t kMarkedNameLength = 42;
constexpr size_t kFirstMarker = 28;
constexpr size_t kSecondMarker = 31;

std::string AbSetting(const char* key) {
    const auto& ab = bridge::DeploymentConfig::Section("ab");
    auto it = ab.find(key);
    // A missing or non-string setting gives "", which BuildMainKey rejects through its size
    // checks.
    return it != ab.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::optional<std::vector<uint8_t>> HexToBytes(const std::string& hex) {
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // Odd length or a non-hex character fails, but empty text succeeds with no bytes, so callers
    // needing a fixed size must check it. "0aF1" gives 10 and 241.
    if (hex.size() % 2 != 0) return std::nullopt;
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < hex.size(); i += 2) {
        int hi = nibble(hex[i]), lo = nibble(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes.push_back(static_cast<uint8_t>(hi * 16 + lo));
    }
    return bytes;
}

// The names (without extension) of every text resource, in path order.
std::vector<std::string> ResourceNames() {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code ec;
    // The error code makes a missing or unreadable folder end the walk rather than throw.
    for (fs::recursive_directory_iterator it(engine::Content::ResourcesRoot(), ec), end; !ec && it != end;
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string ext = it->path().extension().string();
        if (ext == ".txt" || ext == ".json" || ext == ".bytes") files.push_back(it->path());
    }
    // Directory order is unspecified; sorting makes BuildMainKey settle on the same resource each
    // time when several names fit.
    std::sort(files.begin(), files.end());
    std::vector<std::string> names;
    for (const auto& file : files) names.push_back(file.stem().string());
    return names;
}

}  // namespace

std::map<std::string, std::string>& AbNameConfig::_finalNames() {
    static std::map<std::string, std::string> names;
    return names;
}

std::string AbNameConfig::BytesToHexString(const std::vector<uint8_t>& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        // High half first, matching HexToBytes: 10 becomes "0a".
        hex += kDigits[b >> 4];
        hex += kDigits[b & 0x0F];
    }
    return hex;
}

std::string AbNameConfig::NameWithExt(const std::string& abName) {
    return abName + AbSetting("bundle_extension");
}

std::optional<std::vector<uint8_t>> AbNameConfig::BuildMainKey() {
    const std::string markers = AbSetting("marker_letters");
    const std::optional<std::vector<uint8_t>> constant = HexToBytes(AbSetting("key_constant_hex"));
    if (markers.size() != 2 || !constant || constant->size() != 16) {
        engine::Log::Error(
            "AbNameConfig: the deployment's \"ab\" settings need two marker letters and a "
            "16-byte key constant");
        return std::nullopt;
    }
    for (const std::string& name : ResourceNames()) {
        if (name.size() != kMarkedNameLength || name[kFirstMarker] != markers[0] ||
            name[kSecondMarker] != markers[1])
            continue;
        std::string hex = name;
        // The later marker goes first; erasing position 28 first would shift the other from 31 to
        // 30.
        hex.erase(kSecondMarker, 1);
        hex.erase(kFirstMarker, 1);
        std::optional<std::vector<uint8_t>> material = HexToBytes(hex);
        // A name that has the markers but is not hex is passed over, while one that fails to
        // decrypt ends the search.
        if (!material) continue;
        std::optional<std::vector<uint8_t>> key = engine::Xxtea::Decrypt(*material, *constant);
        if (!key) {
            engine::Log::Error("AbNameConfig: the key resource " + name +
                               " does not decrypt under the key constant");
            return std::nullopt;
        }
        return key;
    }
    return std::nullopt;
}

std::optional<std::vector<uint8_t>> AbNameConfig::MainKey() {
    std::any stored = ShareObject::Get(MainKeyName);
    // The pointer form of any_cast gives null for an empty or differently typed entry instead of
    // throwing, and the key is then built.
    if (auto* key = std::any_cast<std::vector<uint8_t>>(&stored)) return *key;
    std::optional<std::vector<uint8_t>> key = BuildMainKey();
    // Only a success is stored, so after a failure the next call scans the resources again.
    if (key) ShareObject::Add(MainKeyName, *key);
    return key;
}

std::string AbNameConfig::GetName(const std::string& abName) {
    auto cached = _finalNames().find(abName);
    if (cached != _finalNames().end()) return cached->second;
    std::optional<std::vector<uint8_t>> key = MainKey();
    if (!key) {
        engine::Log::Error("AbNameConfig: no main key; cannot hash the asset name \"" + abName + "\"");
        // The empty result is not cached, so the same name can still be hashed once a key is
        // found.
        return "";
    }
    std::vector<uint8_t> cipher =
        engine::Xxtea::Encrypt(std::vector<uint8_t>(abName.begin(), abName.end()), *key);
    // The cipher is binary and may contain zero bytes, so its length is passed explicitly.
    std::string digest =
        engine::Crypto::Md5(std::string_view(reinterpret_cast<const char*>(cipher.data()), cipher.size()));
    std::string hashed = BytesToHexString(std::vector<uint8_t>(digest.begin(), digest.end()));
    _finalNames()[abName] = hashed;
    return hashed;
}

}  // namespace sdk
