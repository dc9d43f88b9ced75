#include "engine/core/SceneManager.h"

#include <filesystem>
#include <map>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/World.h"

namespace engine {
namespace {
struct State {
    std::map<std::string, std::string, std::less<>> scenes;
    std::string active;
    std::string pending;
    std::vector<std::shared_ptr<AsyncOperation>> loads;
    int loadCount = 0;
};
State& S() {
    static State s;
    return s;
}
constexpr float kProgressPerFrame = 0.3f;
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
    auto json = Content::ReadJson(it->second, errors);
    if (!json) return true;  // an empty scene; the error is logged
    auto doc = std::make_shared<const nlohmann::json>(std::move(*json));
    ObjectBuilder builder(errors);
    builder.BuildScene(doc, it->second);
    return true;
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
}

}  // namespace engine
