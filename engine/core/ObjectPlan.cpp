/*
 * Turns a content node into an ObjectPlan, checking its shape and looking up component types and
 * field readers ahead of building. Of returns the plan kept on the source node or has Make create
 * one; Read then fills in the head values, transform, components and children, calling itself for
 * each child. Faults do not throw here: they are stored as error entries beside the steps they
 * concern, and reading goes on wherever the rest still makes sense. Field values are only located,
 * so the plan depends on both the document and the component registry staying as they were.
 */
#include "engine/core/ObjectPlan.h"

#include "engine/core/JsonNumber.h"
#include "engine/core/Layers.h"

namespace engine {
using nlohmann::json;

namespace {
// Reads one number as the same value on all three axes, or a list of two or three numbers, where
// `defaultZ` fills a missing third: [2, 3] with a default of 1 gives (2, 3, 1). `out` is written
// only on success, since all elements are checked before the assignment.
bool ReadVec3(const json& j, Vector3& out, float defaultZ) {
    if (j.is_number()) {
        const std::optional<float> v = JsonNumber::Read<float>(j);
        if (v) out = {*v, *v, *v};
        return v.has_value();
    }
    if (!j.is_array() || j.size() < 2 || j.size() > 3) return false;
    for (auto& v : j)
        if (!JsonNumber::Fits<float>(v)) return false;
    out = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : defaultZ};
    return true;
}
}  // namespace

std::shared_ptr<const ObjectPlan> ObjectPlan::Of(const json_detail::SourceNode& source) {
    // A plan points at types and readers in the registry, so one made under another registry
    // version is replaced. Callers still holding the old plan keep it alive through their own
    // shared pointer.
    if (!source.plan || source.plan->registryVersion_ != ComponentRegistry::Version())
        source.plan = Make(source);
    return source.plan;
}

std::shared_ptr<const ObjectPlan> ObjectPlan::Make(const json_detail::SourceNode& source) {
    auto plan = std::make_shared<ObjectPlan>();
    plan->Read(*source.node, source.file, source.pointer, source.document);
    return plan;
}

void ObjectPlan::Read(const json& node, const std::string& file, const std::string& pointer,
                      const std::shared_ptr<const json>& document) {
    registryVersion_ = ComponentRegistry::Version();
    where = file + ": " + pointer;
    if (!node.is_object()) {
        fatal = Error{where, "an object entry must be a JSON object"};
        return;
    }
    // Read ahead of the other keys because a bad path ends the reading: such a node reports this
    // fault alone, without its unknown keys or bad head values.
    if (auto it = node.find("prefab"); it != node.end()) {
        if (!it->is_string()) {
            prefabError = Error{where + "/prefab", "expected a resource path"};
            return;
        }
        prefab = it->get<std::string>();
    }
    static const char* kKnown[] = {"name",      "tag",        "layer",    "active",
                                   "transform", "components", "children", "prefab"};
    for (auto& [key, value] : node.items()) {
        bool known = false;
        for (const char* k : kKnown) known = known || key == k;
        if (!known) headErrors.push_back({where, "unknown key '" + key + "'"});
    }
    if (auto it = node.find("name"); it != node.end()) {
        if (it->is_string())
            name = it->get<std::string>();
        else
            headErrors.push_back({where + "/name", "expected a string"});
    }
    if (auto it = node.find("tag"); it != node.end()) {
        if (it->is_string())
            tag = it->get<std::string>();
        else
            headErrors.push_back({where + "/tag", "expected a string"});
    }
    if (auto it = node.find("layer"); it != node.end()) {
        // Unknown names, fractions, other JSON types and integers too large for an int all end up
        // as -1, so the one range check below reports them. A number from 0 to 31 is accepted even
        // if no layer name belongs to it: 3 passes, 32 does not.
        int value = it->is_string()
                        ? Layers::NameToLayer(it->get<std::string>())
                        : (it->is_number_integer() ? JsonNumber::Read<int>(*it).value_or(-1) : -1);
        if (value < 0 || value > 31)
            headErrors.push_back({where + "/layer", "unknown layer " + it->dump()});
        else
            layer = value;
    }
    if (auto it = node.find("active"); it != node.end()) {
        if (it->is_boolean())
            active = it->get<bool>();
        else
            headErrors.push_back({where + "/active", "expected true or false"});
    }
    if (auto it = node.find("transform"); it != node.end()) ReadTransform(*it, where + "/transform");
    if (auto it = node.find("components"); it != node.end())
        ReadComponents(*it, file, pointer + "/components");
    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) {
            childrenError = Error{where + "/children", "expected a list"};
        } else {
            // Sized once up front, so each child plan is filled in place and an empty list simply
            // leaves no children.
            children.resize(it->size());
            for (size_t i = 0; i < it->size(); ++i) {
                auto child = std::make_shared<json_detail::SourceNode>();
                // Sharing the document keeps the raw `node` pointer valid even if the child's
                // source outlives the parent's.
                child->document = document;
                child->node = &(*it)[i];
                child->file = file;
                child->pointer = pointer + "/children/" + std::to_string(i);
                // Must come before the move on the next line, which empties `child`. The child's
                // source gets no plan of its own here; Of makes one if it is ever asked for that
                // source.
                children[i].Read(*child->node, file, child->pointer, document);
                children[i].source = std::move(child);
            }
        }
    }
}

