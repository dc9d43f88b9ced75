#include "app/App.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string_view>

#include "account/session/UserLoginObj.h"
#include "app/Modules.h"
#include "engine/core/Content.h"
#include "engine/core/ContentCheck.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PhaseTimer.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/ScriptRunner.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/AdNetworkModule.h"
#include "engine/platform/Application.h"
#include "engine/platform/CommandModes.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "engine/platform/HttpModule.h"
#include "engine/platform/LibraryLoadAhead.h"
#include "engine/platform/Localization.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/Preferences.h"
#include "engine/render/FrameBench.h"
#include "engine/render/FramePacer.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SdlBackend.h"
#include "engine/render/Window.h"
#include "framework/assets/AssetObjectGroup.h"
#include "meta/LevelOlusturemKodu.h"
#include "sdk/bridge/DeploymentConfig.h"
#include "sdk/host/HostAdvertCheck.h"
#include "sdk/host/HostBinding.h"

namespace app {
using namespace engine;

namespace {
constexpr double kHeadlessFrame = 1.0 / 60.0;
const char* kDefaultScene = "start";

// "the data folder ... own with --data-dir" as a sentence of its own: capitalised, with a full stop.
std::string AsSentence(std::string text) {
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text + ".";
}
}  // namespace

int App::Main(const std::vector<std::string>& args) {
    const int status = RunMode(args);
    // Saves sync only the preference store's log; closing folds the log into the store's file, so after
    // the game has ended that one file holds every value.
    Preferences::Close();
    return status;
}

int App::RunMode(const std::vector<std::string>& args) {
    startup_ = PhaseTimer();
    RegisterCommandModes();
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
    // The first scene's file is parsed on a worker while the components register and the window opens.
    if (!options.checkContent && !options.generateLevels && (!options.scene.empty() || options.extra.empty()))
        SceneManager::ReadAhead(Content::ScenesRoot() + "/" +
                                (options.scene.empty() ? std::string(kDefaultScene) : options.scene) +
                                ".json");
    RegisterAllComponents();
    startup_.Mark("options and component registry");
    if (options.checkContent) return CheckContent();
    if (options.generateLevels) return GenerateLevels(options);
    if (auto status = CommandModes::Run(options.ModeArgs(), [&](World& w) { AddEngineModules(w, options); }))
        return *status;
    return RunGame(options);
}

// Lists every error found, then the localization summary and the total. The status is 1 if there
// is at least one error, so a build script can rely on it.
int App::CheckContent() {
    ContentErrors errors = ContentCheck::Run(Content::Root());
    for (const auto& e : errors.entries()) std::printf("%s: %s\n", e.where.c_str(), e.message.c_str());
    std::printf("%s\n", Localization::Summary().c_str());
    std::printf("content check: %zu error%s in %s\n", errors.size(), errors.size() == 1 ? "" : "s",
                Content::Root().c_str());
    return errors.empty() ? 0 : 1;
}

// No frame is run: the generator's text is read straight after AddComponent, so it must be
// complete by then.
int App::GenerateLevels(const Options& options) {
    // The seed is optional, so an explicit 0 counts as a given seed; only a missing one falls back
    // to the clock. The same seed can therefore repeat a run.
    Random::InitState(options.seed ? *options.seed : static_cast<unsigned long long>(std::time(nullptr)));
    World world;
    GameObject* holder = GameObject::Create("LevelOlusturemKodu");
    auto* generator = holder->AddComponent<LevelOlusturemKodu>();
    std::fwrite(generator->text.data(), 1, generator->text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    return 0;
}

int App::RunGame(const Options& options) {
    Application::SetCommandLine(Application::CommandLine().empty() ? std::vector<std::string>{"volkaran"}
                                                                   : Application::CommandLine());
    RuntimePlatform platform = RuntimePlatform::Desktop;
    Application::ParsePlatform(options.platform, platform);
    Application::SetPlatform(platform);
    Application::SetOffline(options.offline);
    AdNetwork::settings().available = !options.noAds;
    // Without a window a shown advert plays out at once; with one it shows its overlay.
    AdNetwork::settings().instant = options.headless;
    if (!options.dataDir.empty()) DataFolder::Set(options.dataDir);
    // Before anything reads or writes the folder: a second game on it would write its older saves over
    // this one's.
    std::string lockError;
    if (!DataFolder::Lock(lockError)) {
        std::fprintf(stderr, "volkaran: %s\n", lockError.c_str());
        // Started from a desktop menu, the game has no terminal to show that line: the window it would have
        // opened says why instead.
        if (!options.headless) MessageBox::ShowError("Volkaran cannot start", AsSentence(lockError));
        return 1;
    }
    Random::InitState(options.seed ? *options.seed : static_cast<unsigned long long>(std::time(nullptr)));
    if (!options.lang.empty() && !Localization::SetLanguage(options.lang))
        std::fprintf(stderr, "volkaran: unknown language '%s'; the stored language %s is kept\n",
                     options.lang.c_str(), Localization::CurrentLanguage().c_str());

    // The window outlives the World, so the renderer's textures go before the renderer.
    std::unique_ptr<Window> window;
    std::unique_ptr<LibraryLoadAhead> fontLibrary;
    if (!options.headless) {
        Window::Settings settings;
        settings.width = options.windowWidth;
        settings.height = options.windowHeight;
        settings.vsync = options.bench.empty();  // benchmarks measure frames, not the display
        std::string error;
        window = Window::Open(settings, error);
        if (!window) {
            std::fprintf(
                stderr,
                "volkaran: %s. Run with --headless to play without a window, or start it on a virtual "
                "display: xvfb-run -a volkaran ...\n",
                error.c_str());
            return 3;
        }
        startup_.Mark("window and renderer");
        // The first frame measures and draws text: SDL2_ttf (engine/render/FontOnDemand.cpp) and the font
        // libraries it needs load while the scene is built. Not sooner: the window's own loading of the
        // GL driver would wait for it.
        fontLibrary = std::make_unique<LibraryLoadAhead>(std::vector<std::string>{"libSDL2_ttf-2.0.so.0"});
    }

    World world;
    world.SetRenderingEnabled(!options.headless);
    world.AddModule<HttpModule>();
    world.AddModule<AdNetworkModule>();
    AddEngineModules(world, options);
    if (!options.configFile.empty()) sdk::bridge::DeploymentConfig::SetFile(options.configFile);
    for (const std::string& folder : options.assets) AssetObjectGroup::Shared().LoadFolder(folder);
    const bool hostBridge =
        options.bridge == "host" && sdk::host::HostBinding::Install(options.hostClasspath);
    if (hostBridge) {
        GameObject* check = GameObject::Create("HostAdvertCheck");
        check->AddComponent<sdk::host::HostAdvertCheck>();
        Object::DontDestroyOnLoad(check);
    }
    // The publisher start-up object: SDK start-up, the main-thread queue, the framework timer, and the
    // automatic login of the remembered user in its first frame. It lives across scenes.
    GameObject* startup = GameObject::Create("UserLoginObj");
    startup->AddComponent<UserLogin::UserLoginObj>();
    Object::DontDestroyOnLoad(startup);
    // VOLKARAN_SHAPES=tessellated draws every shape as triangles instead of from the shape atlas.
    const char* shapes = std::getenv("VOLKARAN_SHAPES");
    const bool shapeAtlas = !(shapes && std::string_view(shapes) == "tessellated");
    RenderModule* render = world.AddModule<RenderModule>(
        window ? std::unique_ptr<RenderBackend>(std::make_unique<SdlBackend>(window->renderer(), shapeAtlas))
               : std::make_unique<NullBackend>());
    SceneManager::RegisterScenesIn(Content::ScenesRoot());
    startup_.Mark("world, modules and start-up object");

    ScriptRunner* script = nullptr;
    if (!options.script.empty()) {
        script = StartScript(options.script);
        if (!script) return 2;
    }

    std::string first = options.scene;
    if (first.empty()) first = CommandModes::PrepareWindowed(options.ModeArgs());
    if (first.empty()) first = kDefaultScene;
    if (!SceneManager::LoadSceneNow(first)) {
        std::fprintf(stderr, "volkaran: no scene named '%s'\n", first.c_str());
        return 1;
    }
    if (fontLibrary) fontLibrary->Wait();
    startup_.Mark("first scene");
    if (options.bench == "startup") return RunStartupBench(world, window.get(), render);
    if (!options.bench.empty()) return RunBench(options, world, window.get(), render);

    long frames = 0;
    // Engine seconds: the unscaled clock the World advanced, which counts a stalled frame as at most
    // Time::maximumDeltaTime(), as a script's times do; the wall time of a slow frame would end the run
    // before the script it plays has reached its last action.
    const double clockAtStart = Time::unscaledTimeAsDouble();
    double seconds = 0;
    const long frameLimit = options.frames ? *options.frames : -1;
    const double secondsLimit = options.seconds ? *options.seconds : -1;
    std::unique_ptr<FramePacer> pacer;
    if (window) pacer = std::make_unique<FramePacer>(window->vsync(), window->refreshRate());
    // A host SDK runs on real time; with one, a headless run waits out each frame as a device would,
    // so the host's callbacks meet the frames they would meet on a phone.
    else if (hostBridge)
        pacer = std::make_unique<FramePacer>(false, 60);
    while (!Application::QuitRequested()) {
        if (frameLimit >= 0 && frames >= frameLimit) break;
        if (secondsLimit >= 0 && seconds >= secondsLimit - 1e-9) break;
        double dt = kHeadlessFrame;
        if (window) {
            dt = pacer->NextFrame();
            window->PollEvents();
            if (Application::QuitRequested()) break;
        } else if (pacer) {
            pacer->NextFrame();
        }
        world.RunFrame(dt);
        seconds = Time::unscaledTimeAsDouble() - clockAtStart;
        ++frames;
    }
    int status = 0;
    if (!options.screenshot.empty()) {
        if (!window) {
            std::fprintf(stderr, "volkaran: --screenshot needs a window (run without --headless)\n");
            status = 1;
        } else if (!render->CaptureScreenshot(options.screenshot)) {
            status = 1;
        }
    }
    if (script) {
        std::printf("%s\n", script->Summary().c_str());
        if (script->failures() > 0 || !script->finished()) status = 1;
        if (!script->finished()) std::fprintf(stderr, "volkaran: the run ended before the script did\n");
    }
    if (options.headless) std::printf("frames: %ld\n", frames);
    std::fflush(stdout);
    if (Application::RestartRequested()) {
        Preferences::Close();  // the new process opens the store again
        Application::ExecRestart();
    }
    return status;
}

// Reads and parses the whole file before creating the object, so an unusable script leaves nothing
// behind in the World.
ScriptRunner* App::StartScript(const std::string& file) {
    auto text = Files::ReadAll(file);
    if (!text) {
        std::fprintf(stderr, "volkaran: cannot read the script %s\n", file.c_str());
        return nullptr;
    }
    std::string error;
    auto actions = ScriptRunner::Parse(*text, file, error);
    if (!actions) {
        std::fprintf(stderr, "volkaran: %s\n", error.c_str());
        return nullptr;
    }
    GameObject* holder = GameObject::Create("[Script]");
    Object::DontDestroyOnLoad(holder);
    auto* runner = holder->AddComponent<ScriptRunner>();
    runner->file = file;
    runner->actions = std::move(*actions);
    return runner;
}

int App::RunStartupBench(World& world, Window* window, RenderModule* render) {
    if (window) window->PollEvents();
    world.RunFrame(kHeadlessFrame);
    startup_.Mark(window ? "first frame, drawn and shown" : "first frame");
    for (const PhaseTimer::Phase& phase : startup_.phases())
        std::printf("startup phase: %-36s %7.1f ms\n", phase.name.c_str(), phase.ms);
    if (window) {
        // Where the first frame's drawing went, to tell the scene's own work from the renderer's.
        const RenderModule::Split& split = render->lastSplit();
        std::printf(
            "startup: first frame's drawing: draw list %.1f ms, draw calls %.1f ms, present %.1f ms\n",
            split.collectMs, split.drawMs, split.endMs);
    }
    std::printf("startup: %.0f ms to first frame (%s, from the start of main)\n", startup_.TotalMs(),
                window ? "windowed" : "headless");
    return 0;
}

int App::RunBench(const Options& options, World& world, Window* window, RenderModule* render) {
    if (options.bench != "frame") {
        std::fprintf(stderr, "volkaran: unknown benchmark '%s' (known: frame, startup, battle)\n",
                     options.bench.c_str());
        return 2;
    }
    int frames = options.frames && *options.frames > 0 ? static_cast<int>(*options.frames) : 600;
    FrameBench::Load load;
    if (options.benchSprites) load.sprites = static_cast<int>(*options.benchSprites);
    if (options.benchTexts) load.texts = static_cast<int>(*options.benchTexts);
    FrameBench::Result result = FrameBench::Run(world, window, frames, load);
    FrameBench::Print(result, window, render);
    return 0;
}

}  // namespace app
