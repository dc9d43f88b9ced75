#pragma once
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Prefab.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

// A content object node read once into the steps of building it: component types and field setters
// looked up, field values and error places located, children in order. ObjectBuilder builds from plans,
// so instantiating a prefab again does no key lookups, no string work and no JSON walk.
//
// A plan holds pointers into its document, which the source it was made from keeps alive. Faults found
// in the node are kept as error lines and reported at each build in the order a walk of the JSON meets
// them; only the field values are read at build time (each object gets its own values and references).
class ObjectPlan {
  public:
    struct Error {
        std::string where;
        std::string message;
    };
    // One key of a component entry, in key order.
    struct FieldStep {
        enum class Kind { Enabled, Set, Error };
        Kind kind = Kind::Set;
        bool enabled = true;                                     // Enabled
        const ComponentRegistry::FieldReader* reader = nullptr;  // Set: reads `value` into the component
        const nlohmann::json* value = nullptr;
        Error error;  // Set: `where` is the place of the value; Error: the fault
        // Set, plain fields: the value as read at the first build, copied in by later builds; or, when it
        // did not read cleanly, a mark that each build reads it again (and reports its fault).
        mutable std::shared_ptr<const void> plainValue;
        mutable bool readEachTime = false;
    };
    struct ComponentStep {
        std::optional<Error> error;  // the entry adds nothing (no type, unknown type, not a list)
        const ComponentRegistry::TypeInfo* type = nullptr;
        std::string where;
        std::vector<FieldStep> fields;
    };

    // The plan of a source node, made at its first use and kept with the source (made again when the
    // component registry changed since).
    static std::shared_ptr<const ObjectPlan> Of(const json_detail::SourceNode& source);
    // A new plan, not kept.
    static std::shared_ptr<const ObjectPlan> Make(const json_detail::SourceNode& source);

    std::string where;                  // "file: /pointer", the start of the node's error lines
    std::optional<Error> fatal;         // the node is not an object: nothing is built from it
    std::optional<std::string> prefab;  // the node overrides the prefab at this resource path
    std::optional<Error> prefabError;   // the prefab path is not a string: nothing is built
    // Children: the node each object built from it copies from (the root uses its builder's source).
    std::shared_ptr<const json_detail::SourceNode> source;

    std::vector<Error> headErrors;  // unknown keys, bad name, tag, layer, active or transform
    std::optional<std::string> name;
    std::optional<std::string> tag;
    std::optional<int> layer;
    std::optional<bool> active;
    std::optional<Vector3> position;
    std::optional<Quaternion> rotation;
    std::optional<Vector3> scale;
    bool hasTransform = false;

    std::vector<ComponentStep> components;
    std::optional<Error> childrenError;
    std::vector<ObjectPlan> children;

  private:
    void Read(const nlohmann::json& node, const std::string& file, const std::string& pointer,
              const std::shared_ptr<const nlohmann::json>& document);
    void ReadTransform(const nlohmann::json& j, const std::string& at);
    void ReadComponents(const nlohmann::json& list, const std::string& file, const std::string& pointer);

    uint64_t registryVersion_ = 0;
};

}  // namespace engine
