#include "engine/core/ObjectBuilder.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {
using nlohmann::json;

namespace {
constexpr int kMaxDepth = 32;  // guards against a prefab that includes itself

bool ReadVec3(const json& j, Vector3& out, float defaultZ) {
    if (j.is_number()) {
        float v = j.get<float>();
        out = {v, v, v};
        return true;
    }
    if (!j.is_array() || j.size() < 2 || j.size() > 3) return false;
    for (auto& v : j)
        if (!v.is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : defaultZ};
    return true;
}
}  // namespace

ObjectBuilder::ObjectBuilder(ContentErrors& errors) : errors_(errors) {}
ObjectBuilder::~ObjectBuilder() = default;

void FieldContext::Defer(std::string path, std::function<bool(GameObject*)> assign) {
    deferred_.emplace_back(std::move(path), std::move(assign));
}

GameObject* ObjectBuilder::Build(const std::shared_ptr<const json_detail::SourceNode>& source, Transform* parent) {
    if (!source || !source->node) return nullptr;
    GameObject* root = BuildNode(*source->node, source->file, source->pointer, source->document, parent, 0);
    if (root) Finish({root});
    return root;
}

std::vector<GameObject*> ObjectBuilder::BuildScene(const std::shared_ptr<const json>& document,
                                                   const std::string& file) {
    std::vector<GameObject*> roots;
    const json& doc = *document;
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        errors_.Add(file, "a scene needs an \"objects\" list");
        return roots;
    }
    const json& objects = doc["objects"];
    for (size_t i = 0; i < objects.size(); ++i)
        if (GameObject* go = BuildNode(objects[i], file, "/objects/" + std::to_string(i), document, nullptr, 0))
            roots.push_back(go);
    Finish(roots);
    return roots;
}

void ObjectBuilder::Finish(const std::vector<GameObject*>& roots) {
    ResolveReferences(roots);
    contexts_.clear();
    if (!activate_) return;
    for (GameObject* r : roots)
        if (r && !r->IsDestroying()) World::Current().Activate(*r);
}

GameObject* ObjectBuilder::BuildNode(const json& node, const std::string& file, const std::string& pointer,
                                     const std::shared_ptr<const json>& document, Transform* parent, int depth) {
    const std::string where = file + ": " + pointer;
    if (!node.is_object()) {
        errors_.Add(where, "an object entry must be a JSON object");
        return nullptr;
    }
    if (depth > kMaxDepth) {
        errors_.Add(where, "objects nested too deep (a prefab that includes itself?)");
        return nullptr;
    }
    GameObject* go = nullptr;
    if (auto it = node.find("prefab"); it != node.end()) {
        if (!it->is_string()) {
            errors_.Add(where + "/prefab", "expected a resource path");
            return nullptr;
        }
        Prefab inner = Resources::Load(it->get<std::string>());
        if (!inner) {
            errors_.Add(where + "/prefab", "no prefab at '" + it->get<std::string>() + "'");
            return nullptr;
        }
        const auto& src = inner.source();
        go = BuildNode(*src->node, src->file, src->pointer, src->document, parent, depth + 1);
        if (!go) return nullptr;
    } else {
        go = World::Current().CreateObject("GameObject", false);
        auto source = std::make_shared<json_detail::SourceNode>();
        source->document = document;
        source->node = &node;
        source->file = file;
        source->pointer = pointer;
        go->source_ = source;
        if (parent) {
            go->transform()->parent_ = parent;
            parent->children_.push_back(go->transform());
            go->sceneId_ = parent->gameObject()->sceneId();
        }
    }
    static const char* kKnown[] = {"name", "tag", "layer", "active", "transform", "components", "children", "prefab"};
    for (auto& [key, value] : node.items()) {
        bool known = false;
        for (const char* k : kKnown) known = known || key == k;
        if (!known) errors_.Add(where, "unknown key '" + key + "'");
    }
    if (auto it = node.find("name"); it != node.end()) {
        if (it->is_string()) go->SetName(it->get<std::string>());
        else errors_.Add(where + "/name", "expected a string");
    }
    if (auto it = node.find("tag"); it != node.end()) {
        if (it->is_string()) go->SetTag(it->get<std::string>());
        else errors_.Add(where + "/tag", "expected a string");
    }
    if (auto it = node.find("layer"); it != node.end()) {
        int layer = it->is_string() ? Layers::NameToLayer(it->get<std::string>())
                                    : (it->is_number_integer() ? it->get<int>() : -1);
        if (layer < 0 || layer > 31) errors_.Add(where + "/layer", "unknown layer " + it->dump());
        else go->SetLayer(layer);
    }
    if (auto it = node.find("active"); it != node.end()) {
        if (it->is_boolean()) go->activeSelf_ = it->get<bool>();
        else errors_.Add(where + "/active", "expected true or false");
    }
    if (auto it = node.find("transform"); it != node.end()) ReadTransform(*it, *go->transform(), where + "/transform");
    if (auto it = node.find("components"); it != node.end()) AddComponents(*it, *go, file, pointer + "/components");
    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) {
            errors_.Add(where + "/children", "expected a list");
        } else {
            for (size_t i = 0; i < it->size(); ++i)
                BuildNode((*it)[i], file, pointer + "/children/" + std::to_string(i), document, go->transform(),
                          depth + 1);
        }
    }
    return go;
}