void ObjectPlan::ReadTransform(const json& j, const std::string& at) {
    // Set before the type check, so a malformed transform still counts as present.
    hasTransform = true;
    if (!j.is_object()) {
        headErrors.push_back({at, "expected an object"});
        return;
    }
    for (auto& [key, value] : j.items()) {
        Vector3 v;
        if (key == "position") {
            if (ReadVec3(value, v, 0))
                position = v;
            else
                headErrors.push_back({at + "/position", "expected [x, y] or [x, y, z]"});
        } else if (key == "scale") {
            if (ReadVec3(value, v, 1))
                scale = v;
            else
                headErrors.push_back({at + "/scale", "expected a number, [x, y] or [x, y, z]"});
        } else if (key == "rotation") {
            // A lone number has to be tried first: ReadVec3 would also accept it, but would turn
            // 90 into 90 degrees about all three axes instead of z alone.
            if (value.is_number() && JsonNumber::Fits<float>(value))
                rotation = Quaternion::Euler(0, 0, value.get<float>());
            else if (ReadVec3(value, v, 0))
                rotation = Quaternion::Euler(v);
            else
                headErrors.push_back({at + "/rotation", "expected degrees about z or [x, y, z]"});
        } else {
            headErrors.push_back({at, "unknown transform key '" + key + "'"});
        }
    }
}

void ObjectPlan::ReadComponents(const json& list, const std::string& file, const std::string& pointer) {
    if (!list.is_array()) {
        // The fault travels as a single step with no type, so it takes its place among the
        // component steps rather than the head errors.
        ComponentStep step;
        step.error = Error{file + ": " + pointer, "expected a list of components"};
        components.push_back(std::move(step));
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        ComponentStep step;
        step.where = file + ": " + pointer + "/" + std::to_string(i);
        const json& entry = list[i];
        // The order of the tests matters: indexing a const JSON object with a key it lacks is
        // undefined, so `contains` must pass first.
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            step.error = Error{step.where, "a component needs a \"type\""};
            components.push_back(std::move(step));
            continue;
        }
        const std::string type = entry["type"].get<std::string>();
        step.type = ComponentRegistry::Find(type);
        if (!step.type) {
            step.error = Error{step.where + "/type", "unknown component type '" + type + "'"};
            components.push_back(std::move(step));
            continue;
        }
        // nlohmann::json keeps its keys sorted, so the steps follow key order and not the order
        // written in the file.
        for (auto& [key, value] : entry.items()) {
            if (key == "type") continue;
            FieldStep field;
            // Handled before the field lookup, so a component field registered under the name
            // "enabled" would not be reached from content.
            if (key == "enabled") {
                if (value.is_boolean()) {
                    field.kind = FieldStep::Kind::Enabled;
                    field.enabled = value.get<bool>();
                } else {
                    field.kind = FieldStep::Kind::Error;
                    field.error = {step.where + "/enabled", "expected true or false"};
                }
            } else if (auto f = step.type->fields.find(key); f == step.type->fields.end()) {
                field.kind = FieldStep::Kind::Error;
                field.error = {step.where + "/" + key,
                               "unknown field '" + key + "' for component '" + type + "'"};
            } else {
                // Both pointers are borrowed, the reader from the registry and the value from the
                // document. `value` refers to the element itself and not to a loop copy, so its
                // address outlasts the loop.
                field.reader = &f->second;
                field.value = &value;
                // The place is worked out now, while the key is at hand, so that a value that
                // fails to read during a build can be reported without further string work.
                field.error.where = step.where + "/" + key;
            }
            step.fields.push_back(std::move(field));
        }
        // Only presence is tested, so a required key with a bad value is not reported as missing.
        // These faults follow those of the keys present and leave `step.error` unset, so the
        // component's other fields stay in the plan.
        for (const std::string& name : step.type->required) {
            if (entry.contains(name)) continue;
            FieldStep missing;
            missing.kind = FieldStep::Kind::Error;
            missing.error = {step.where, "component '" + type + "' needs a value for '" + name + "'"};
            step.fields.push_back(std::move(missing));
        }
        components.push_back(std::move(step));
    }
}

}  // namespace engine
