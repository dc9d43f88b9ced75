#include "app/App.h"

#include <cstdio>
#include <ctime>

#include "engine/core/Content.h"
#include "engine/core/ContentCheck.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/HttpModule.h"
#include "engine/platform/Preferences.h"

namespace app {
using namespace engine;

namespace {
constexpr double kHeadlessFrame = 1.0 / 60.0;
const char* kDefaultScene = "demo";
}  // namespace

int App::Main(const std::vector<std::string>& args) {
    std::string error;
    auto parsed = Options::Parse(args, error);
    if (!parsed) {
        std::fprintf(stderr, "volkaran: %s\n%s", error.c_str(), Options::Usage());
        return 2;
    }
    const Options& options = *parsed;
    if (options.help) {
        std::fputs(Options::Usage(), stdout);
        return 0;
    }
    Log::SetDebugEnabled(options.log);
    if (!options.contentDir.empty()) Content::SetRoot(options.contentDir);
    RegisterAllComponents();
    if (options.checkContent) return CheckContent();
    return RunGame(options);
}

int App::CheckContent() {
    ContentErrors errors = ContentCheck::Run(Content::Root());
    for (const auto& e : errors.entries()) std::printf("%s: %s\n", e.where.c_str(), e.message.c_str());
    std::printf("content check: %zu error%s in %s\n", errors.size(), errors.size() == 1 ? "" : "s",
                Content::Root().c_str());
    return errors.empty() ? 0 : 1;
}

int App::RunGame(const Options& options) {
    Application::SetCommandLine(Application::CommandLine().empty() ? std::vector<std::string>{"volkaran"}
                                                                  : Application::CommandLine());
    RuntimePlatform platform = RuntimePlatform::Desktop;
    Application::ParsePlatform(options.platform, platform);
    Application::SetPlatform(platform);
    Application::SetOffline(options.offline);
    if (!options.dataDir.empty()) DataFolder::Set(options.dataDir);
    Random::InitState(options.seed ? *options.seed : static_cast<unsigned long long>(std::time(nullptr)));

    World world;
    world.SetRenderingEnabled(!options.headless);
    world.AddModule<HttpModule>();
    SceneManager::RegisterScenesIn(Content::ScenesRoot());

    const std::string first = options.scene.empty() ? kDefaultScene : options.scene;
    if (!SceneManager::LoadSceneNow(first)) {
        std::fprintf(stderr, "volkaran: no scene named '%s'\n", first.c_str());
        return 1;
    }
    long frames = 0;
    const long frameLimit = options.frames ? *options.frames : -1;
    const double secondsLimit = options.seconds ? *options.seconds : -1;
    while (!Application::QuitRequested()) {
        if (frameLimit >= 0 && frames >= frameLimit) break;
        if (secondsLimit >= 0 && frames * kHeadlessFrame >= secondsLimit - 1e-9) break;
        world.RunFrame(kHeadlessFrame);
        ++frames;
    }
    Preferences::Save();
    if (options.headless) std::printf("frames: %ld\n", frames);
    std::fflush(stdout);
    if (Application::RestartRequested()) {
        Preferences::Close();
        Application::ExecRestart();
    }
    return 0;
}

}  // namespace app
