/*
 * Turns resource paths into prefabs or text, and prefabs into objects in the world. Prefab loads
 * share one cache keyed by path, which is filled only after a file has been read and parsed, while
 * text is read from disk at each call. The Instantiate overloads hand a prefab's or an object's
 * content source to an ObjectBuilder; those that set a pose build the object inactive, place it,
 * then activate it.
 */
#include "engine/core/Resources.h"

#include <filesystem>
#include <map>

#include "engine/core/Content.h"
#include "engine/core/ContentCaches.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {
namespace {
std::map<std::string, Prefab, std::less<>>& Cache() {
    static std::map<std::string, Prefab, std::less<>> cache;
    // A static initialiser runs once, so the clearing callback is handed over a single time
    // however often Cache() is called.
    static const bool owned = (ContentCaches::Own([] { Cache().clear(); }), true);
    (void)owned;
    return cache;
}

bool SafeResourcePath(std::string_view path) {
    // Two dots are refused anywhere, even inside a name: "katlar/kat3" passes, "/katlar" and
    // "a..b" do not.
    return !path.empty() && path.front() != '/' && path.find("..") == std::string_view::npos;
}

Prefab LoadPrefab(std::string_view path, bool quietWhenMissing) {
    auto& cache = Cache();
    // Only paths that passed the check below are ever stored, so a hit can skip it. Failures are
    // not stored, so a file added later is found by the next call.
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    if (!SafeResourcePath(path)) {
        Log::Error("Resources.Load: refused resource path '" + std::string(path) + "'");
        return {};
    }
    const std::string file = Content::ResourcesRoot() + "/" + std::string(path) + ".json";
    // With an error code, a failed file query answers false instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        if (!quietWhenMissing) Log::Error("Resources.Load: no resource at '" + std::string(path) + "'");
        return {};
    }
    ContentErrors errors;
    auto json = Content::ReadJson(file, errors);
    if (!json) return {};
    auto doc = std::make_shared<const nlohmann::json>(std::move(*json));
    auto source = std::make_shared<json_detail::SourceNode>();
    source->document = doc;
    // A plain pointer into the document; the shared pointer set above keeps what it points at
    // alive.
    source->node = doc.get();
    source->file = file;
    source->pointer = "";
    Prefab prefab(source);
    // Set before the cache takes its copy, so later hits carry the path too.
    prefab.SetPath(std::string(path));
    cache.emplace(std::string(path), prefab);
    return prefab;
}
}  // namespace

Prefab Resources::Load(std::string_view path) {
    return LoadPrefab(path, false);
}

bool Resources::Exists(std::string_view path) {
    // Parses and caches the prefab, so a Load that follows costs no second read; a file that does
    // not parse counts as absent.
    return LoadPrefab(path, true).valid();
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    if (!SafeResourcePath(path)) {
        Log::Error("Resources.Load: refused resource path '" + std::string(path) + "'");
        return std::nullopt;
    }
    const std::string base = Content::ResourcesRoot() + "/" + std::string(path);
    // The order decides which file wins: .json comes before .txt. A file that cannot be read falls
    // through to the next.
    for (const char* ext : {"", ".json", ".txt"}) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(base + ext, ec))
            if (auto text = Content::ReadFile(base + ext)) return text;
    }
    Log::Error("Resources.Load: no text resource at '" + std::string(path) + "'");
    return std::nullopt;
}

void Resources::ClearCache() {
    Cache().clear();
}

// --- Instantiate lives here, next to what it builds from ---

GameObject* Object::Instantiate(const Prefab& prefab) {
    return Instantiate(prefab, nullptr);
}

GameObject* Object::Instantiate(const Prefab& prefab, Transform* parent) {
    if (!prefab) {
        Log::Error("Instantiate: the prefab is empty");
        return nullptr;
    }
    ContentErrors errors;
    ObjectBuilder builder(errors);
    return builder.Build(prefab.source(), parent);
}

GameObject* Object::Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
    if (!prefab) {
        Log::Error("Instantiate: the prefab is empty");
        return nullptr;
    }
    ContentErrors errors;
    ObjectBuilder builder(errors);
    // Activation waits until the pose is set, so it does not run with the pose from the content.
    builder.SetActivate(false);
    GameObject* go = builder.Build(prefab.source(), parent);
    if (!go) return nullptr;
    go->transform()->SetPosition(position);
    go->transform()->SetRotation(rotation);
    World::Current().Activate(*go);
    return go;
}

// Rebuilds from the content the original came from, so beyond the name and local pose set below,
// changes made to the original since it was built are not carried over.
GameObject* Object::Instantiate(GameObject* original, Transform* parent) {
    if (!original || !original->source()) {
        Log::Error("Instantiate: only objects built from content can be copied");
        return nullptr;
    }
    ContentErrors errors;
    ObjectBuilder builder(errors);
    builder.SetActivate(false);
    GameObject* go = builder.Build(original->source(), parent);
    if (!go) return nullptr;
    go->SetName(original->name() + "(Clone)");
    // Local values: under a different parent the copy may stand elsewhere in the world.
    go->transform()->SetLocalPosition(original->transform()->localPosition());
    go->transform()->SetLocalRotation(original->transform()->localRotation());
    go->transform()->SetLocalScale(original->transform()->localScale());
    World::Current().Activate(*go);
    return go;
}

}  // namespace engine
