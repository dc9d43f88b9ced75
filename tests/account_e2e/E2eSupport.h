/*
 * Supplies what the account tests share: a server process, an account world pointed at it, and
 * helpers that turn callback requests into straight-line steps. A helper sends with the callback
 * of an Answer, runs the world until the reply is in and hands back what was recorded.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServerProcess.h"
#include "account/AccountTestSupport.h"
#include "account/session/LoginNetManager.h"

namespace account_e2e {

// What a callback of the account client received.
template <class T>
struct Answer {
    int calls = 0;
    UserLogin::LoginNetResponseData<T> last;
    // The callback keeps a pointer to this Answer, which must therefore stay in place until the
    // request is over.
    UserLogin::LoginNetManager::Callback<T> Callback() {
        return [this](const UserLogin::LoginNetResponseData<T>& r) {
            ++calls;
            last = r;
        };
    }
};

// A real volkaran-server and an account layer whose services point at it (or at `baseSuffix` below it).
class ServerWorld {
  public:
    explicit ServerWorld(std::vector<std::string> serverArgs = {}, const std::string& baseSuffix = "")
        : server(serverFolder.path(), std::move(serverArgs)), run(server.BaseUrl() + baseSuffix) {}

    UserLogin::LoginNetManager& Client() { return UserLogin::LoginNetManager::Instance(); }

    template <class T>
    bool Wait(const Answer<T>& answer, double seconds = 30) {
        // Ends at once if the answer was called before, so a new request needs a new Answer.
        return run.RunUntil([&] { return answer.calls > 0; }, seconds);
    }

    UserLogin::LoginNetResponseData<UserLogin::Json> Register(const std::string& email,
                                                              const std::string& password) {
        Answer<UserLogin::Json> answer;
        UserLogin::LoginNetSendRegister data;
        data.email = email;
        data.password = password;
        // Not an ASSERT, which can't be used in a function that returns a value. Without an
        // answer, the caller gets a default response.
        EXPECT_TRUE(Client().SendRegisterAccount(data, answer.Callback()));
        EXPECT_TRUE(Wait(answer)) << "no answer to the registration";
        return answer.last;
    }

    // Returns the count along with the response, so that a caller can tell a silent login (0
    // calls) from a refused one.
    Answer<UserLogin::LoginNetBackLogin> Login(const std::string& email, const std::string& password,
                                               double engineSecondsAfter = 0) {
        Answer<UserLogin::LoginNetBackLogin> answer;
        UserLogin::LoginNetSendLogin data;
        data.email = email;
        data.password = password;
        EXPECT_TRUE(Client().SendLogin(data, answer.Callback(), true));
        // A login that restarts the app never calls back: wait for the request instead.
        EXPECT_TRUE(run.RunUntil([&] { return !Client().isRequesting(); }, 30)) << "no answer to the login";
        run.RunFor(engineSecondsAfter);
        return answer;
    }

    // The order of these three matters: the server needs the folder's path, and the world needs
    // the server's address.
    account_test::TempFolder serverFolder;
    ServerProcess server;
    account_test::AccountWorld run;
};

}  // namespace account_e2e
