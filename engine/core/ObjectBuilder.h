#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/ContentError.h"
#include "engine/core/Prefab.h"

namespace engine {

class GameObject;
class ObjectPlan;
class Transform;

// Builds object trees from content nodes: objects, transforms, components and their fields, then
// resolves object references by path, then (unless only checking) runs Awake/OnEnable. The nodes are
// read through their ObjectPlan, which a prefab keeps, so building the same prefab again is cheap.
class ObjectBuilder {
  public:
    explicit ObjectBuilder(ContentErrors& errors);
    ~ObjectBuilder();

    // Builds one tree under `parent` (nullptr: a root object of the current scene).
    GameObject* Build(const std::shared_ptr<const json_detail::SourceNode>& source, Transform* parent);
    // Builds every root object of a scene document ("objects": [...]).
    std::vector<GameObject*> BuildScene(const std::shared_ptr<const nlohmann::json>& document,
                                        const std::string& file);
    // The root object entries of a scene document; empty, with an error, when it has no "objects" list.
    // Each entry keeps its build plan, so a scene built from the same entries again is cheap.
    using SceneObjects = std::vector<std::shared_ptr<const json_detail::SourceNode>>;
    static SceneObjects ReadSceneObjects(const std::shared_ptr<const nlohmann::json>& document,
                                         const std::string& file, ContentErrors& errors);
    std::vector<GameObject*> BuildScene(const SceneObjects& objects);
    // When set, trees are built but not activated (content checking).
    void SetActivate(bool activate) { activate_ = activate; }

  private:
    // One object of the plan (and its children) under `parent`; `source` is what the object copies from.
    GameObject* BuildObject(const ObjectPlan& plan,
                            const std::shared_ptr<const json_detail::SourceNode>& source, Transform* parent,
                            int depth);
    void ApplyHead(const ObjectPlan& plan, GameObject& go);
    void AddComponents(const ObjectPlan& plan, GameObject& go);
    void ResolveReferences(const std::vector<GameObject*>& roots);
    void Finish(const std::vector<GameObject*>& roots);

    ContentErrors& errors_;
    bool activate_ = true;
    std::vector<std::unique_ptr<FieldContext>> contexts_;
    FieldContext fieldScratch_;  // every field is read through it (see FieldContext::ReadAt)
};

}  // namespace engine
