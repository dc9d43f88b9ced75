#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/TempFolder.h"
#include "server/DeploymentKeys.h"
#include "server/ServerApp.h"
#include "server/ServerOptions.h"

namespace server::test {

// A scratch folder removed with the object.
using engine::testing::TempFolder;

// Collects log lines like engine::LogCapture, but may be read while server threads are still writing.
class ThreadSafeLog {
  public:
    ThreadSafeLog();
    ~ThreadSafeLog();
    ThreadSafeLog(const ThreadSafeLog&) = delete;
    ThreadSafeLog& operator=(const ThreadSafeLog&) = delete;
    bool Contains(std::string_view text) const;

  private:
    mutable std::mutex mutex_;
    std::string text_;
    engine::Log::Sink previous_;
};

// The answer of an account or reward endpoint: HTTP status and the decoded JSON body (null when not JSON).
struct ApiReply {
    int httpStatus = 0;
    nlohmann::json body;
    int Code() const { return body.is_object() && body.contains("code") ? body["code"].get<int>() : -1; }
    std::string Message() const {
        return body.is_object() ? body.value("message", std::string()) : std::string();
    }
    // A copy, so a missing member reads as null instead of failing.
    nlohmann::json Data() const {
        return body.is_object() ? body.value("data", nlohmann::json()) : nlohmann::json();
    }
};

// A volkaran-server running in this process on a free loopback port, with its database and outbox in a
// scratch folder and the shipped keys, files and pack catalogue. The password work factor is lowered to keep
// tests fast.
class TestServer {
  public:
    explicit TestServer(ServerOptions options = Defaults());
    ~TestServer();

    static ServerOptions Defaults();

    int Port() const { return app_->Port(); }
    ServerApp& App() { return *app_; }
    const DeploymentKeys& Keys() const { return keys_; }
    const std::string& PublicKeyXml() const { return publicKeyXml_; }
    const std::string& OutboxPath() const { return outboxPath_; }

    // Posts a plain envelope as the account client builds it: product_id in "basic", user_id = the login id.
    ApiReply PostPlain(const std::string& path, nlohmann::json payload,
                       std::optional<std::string> loginId = std::nullopt) const;
    // A sealed envelope of `map` as the pay client's by-URL sender builds it (body and the four headers).
    using Headers = std::map<std::string, std::string>;
    struct Sealed {
        std::string body;
        Headers headers;
    };
    Sealed Seal(const nlohmann::json& map) const;
    ApiReply Post(const std::string& path, const std::string& body, const Headers& headers = {}) const;

    // Reward answers carry encrypted data: the decrypted JSON (null when it does not decrypt).
    nlohmann::json DecryptData(const nlohmann::json& data) const;
    // The secure codes written to the outbox so far, in order, for one e-mail address.
    std::vector<std::string> OutboxCodes(const std::string& email) const;

    // Registers and signs in; answers the login reply's data ({id, liveUserId}).
    nlohmann::json RegisterAndLogin(const std::string& email, const std::string& password) const;

  private:
    TempFolder folder_;
    std::unique_ptr<ServerApp> app_;
    DeploymentKeys keys_;
    std::string publicKeyXml_;
    std::string outboxPath_;
};

}  // namespace server::test