void ObjectBuilder::ReadTransform(const json& j, Transform& t, const std::string& where) {
    if (!j.is_object()) {
        errors_.Add(where, "expected an object");
        return;
    }
    for (auto& [key, value] : j.items()) {
        Vector3 v;
        if (key == "position") {
            if (ReadVec3(value, v, 0)) t.localPosition_ = v;
            else errors_.Add(where + "/position", "expected [x, y] or [x, y, z]");
        } else if (key == "scale") {
            if (ReadVec3(value, v, 1)) t.localScale_ = v;
            else errors_.Add(where + "/scale", "expected a number, [x, y] or [x, y, z]");
        } else if (key == "rotation") {
            if (value.is_number()) t.localRotation_ = Quaternion::Euler(0, 0, value.get<float>());
            else if (ReadVec3(value, v, 0)) t.localRotation_ = Quaternion::Euler(v);
            else errors_.Add(where + "/rotation", "expected degrees about z or [x, y, z]");
        } else {
            errors_.Add(where, "unknown transform key '" + key + "'");
        }
    }
}

void ObjectBuilder::AddComponents(const json& list, GameObject& go, const std::string& file,
                                  const std::string& pointer) {
    if (!list.is_array()) {
        errors_.Add(file + ": " + pointer, "expected a list of components");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = pointer + "/" + std::to_string(i);
        const std::string where = file + ": " + at;
        const json& entry = list[i];
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            errors_.Add(where, "a component needs a \"type\"");
            continue;
        }
        const std::string type = entry["type"].get<std::string>();
        const ComponentRegistry::TypeInfo* info = ComponentRegistry::Find(type);
        if (!info) {
            errors_.Add(where + "/type", "unknown component type '" + type + "'");
            continue;
        }
        Component* c = info->add(go);
        auto ctx = std::make_unique<FieldContext>(errors_, where, &go);
        for (auto& [key, value] : entry.items()) {
            if (key == "type") continue;
            if (key == "enabled") {
                if (value.is_boolean()) c->enabled_ = value.get<bool>();
                else errors_.Add(where + "/enabled", "expected true or false");
                continue;
            }
            auto f = info->fields.find(key);
            if (f == info->fields.end()) {
                errors_.Add(where + "/" + key, "unknown field '" + key + "' for component '" + type + "'");
                continue;
            }
            FieldContext fieldCtx(errors_, where + "/" + key);
            f->second(*c, value, fieldCtx);
            for (auto& d : fieldCtx.deferred()) ctx->deferred().push_back({d.first, d.second});
        }
        contexts_.push_back(std::move(ctx));
    }
}

void ObjectBuilder::ResolveReferences(const std::vector<GameObject*>& roots) {
    auto findFrom = [&](const std::string& path, GameObject* self) -> GameObject* {
        if (path.empty() || path == ".") return self;
        if (path.front() == '/') return World::Current().Find(path);
        size_t slash = path.find('/');
        std::string head = path.substr(0, slash);
        std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
        for (GameObject* r : roots) {
            if (!r || r->name() != head) continue;
            if (rest.empty()) return r;
            if (Transform* t = r->transform()->Find(rest)) return t->gameObject();
        }
        // A single-root tree (a prefab) also resolves paths from inside its root.
        if (roots.size() == 1 && roots[0])
            if (Transform* t = roots[0]->transform()->Find(path)) return t->gameObject();
        return nullptr;
    };
    for (auto& ctx : contexts_) {
        auto& list = ctx->deferred();
        if (list.empty()) continue;
        GameObject* self = ctx->owner();
        for (auto& [path, assign] : list) {
            GameObject* target = findFrom(path, self);
            if (!target) {
                ctx->Error("broken reference: no object at '" + path + "'");
            } else if (!assign(target)) {
                ctx->Error("broken reference: '" + path + "' lacks the component the field needs");
            }
        }
    }
}

}  // namespace engine
