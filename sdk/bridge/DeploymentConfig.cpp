/*
 * Reads the deployment settings file on first use and hands out its top-level objects by name. One
 * process-wide state holds the path, the parsed document and the names already reported, and the
 * public calls take its mutex. Changing the file or reloading only drops the cache; the next
 * Section call does the reading.
 */
#include "sdk/bridge/DeploymentConfig.h"

#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "engine/core/Content.h"
#include "engine/core/Log.h"

namespace sdk::bridge {
namespace {

struct State {
    std::mutex mutex;
    std::string file;
    std::optional<nlohmann::ordered_json> document;
    std::set<std::string, std::less<>> reportedMissing;
};

State& Shared() {
    static State state;
    return state;
}

const nlohmann::ordered_json& EmptyObject() {
    static const nlohmann::ordered_json empty = nlohmann::ordered_json::object();
    return empty;
}

std::string PathOf(const State& state) {
    return state.file.empty() ? engine::Content::ConfigRoot() + "/deployment.json" : state.file;
}

nlohmann::ordered_json Load(const std::string& path) {
    std::optional<std::string> text = engine::Content::ReadFile(path);
    if (!text) {
        engine::Log::Error("DeploymentConfig: cannot read " + path + "; using empty deployment settings");
        return nlohmann::ordered_json::object();
    }
    // With exceptions off, broken text parses to a discarded value, which is no object either, so
    // one check covers it and a valid document such as [1].
    nlohmann::ordered_json document = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (!document.is_object()) {
        engine::Log::Error("DeploymentConfig: " + path +
                           " is not a JSON object; using empty deployment settings");
        return nlohmann::ordered_json::object();
    }
    return document;
}

}  // namespace

void DeploymentConfig::SetFile(std::string path) {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    state.file = std::move(path);
    state.document.reset();
    state.reportedMissing.clear();
}

std::string DeploymentConfig::File() {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    return PathOf(state);
}

// The reference may point into the cached document, so it holds only until SetFile or Reload drops
// that document.
const nlohmann::ordered_json& DeploymentConfig::Section(std::string_view name) {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    // A failed load is cached too, as an empty object, so the file is not tried again until
    // SetFile or Reload.
    if (!state.document) state.document = Load(PathOf(state));
    auto it = state.document->find(name);
    if (it != state.document->end() && it->is_object()) return *it;
    // The insert succeeds once per name, so a section asked for repeatedly logs one error. An
    // empty document logs nothing here.
    if (state.reportedMissing.insert(std::string(name)).second && !state.document->empty())
        engine::Log::Error("DeploymentConfig: " + PathOf(state) + " has no object \"" + std::string(name) +
                           "\"");
    return EmptyObject();
}

void DeploymentConfig::Reload() {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    state.document.reset();
    state.reportedMissing.clear();
}

}  // namespace sdk::bridge
