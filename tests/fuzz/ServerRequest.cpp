// The service's handling of posted API requests: plain envelopes as posted; sealed ones as posted (the four
// seal headers taken from the input); and sealed ones made here around a fuzzed payload with the client's own
// envelope code, so the deep path (RSA, AES, signature, payload checks, the endpoint) is reached.
// Input: endpoint byte, mode byte, then the body (mode 1: four header lines first; mode 2: the payload).
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "account/api/AESHelper.h"
#include "account/api/AccountKeys.h"
#include "account/api/MD5Helper.h"
#include "account/api/RSAHelper.h"
#include "server/ServerApp.h"

namespace {

const char* const kPaths[] = {"/hpay/sys/register",
                              "/hpay/sys/login",
                              "/hpay/sys/logout",
                              "/hpay/sys/token/refresh",
                              "/hpay/sys/password/find",
                              "/hpay/sys/password/reset",
                              "/hpay/sys/vistorLogin",
                              "/hpay/sys/del",
                              "/ss-apis/acct/v1.0/extra_user/get_coin",
                              "/ss-apis/acct/v1.0/extra_user/add_coin",
                              "/hpay/reward/list",
                              "/hpay/reward/claim"};

// One service for the whole run, its state in memory; made again now and then so it does not grow without
// end.
server::ServerApp& Service(bool fresh) {
    static std::unique_ptr<server::ServerApp> app;
    if (!app || fresh) {
        app.reset();
        server::ServerOptions options;
        options.db = ":memory:";
        static const std::string outbox = "/tmp/volkaran-fuzz-outbox-" + std::to_string(::getpid()) + ".txt";
        static const bool removedAtExit = std::atexit([] { ::unlink(outbox.c_str()); }) == 0;
        (void)removedAtExit;
        options.outbox = outbox;
        options.passwordIterations = 1000;
        std::string error;
        app = server::ServerApp::Create(options, error);
        if (!app) fuzz::Fail();
        app->Clock().Pin(1700000000000);
    }
    return *app;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    static long runs = 0;
    server::ServerApp& service = Service(++runs % 20000 == 0);
    const std::string path = kPaths[fuzz::TakeByte(data, size) % std::size(kPaths)];
    const uint8_t mode = fuzz::TakeByte(data, size) % 3;
    std::string_view rest = fuzz::Text(data, size);

    server::EnvelopeCodec::SealHeaders headers;
    std::string body;
    if (mode == 0) {
        body = rest;
    } else if (mode == 1) {
        headers.version = std::string(fuzz::TakeUntil(rest, '\n'));
        headers.rsa = std::string(fuzz::TakeUntil(rest, '\n'));
        headers.sign = std::string(fuzz::TakeUntil(rest, '\n'));
        headers.timestamp = std::string(fuzz::TakeUntil(rest, '\n'));
        body = rest;
    } else {
        const UserLogin::AccountKeys& keys = UserLogin::AccountKeys::Get();
        static const std::string iv = "fuzzIVfuzzIVfuzz";
        // The wrapped IV does not depend on the input: wrapped once, it leaves the service's work per input.
        static const std::string wrappedIv = UserLogin::RSAHelper::Encrypt(iv, keys.PUBLIC_KEY_RSA_XML);
        const std::string cipher = UserLogin::AESHelper::Encrypt(rest, iv);
        const std::string stamp = "1700000000000";
        headers.version = server::EnvelopeCodec::kEncodeVersion;
        headers.rsa = wrappedIv;
        headers.sign =
            UserLogin::MD5Helper::CreateMD5(keys.SIGN_KEY + cipher + keys.SIGN_KEY + stamp + keys.SIGN_KEY);
        headers.timestamp = stamp;
        body = nlohmann::json{{"request_data", cipher}, {"requestData", ""}, {"sign", ""}, {"timestamp", 0}}
                   .dump();
    }
    auto answer = service.HandleApi(path, body, headers);
    if (!answer || !answer->is_object() || !answer->contains("code")) fuzz::Fail();
    (void)answer->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return 0;
}
