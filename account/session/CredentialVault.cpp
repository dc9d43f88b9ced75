/*
 * Encrypts small secrets for storage and decrypts them again, with one 32-byte key that is read
 * from a file in the data folder or made when there is none. Seal and Open both get the key
 * through Key, which caches it by path and falls back to CreateKey. A value opens only with the
 * key and the name it was sealed with, so replacing the key file makes earlier sealed values
 * unreadable.
 */
#include "account/session/CredentialVault.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>

#include "engine/core/Log.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"

namespace UserLogin {
namespace {

// 32 bytes are the 256 bits that AES-256 takes; a key file of any other length counts as damaged.
constexpr std::size_t kKeySize = 32;

// Keys already read, by key file (tests and tools may switch the data folder).
std::map<std::string, std::string>& LoadedKeys() {
    static std::map<std::string, std::string> keys;
    return keys;
}

bool WriteAll(int fd, const std::string& bytes) {
    // write may take fewer bytes than offered: if it takes 20 of 32, the next round offers the
    // remaining 12 from offset 20.
    std::size_t written = 0;
    while (written < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) return false;
        written += static_cast<std::size_t>(n);
    }
    return ::fsync(fd) == 0;
}

}  // namespace

std::string CredentialVault::KeyFile() {
    return engine::DataFolder::File(KeyFileName);
}

std::optional<std::string> CredentialVault::CreateKey(const std::string& path) {
    std::optional<std::string> key = engine::Crypto::RandomBytes(kKeySize);
    if (!key) return std::nullopt;
    // The file is created owner-only from the start and linked into place only when complete, so no
    // reader ever sees a partial key or a moment with wider permissions; a concurrent creator wins.
    const std::string temporary = path + ".new" + std::to_string(::getpid());
    ::unlink(temporary.c_str());
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        engine::Log::Error("CredentialVault: cannot create " + temporary);
        return std::nullopt;
    }
    bool ok = WriteAll(fd, *key);
    ::close(fd);
    // link fails when the path already exists, where rename would replace the file, so a key
    // another process has put in place survives.
    if (ok && ::link(temporary.c_str(), path.c_str()) != 0) ok = false;
    ::unlink(temporary.c_str());
    if (!ok) return std::nullopt;
    return key;
}

std::optional<std::string> CredentialVault::Key() {
    const std::string path = KeyFile();
    if (auto it = LoadedKeys().find(path); it != LoadedKeys().end()) return it->second;
    std::optional<std::string> key;
    if (engine::Files::Exists(path)) {
        key = engine::Files::ReadAll(path);
        struct stat info {};
        // 077 selects the group and other bits: mode 0644 leaves 044 and is tightened, 0600 leaves
        // 0 and is kept.
        if (key && ::stat(path.c_str(), &info) == 0 && (info.st_mode & 077) != 0) {
            engine::Log::Warning("CredentialVault: " + path + " was readable by others; made owner-only");
            ::chmod(path.c_str(), 0600);
        }
        if (key && key->size() != kKeySize) {
            engine::Log::Error("CredentialVault: " + path +
                               " is damaged; a new key is made and the remembered "
                               "password is forgotten");
            // The damaged file has to go first, because the link in CreateKey refuses a path that
            // exists.
            engine::Files::Remove(path);
            key.reset();
        }
    }
    if (!key) key = CreateKey(path);
    // Another process may have linked its key first: use whatever is in place now.
    if (!key && engine::Files::Exists(path)) key = engine::Files::ReadAll(path);
    if (!key || key->size() != kKeySize) {
        engine::Log::Error("CredentialVault: no usable key at " + path + "; secrets are not remembered");
        return std::nullopt;
    }
    // Cached only after the length check; from here on the file is not read again for this path.
    LoadedKeys()[path] = *key;
    return key;
}

std::string CredentialVault::Seal(std::string_view plain, std::string_view name) {
    if (plain.empty()) return "";
    std::optional<std::string> key = Key();
    if (!key) return "";
    std::optional<std::string> sealed = engine::Crypto::AesGcmEncrypt(*key, plain, name);
    if (!sealed) return "";
    return Prefix + engine::Crypto::Base64Encode(*sealed);
}

std::optional<std::string> CredentialVault::Open(std::string_view sealed, std::string_view name) {
    const std::string_view prefix = Prefix;
    // substr on a text shorter than the prefix gives the whole text, so "" is refused here without
    // an exception, and the substr after this test starts within range.
    if (sealed.substr(0, prefix.size()) != prefix) {
        engine::Log::Error("CredentialVault: the value stored under " + std::string(name) +
                           " is not sealed; ignored");
        return std::nullopt;
    }
    // When the key file is missing this makes a new key, and a value sealed under the old one then
    // fails to decrypt.
    std::optional<std::string> key = Key();
    std::optional<std::string> bytes = engine::Crypto::Base64Decode(sealed.substr(prefix.size()));
    std::optional<std::string> plain =
        key && bytes ? engine::Crypto::AesGcmDecrypt(*key, *bytes, name) : std::nullopt;
    if (!plain)
        engine::Log::Error("CredentialVault: the value stored under " + std::string(name) +
                           " cannot be opened");
    return plain;
}

}  // namespace UserLogin
