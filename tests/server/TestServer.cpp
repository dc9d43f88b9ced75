#include "TestServer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "TestClient.h"
#include "engine/platform/Crypto.h"
#include "server/EnvelopeCodec.h"

namespace server::test {

using engine::Crypto;
using nlohmann::json;

ThreadSafeLog::ThreadSafeLog() {
    // The sink captures this and runs on whichever thread logs, hence the lock. The earlier sink
    // is kept for the destructor, so nested collectors must end in reverse order.
    previous_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
        std::lock_guard lock(mutex_);
        text_ += '[';
        text_ += engine::Log::LevelName(level);
        text_ += "] ";
        text_.append(line);
        text_ += '\n';
    });
}

ThreadSafeLog::~ThreadSafeLog() {
    engine::Log::SetSink(std::move(previous_));
}

bool ThreadSafeLog::Contains(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return text_.find(text) != std::string::npos;
}

// Port 0 lets the system pick a free port, so test processes can run side by side.
ServerOptions TestServer::Defaults() {
    ServerOptions options;
    options.port = 0;
    options.passwordIterations = 1000;
    return options;
}

TestServer::TestServer(ServerOptions options) {
    // Only a path still at its default is replaced, so a test can name its own database and share
    // it between servers.
    if (options.db == ServerOptions().db) options.db = folder_.File("server.sqlite");
    if (options.outbox.empty()) options.outbox = folder_.File("outbox.txt");
    outboxPath_ = options.outbox;
    std::string error;
    app_ = ServerApp::Create(options, error);
    if (!app_) throw std::runtime_error("test server: " + error);
    if (!app_->Start()) throw std::runtime_error("test server: cannot bind");
    // Reads the options back from the app, where paths left open by the caller have been resolved.
    const ServerOptions& resolved = app_->Options();
    keys_ = *DeploymentKeys::Load(resolved.config, resolved.keys, error);
    std::ifstream in(resolved.config);
    std::stringstream text;
    text << in.rdbuf();
    publicKeyXml_ = json::parse(text.str())["account"]["PUBLIC_KEY_RSA_XML"].get<std::string>();
}

TestServer::~TestServer() {
    // Stopped before any member goes away. The folder is declared first and so is destroyed last,
    // after the app that has files in it.
    app_->Stop();
}

ApiReply TestServer::Post(const std::string& path, const std::string& body, const Headers& headers) const {
    auto client = ClientOf(*this);
    const httplib::Headers sent(headers.begin(), headers.end());
    auto result = client.Post(path.c_str(), sent, body, "application/json");
    ApiReply reply;
    if (!result) return reply;
    reply.httpStatus = result->status;
    reply.body = json::parse(result->body, nullptr, false);
    if (reply.body.is_discarded()) reply.body = nullptr;
    return reply;
}

ApiReply TestServer::PostPlain(const std::string& path, json payload,
                               std::optional<std::string> loginId) const {
    // The payload is a copy, and any "basic" or "user_id" the caller put in it is overwritten.
    payload["basic"] = json{{"product_id", 21001}};
    payload["user_id"] = loginId ? json(*loginId) : json(nullptr);
    json envelope{{"requestData", payload}, {"request_data", ""}, {"sign", ""}, {"timestamp", 0}};
    return Post(path, envelope.dump());
}

TestServer::Sealed TestServer::Seal(const json& map) const {
    static constexpr std::string_view kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const std::string random = Crypto::RandomBytes(16).value();
    std::string iv;
    // Maps each random byte to a letter or digit: 200 % 62 = 14 gives 'O'. Sixteen characters make
    // one AES block, the length the IV must have.
    for (char byte : random) iv += kAlphabet[static_cast<unsigned char>(byte) % kAlphabet.size()];
    std::string cipher = Crypto::Base64Encode(*Crypto::AesCbcEncrypt(keys_.aesKey, iv, map.dump()));
    // The IV is new for each envelope, so it travels along, encrypted with the server's public
    // key.
    std::string wrapped = Crypto::Base64Encode(*Crypto::RsaPkcs1EncryptWithXmlKey(publicKeyXml_, iv));
    std::string stamp = std::to_string(app_->Clock().NowMs());
    // Signs the Base64 text, not the raw cipher bytes, with the key before, between and after the
    // parts. The stamp must be the same string that goes into the header.
    std::string sign =
        Crypto::HexUpper(Crypto::Md5(keys_.signKey + cipher + keys_.signKey + stamp + keys_.signKey));
    json envelope{
        {"sign", ""}, {"timestamp", app_->Clock().NowMs()}, {"requestData", ""}, {"request_data", cipher}};
    return Sealed{envelope.dump(),
                  {{"s-encode-v1", "s0514"},
                   {"s-encode-rsa", wrapped},
                   {"s-encode-sign", sign},
                   {"s-encode-timestamp", stamp}}};
}

json TestServer::DecryptData(const json& data) const {
    if (!data.is_string()) return nullptr;
    auto cipher = Crypto::Base64Decode(data.get<std::string>());
    // Answers use the fixed IV from the deployment keys, unlike the requests made by Seal.
    auto plain = cipher ? Crypto::AesCbcDecrypt(keys_.aesKey, keys_.aesIv, *cipher) : std::nullopt;
    if (!plain) return nullptr;
    json parsed = json::parse(*plain, nullptr, false);
    return parsed.is_discarded() ? json(nullptr) : parsed;
}

std::vector<std::string> TestServer::OutboxCodes(const std::string& email) const {
    std::ifstream in(outboxPath_);
    std::vector<std::string> codes;
    // Each line is one JSON object. Lines that do not parse are skipped, and a missing file gives
    // an empty list. The address is compared exactly, including case.
    for (std::string line; std::getline(in, line);) {
        json entry = json::parse(line, nullptr, false);
        if (entry.is_object() && entry.value("email", "") == email) codes.push_back(entry.value("code", ""));
    }
    return codes;
}

json TestServer::RegisterAndLogin(const std::string& email, const std::string& password) const {
    auto registered = PostPlain("/hpay/sys/register", {{"email", email}, {"password", password}});
    // EXPECT is used because gtest's ASSERT macros return without a value and cannot stand in a
    // function that returns one.
    EXPECT_EQ(registered.Code(), 200) << registered.body;
    auto login = PostPlain("/hpay/sys/login", {{"email", email}, {"password", password}});
    EXPECT_EQ(login.Code(), 200) << login.body;
    return login.Data();
}

}  // namespace server::test
