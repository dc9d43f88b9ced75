// volkaran-server: the local account server, reward service, payment page and studio files of the test
// deployment. Prints "listening on 127.0.0.1:PORT" once it accepts connections; SIGINT or SIGTERM stop it.
#include <signal.h>

#include <atomic>
#include <cstdio>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "server/Database.h"
#include "server/SchemaMigrations.h"
#include "server/SecureCodeOutbox.h"
#include "server/ServerApp.h"
#include "server/ServerOptions.h"

namespace {

// Waits for SIGINT/SIGTERM on its own thread (they are blocked everywhere else) and stops the server then, so
// no work happens inside a signal handler.
void WatchSignals(server::ServerApp& app, const sigset_t& signals, const std::atomic<bool>& done) {
    const timespec tick{0, 200 * 1000 * 1000};
    while (!done) {
        int signal = sigtimedwait(&signals, nullptr, &tick);
        if (signal == SIGINT || signal == SIGTERM) {
            engine::Log::Info(std::string("stopping on ") + (signal == SIGINT ? "SIGINT" : "SIGTERM"));
            app.RequestStop();
            return;
        }
    }
}

// `volkaran-server outbox --db FILE|URL`: the secure codes of the outbox table, one JSON line each.
int PrintOutbox(const std::vector<std::string>& args) {
    if (args.size() != 2 || args[0] != "--db") {
        std::fputs("usage: volkaran-server outbox --db FILE|URL\n", stderr);
        return 2;
    }
    auto db = server::Database::Open(args[1], 1);
    if (!db || !server::SchemaMigrations::Apply(*db)) return 1;
    std::string lines;
    if (!server::SecureCodeOutbox::PrintTable(*db, lines)) return 1;
    std::fputs(lines.c_str(), stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "outbox") return PrintOutbox({args.begin() + 1, args.end()});
    auto parsed = server::ServerOptions::Parse(args);
    if (!parsed.options) {
        std::fputs(parsed.message.c_str(), parsed.isError ? stderr : stdout);
        return parsed.isError ? 2 : 0;
    }
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    std::string error;
    auto app = server::ServerApp::Create(*parsed.options, error);
    if (!app) {
        engine::Log::Error("volkaran-server: " + error);
        return 1;
    }
    if (app->Bind() < 0) return 1;
    std::printf("listening on 127.0.0.1:%d\n", app->Port());
    std::fflush(stdout);

    std::atomic<bool> done{false};
    std::thread watcher(WatchSignals, std::ref(*app), std::cref(signals), std::cref(done));
    bool ok = app->Run();
    done = true;
    watcher.join();
    engine::Log::Info("volkaran-server stopped");
    return ok ? 0 : 1;
}
