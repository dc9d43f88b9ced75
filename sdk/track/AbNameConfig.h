#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

// Turns an asset-bundle name into the hashed file name the bundle is stored under: the MD5 digest of
// the name enciphered with the main key. The main key is assembled at run time from deployment data
// (a marked resource name and a constant) and kept in ShareObject under "main_tea_key".
class AbNameConfig {
  public:
    static constexpr const char* MainKeyName = "main_tea_key";

    // The hashed name; "" (with one error line) when no main key can be built.
    static std::string GetName(const std::string& abName);
    // The name followed by the asset-bundle file extension of the deployment.
    static std::string NameWithExt(const std::string& abName);
    static std::string BytesToHexString(const std::vector<uint8_t>& bytes);

    // The main key, building it on first use; nothing when no resource carries the key material.
    static std::optional<std::vector<uint8_t>> MainKey();
    // Forgets the cached names (the main key stays in ShareObject).
    static void ClearCache() { _finalNames().clear(); }
    // How many names were hashed and cached.
    static size_t CachedCount() { return _finalNames().size(); }

  private:
    static std::map<std::string, std::string>& _finalNames();
    static std::optional<std::vector<uint8_t>> BuildMainKey();
};

}  // namespace sdk
