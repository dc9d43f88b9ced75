/*
 * Turns content nodes into live object trees in three passes. BuildObject creates the objects from
 * their cached plans, recursing through prefabs and children, and collects references that cannot
 * be resolved yet. Finish then resolves those references by path and finally activates the roots,
 * so activation starts with the whole tree built and its references handled. Content faults go to
 * the shared error list, and building continues with whatever can still be made.
 */
#include "engine/core/ObjectBuilder.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPlan.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {
using nlohmann::json;

namespace {
constexpr int kMaxDepth = 32;  // guards against a prefab that includes itself

// Tries to turn a field's JSON into a value that later builds from the same plan can assign
// directly. The outcome is stored in the plan's step, so the attempt is made once per plan.
void DecodeOnce(const ObjectPlan::FieldStep& field) {
    // Read aside, quietly: a value with a fault is read again into the component in the ordinary way,
    // which reports the fault and leaves the field as that read leaves it.
    ContentErrors faults;
    faults.SetQuiet(true);
    FieldContext ctx(faults, field.error.where);
    std::shared_ptr<const void> value = field.reader->decode(*field.value, ctx);
    // A value that deferred a reference is not kept, because its target depends on the tree being
    // built.
    if (value && faults.empty() && ctx.deferred().empty())
        field.plainValue = std::move(value);
    else
        field.readEachTime = true;
}
}  // namespace

ObjectBuilder::ObjectBuilder(ContentErrors& errors) : errors_(errors), fieldScratch_(errors, "") {}
ObjectBuilder::~ObjectBuilder() = default;

// Records a path and the callback that will receive the object found there; ResolveReferences runs
// it later.
void FieldContext::Defer(std::string path, std::function<bool(GameObject*)> assign) {
    deferred_.emplace_back(std::move(path), std::move(assign));
}

GameObject* ObjectBuilder::Build(const std::shared_ptr<const json_detail::SourceNode>& source,
                                 Transform* parent) {
    if (!source || !source->node) return nullptr;
    std::shared_ptr<const ObjectPlan> plan = ObjectPlan::Of(*source);
    GameObject* root = BuildObject(*plan, source, parent, 0);
    // A failed root has already reported its error, so there is nothing to finish.
    if (root) Finish({root});
    return root;
}

std::vector<GameObject*> ObjectBuilder::BuildScene(const std::shared_ptr<const json>& document,
                                                   const std::string& file) {
    return BuildScene(ReadSceneObjects(document, file, errors_));
}

ObjectBuilder::SceneObjects ObjectBuilder::ReadSceneObjects(const std::shared_ptr<const json>& document,
                                                            const std::string& file, ContentErrors& errors) {
    SceneObjects entries;
    const json& doc = *document;
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        errors.Add(file, "a scene needs an \"objects\" list");
        return entries;
    }
    const json& objects = doc["objects"];
    for (size_t i = 0; i < objects.size(); ++i) {
        auto source = std::make_shared<json_detail::SourceNode>();
        // Each entry shares the document, which keeps the node pointer below valid for as long as
        // the entry lives.
        source->document = document;
        source->node = &objects[i];
        source->file = file;
        source->pointer = "/objects/" + std::to_string(i);
        entries.push_back(std::move(source));
    }
    return entries;
}

std::vector<GameObject*> ObjectBuilder::BuildScene(const SceneObjects& objects) {
    std::vector<GameObject*> roots;
    for (const auto& source : objects) {
        std::shared_ptr<const ObjectPlan> plan = ObjectPlan::Of(*source);
        if (GameObject* go = BuildObject(*plan, source, nullptr, 0)) roots.push_back(go);
    }
    // Runs once after all roots are built, so an object in the first root can refer to one in the
    // last.
    Finish(roots);
    return roots;
}

void ObjectBuilder::Finish(const std::vector<GameObject*>& roots) {
    // References come before activation, so that callbacks run at activation find their fields
    // filled in.
    ResolveReferences(roots);
    // Emptied even when activation is off, so the next build does not resolve these references
    // again.
    contexts_.clear();
    if (!activate_) return;
    // Activating one root can mark a later one for destruction, hence the test inside the loop.
    for (GameObject* r : roots)
        if (r && !r->IsDestroying()) World::Current().Activate(*r);
}

