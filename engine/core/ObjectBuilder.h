#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/ContentError.h"
#include "engine/core/Prefab.h"

namespace engine {

class ComponentRegistry;
class FieldContext;
class GameObject;
class Transform;

// Builds object trees from content nodes: objects, transforms, components and their fields, then
// resolves object references by path, then (unless only checking) runs Awake/OnEnable.
class ObjectBuilder {
public:
    explicit ObjectBuilder(ContentErrors& errors);
    ~ObjectBuilder();

    // Builds one tree under `parent` (nullptr: a root object of the current scene).
    GameObject* Build(const std::shared_ptr<const json_detail::SourceNode>& source, Transform* parent);
    // Builds every root object of a scene document ("objects": [...]).
    std::vector<GameObject*> BuildScene(const std::shared_ptr<const nlohmann::json>& document,
                                        const std::string& file);
    // When set, trees are built but not activated (content checking).
    void SetActivate(bool activate) { activate_ = activate; }

private:
    struct Pending;
    GameObject* BuildNode(const nlohmann::json& node, const std::string& file, const std::string& pointer,
                          const std::shared_ptr<const nlohmann::json>& document, Transform* parent, int depth);
    void ReadTransform(const nlohmann::json& node, Transform& t, const std::string& where);
    void AddComponents(const nlohmann::json& list, GameObject& go, const std::string& file,
                       const std::string& pointer);
    void ResolveReferences(const std::vector<GameObject*>& roots);
    void Finish(const std::vector<GameObject*>& roots);

    ContentErrors& errors_;
    bool activate_ = true;
    std::vector<std::unique_ptr<FieldContext>> contexts_;
};

}  // namespace engine
