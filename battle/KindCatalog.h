#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/ProjectileKind.h"
#include "engine/core/ContentError.h"

// The weapon and projectile kinds the content defines: the one list that registers their component types
// and that the content check holds the prefabs to. Each prefab in a kind folder defines one kind with its
// first component, whose type is the kind's name and whose "side" ("player" or "enemy") is the tower it
// belongs to. A new kind is a new prefab file; a kind may be defined by several prefabs that agree.
class KindCatalog {
  public:
    enum class Family { Weapon, Projectile };

    // One prefab of a kind folder and the kind it defines.
    struct Definition {
        std::string resource;  // "silahlar/silah3"
        std::string file;
        std::string component;
        Family family = Family::Weapon;
        Side side = Side::Player;
    };

    // Reads every prefab of the kind folders under the current content root.
    static KindCatalog Read();
    KindCatalog(const KindCatalog&) = delete;  // kinds() points into definitions()
    KindCatalog& operator=(const KindCatalog&) = delete;
    KindCatalog(KindCatalog&&) = default;
    KindCatalog& operator=(KindCatalog&&) = default;

    // One definition of each kind, in folder and file order.
    const std::vector<const Definition*>& kinds() const { return kinds_; }
    const std::vector<Definition>& definitions() const { return definitions_; }
    // The definition of the prefab at `resource`; nothing when it is not a prefab of a kind folder.
    const Definition* DefinedBy(std::string_view resource) const;
    // A folder prefab that names no kind, sits in the other side's folder, or gives a kind another
    // side or family than its first definition. Values left out or unreadable are the registry's errors.
    const engine::ContentErrors& problems() const { return problems_; }

    // "player" or "enemy"; nothing for anything else.
    static std::optional<Side> ParseSide(const nlohmann::json& value);
    static const char* SideName(Side side);
    static const char* FamilyName(Family family);

  private:
    KindCatalog() = default;
    struct Folder {
        const char* path;
        Family family;
        Side side;
    };
    static const Folder kFolders[];

    void ReadFolder(const Folder& folder, const std::string& resourcesRoot);
    void Add(const Folder& folder, std::string resource, std::string file,
             const std::optional<std::string>& type, const std::optional<nlohmann::json>& side);
    void Index();

    std::vector<Definition> definitions_;
    std::vector<const Definition*> kinds_;
    engine::ContentErrors problems_;
};
