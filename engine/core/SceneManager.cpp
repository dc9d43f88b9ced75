#include "engine/core/SceneManager.h"

#include <filesystem>
#include <future>
#include <map>
#include <optional>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/World.h"

namespace engine {
namespace {
// The object entries of the scene file loaded last, with their build plans, kept while the file stays as
// it was: a scene loaded again (a new battle) is not read and planned again. Its document is held by the
// scene's own objects while the scene is open, so keeping it costs no memory then.
struct LoadedScene {
    std::string file;
    std::filesystem::file_time_type written;
    uintmax_t size = 0;
    ObjectBuilder::SceneObjects objects;
};

// A scene file read and parsed on a worker thread by ReadAhead, with what went wrong doing so.
struct ParsedScene {
    std::optional<nlohmann::json> document;
    ContentErrors errors;
};
struct ReadingAhead {
    std::string file;
    std::future<ParsedScene> parsed;
};

struct State {
    std::map<std::string, std::string, std::less<>> scenes;
    LoadedScene last;
    std::string active;
    std::string pending;
    std::vector<std::shared_ptr<AsyncOperation>> loads;
    int loadCount = 0;
};
// Apart from the state, which is never destroyed: a read still running when the process ends is waited
// for as this goes, rather than left to run while the process takes itself down.
ReadingAhead& Ahead() {
    static ReadingAhead ahead;
    return ahead;
}

State& S() {
    // Never destroyed: freeing the last scene's document and plans as the process ends took longer
    // than the rest of a short run's exit, and the operating system takes the memory back at once.
    static State& s = *new State;
    return s;
}
constexpr float kProgressPerFrame = 0.3f;

// The parsed document of `file`: the one read ahead for it, or read now. A read ahead of another file
// is dropped.
std::optional<nlohmann::json> ReadOrTakeReadAhead(const std::string& file, ContentErrors& errors) {
    ReadingAhead& ahead = Ahead();
    if (ahead.parsed.valid()) {
        ParsedScene parsed = ahead.parsed.get();
        if (ahead.file == file) {
            for (const auto& e : parsed.errors.entries()) errors.Add(e.where, e.message);
            return std::move(parsed.document);
        }
    }
    return Content::ReadJson(file, errors);
}

// The root entries of the scene in `file`, read again only when the file changed since the last load.
const ObjectBuilder::SceneObjects& SceneObjectsOf(const std::string& file, ContentErrors& errors) {
    LoadedScene& last = S().last;
    std::error_code timeError, sizeError;
    auto written = std::filesystem::last_write_time(file, timeError);
    uintmax_t size = std::filesystem::file_size(file, sizeError);
    bool unchanged =
        !timeError && !sizeError && last.file == file && last.written == written && last.size == size;
    if (unchanged) return last.objects;
    last = {};
    auto json = ReadOrTakeReadAhead(file, errors);
    if (!json) return last.objects;  // an empty scene; the error is logged
    auto doc = std::make_shared<const nlohmann::json>(std::move(*json));
    last.objects = ObjectBuilder::ReadSceneObjects(doc, file, errors);
    if (!timeError && !sizeError && !last.objects.empty()) {  // a broken scene is reported at every load
        last.file = file;
        last.written = written;
        last.size = size;
    }
    return last.objects;
}
}  // namespace

void SceneManager::RegisterScenesIn(const std::string& folder) {
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json")
            RegisterScene(entry.path().stem().string(), entry.path().string());
    if (ec) Log::Error("SceneManager: cannot list scenes in '" + folder + "': " + ec.message());
}

void SceneManager::RegisterScene(std::string name, std::string file) {
    S().scenes[std::move(name)] = std::move(file);
}

bool SceneManager::HasScene(std::string_view name) {
    return S().scenes.count(name) > 0;
}

std::vector<std::string> SceneManager::SceneNames() {
    std::vector<std::string> names;
    for (auto& [n, f] : S().scenes) names.push_back(n);
    return names;
}

void SceneManager::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        Log::Error("LoadScene: no scene named '" + std::string(name) + "'; staying in '" + S().active + "'");
        return;
    }
    S().pending = std::string(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    op->scene_ = std::string(name);
    if (!HasScene(name)) {
        Log::Error("LoadSceneAsync: no scene named '" + std::string(name) + "'; staying in '" + S().active +
                   "'");
        return op;  // never completes, like a load that cannot start
    }
    S().loads.push_back(op);
    return op;
}

bool SceneManager::LoadSceneNow(std::string_view name) {
    auto it = S().scenes.find(name);
    if (it == S().scenes.end()) {
        Log::Error("LoadScene: no scene named '" + std::string(name) + "'");
        return false;
    }
    World& world = World::Current();
    world.UnloadScene();
    S().active = it->first;
    ++S().loadCount;
    ContentErrors errors;
    // A copy: building may load this scene's file again (a component that opens a scene at once).
    const ObjectBuilder::SceneObjects objects = SceneObjectsOf(it->second, errors);
    ObjectBuilder builder(errors);
    builder.BuildScene(objects);
    return true;
}

void SceneManager::ReadAhead(const std::string& file) {
    ReadingAhead& ahead = Ahead();
    if (ahead.parsed.valid()) ahead.parsed.wait();
    ahead.file = file;
    ahead.parsed = std::async(std::launch::async, [file] {
        ParsedScene parsed;
        parsed.errors.SetQuiet(true);  // reported by the load that takes it
        parsed.document = Content::ReadJson(file, parsed.errors);
        return parsed;
    });
}

const std::string& SceneManager::activeSceneName() {
    return S().active;
}
int SceneManager::sceneLoadCount() {
    return S().loadCount;
}

void SceneManager::ProcessPendingSwitch() {
    State& s = S();
    // Asynchronous loads advance one step a frame; the first that may activate wins.
    std::shared_ptr<AsyncOperation> activate;
    for (auto& op : s.loads) {
        if (op->progress_ < 0.9f)
            op->progress_ = std::min(0.9f, op->progress_ + kProgressPerFrame);
        else if (op->allowSceneActivation && !activate)
            activate = op;
    }
    if (activate) {
        std::erase(s.loads, activate);
        LoadSceneNow(activate->scene_);
        activate->progress_ = 1.0f;
        activate->done_ = true;
        if (activate->completed) activate->completed();
        s.pending.clear();
        return;
    }
    if (!s.pending.empty()) {
        std::string name;
        name.swap(s.pending);
        LoadSceneNow(name);
    }
}

void SceneManager::Reset() {
    State& s = S();
    s.pending.clear();
    s.loads.clear();
    s.active.clear();
    s.last = {};
    if (Ahead().parsed.valid()) Ahead().parsed.wait();
    Ahead() = {};
}

}  // namespace engine