// Creates one object with its components and children and returns it, or nullptr after reporting
// why it could not. An entry that names a prefab first builds that prefab's tree and then applies
// its own settings, components and children on top.
GameObject* ObjectBuilder::BuildObject(const ObjectPlan& plan,
                                       const std::shared_ptr<const json_detail::SourceNode>& source,
                                       Transform* parent, int depth) {
    if (plan.fatal) {
        errors_.Add(plan.fatal->where, plan.fatal->message);
        return nullptr;
    }
    // Depth grows both with children and with prefab inclusion. The outermost object has depth 0,
    // so depth 32 is still built and 33 is refused.
    if (depth > kMaxDepth) {
        errors_.Add(plan.where, "objects nested too deep (a prefab that includes itself?)");
        return nullptr;
    }
    if (plan.prefabError) {
        errors_.Add(plan.prefabError->where, plan.prefabError->message);
        return nullptr;
    }
    GameObject* go = nullptr;
    if (plan.prefab) {
        // Looked up at each build, as content may be reloaded between builds.
        Prefab inner = Resources::Load(*plan.prefab);
        if (!inner) {
            errors_.Add(plan.where + "/prefab", "no prefab at '" + *plan.prefab + "'");
            return nullptr;
        }
        std::shared_ptr<const ObjectPlan> innerPlan = ObjectPlan::Of(*inner.source());
        // The inner tree is attached to the same parent, as this entry and the prefab's root
        // become one object.
        go = BuildObject(*innerPlan, inner.source(), parent, depth + 1);
        if (!go) return nullptr;
    } else {
        go = World::Current().CreateObject("GameObject", false);
        go->source_ = source;
        if (parent) {
            // Both directions of the link are written here and must agree; Touch follows because
            // the parent affects the transform.
            go->transform()->parent_ = parent;
            parent->children_.push_back(go->transform());
            go->transform()->Touch();
            // A child belongs to its parent's scene, even if another scene is current.
            go->sceneId_ = parent->gameObject()->sceneId();
        }
    }
    // For a prefab this runs after the inner entry's own head, so values given here win.
    ApplyHead(plan, *go);
    AddComponents(plan, *go);
    if (plan.childrenError) errors_.Add(plan.childrenError->where, plan.childrenError->message);
    // A child that fails has reported its error and is left out, while its siblings are still
    // built.
    for (const ObjectPlan& child : plan.children)
        BuildObject(child, child.source, go->transform(), depth + 1);
    return go;
}

// Writes only the values the plan holds. A key missing from the entry keeps the default or, on a
// prefab, the value the prefab set: an entry with only a name leaves tag and layer alone.
void ObjectBuilder::ApplyHead(const ObjectPlan& plan, GameObject& go) {
    for (const ObjectPlan::Error& e : plan.headErrors) errors_.Add(e.where, e.message);
    if (plan.name) go.SetName(*plan.name);
    if (plan.tag) go.SetTag(*plan.tag);
    if (plan.layer) go.SetLayer(*plan.layer);
    // Sets the flag directly instead of calling SetActive, as activation waits for Finish.
    if (plan.active) go.activeSelf_ = *plan.active;
    if (!plan.hasTransform) return;
    Transform& t = *go.transform();
    if (plan.position) t.localPosition_ = *plan.position;
    if (plan.rotation) t.localRotation_ = *plan.rotation;
    if (plan.scale) t.localScale_ = *plan.scale;
    // The local values were written directly, so the transform has to be told of the change.
    t.Touch();
}

// Adds each component and fills its fields in plan order. A step with an error adds no component,
// but a bad field only reports its fault and the component stays.
void ObjectBuilder::AddComponents(const ObjectPlan& plan, GameObject& go) {
    for (const ObjectPlan::ComponentStep& step : plan.components) {
        if (step.error) {
            errors_.Add(step.error->where, step.error->message);
            continue;
        }
        Component* c = step.type->add(go);
        // Kept for the references the fields defer, which are resolved once the whole tree exists.
        FieldContext* references = nullptr;
        for (const ObjectPlan::FieldStep& field : step.fields) {
            switch (field.kind) {
                case ObjectPlan::FieldStep::Kind::Enabled:
                    c->enabled_ = field.enabled;
                    break;
                case ObjectPlan::FieldStep::Kind::Error:
                    errors_.Add(field.error.where, field.error.message);
                    break;
                case ObjectPlan::FieldStep::Kind::Set: {
                    // The first build tries the decode; later ones go straight to the stored value
                    // or to the ordinary read.
                    if (field.reader->decode && !field.readEachTime && !field.plainValue) DecodeOnce(field);
                    if (field.plainValue) {
                        field.reader->assign(*c, field.plainValue.get());
                        break;
                    }
                    FieldContext& fieldCtx = fieldScratch_;
                    fieldCtx.ReadAt(field.error.where);
                    field.reader->read(*c, *field.value, fieldCtx);
                    if (fieldCtx.deferred().empty()) break;
                    // Most fields defer nothing, so a lasting context is made at the first
                    // reference and shared by the component's other fields.
                    if (!references) {
                        contexts_.push_back(std::make_unique<FieldContext>(errors_, step.where, &go));
                        references = contexts_.back().get();
                    }
                    // Moved out of the scratch context, which the next field will use.
                    for (auto& d : fieldCtx.deferred()) references->deferred().push_back(std::move(d));
                    break;
                }
            }
        }
    }
}

void ObjectBuilder::ResolveReferences(const std::vector<GameObject*>& roots) {
    // Paths are relative to the roots of this build: "Canvas/Panel" looks for a root named
    // "Canvas", then for "Panel" below it. An empty path or "." means the owner, and a leading
    // slash searches the World. If several roots share the name, the search goes on until one
    // holds the rest of the path.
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
            // A missing target or a refused assignment is reported, and the remaining references
            // are still tried.
            if (!target) {
                ctx->Error("broken reference: no object at '" + path + "'");
            } else if (!assign(target)) {
                ctx->Error("broken reference: '" + path + "' lacks the component the field needs");
            }
        }
    }
}

}  // namespace engine
