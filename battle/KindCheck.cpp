/*
 * Checks the weapon and projectile prefabs against one another, after copying over the problems
 * the catalog found while reading them. Run walks the definitions and loads the first component
 * entry of each prefab. A weapon's entry goes through the projectile and muzzle flash checks, a
 * projectile's through the hit effect and lobbed checks. Findings are added to the caller's error
 * list, and a finding does not stop the walk.
 */
#include "battle/KindCheck.h"

#include <string>

#include "battle/KindCatalog.h"
#include "engine/core/Resources.h"

namespace {

// The kind's component entry in its prefab; an empty object when the prefab has none readable (the file
// check and the registry report those).
nlohmann::json KindEntry(const KindCatalog::Definition& definition) {
    // The entry is returned by value because `document` points into data reached through this
    // local prefab.
    engine::Prefab prefab = engine::Resources::Load(definition.resource);
    const nlohmann::json* document = prefab ? prefab.source()->node : nullptr;
    if (!document || !document->is_object() || !document->contains("components"))
        return nlohmann::json::object();
    // at() throws on a missing key and components[0] needs an element, so the tests around this
    // line must come before the access.
    const nlohmann::json& components = document->at("components");
    if (!components.is_array() || components.empty() || !components[0].is_object())
        return nlohmann::json::object();
    return components[0];
}

// Field `name` of an entry as text; "" when it is missing or no text (the registry reports those).
std::string TextField(const nlohmann::json& entry, const char* name) {
    auto value = entry.find(name);
    return value != entry.end() && value->is_string() ? value->get<std::string>() : "";
}

void CheckResource(const KindCatalog::Definition& definition, const nlohmann::json& entry, const char* field,
                   engine::ContentErrors& errors) {
    // An empty or missing field counts as "no effect wanted" and passes; only a name that leads
    // nowhere is an error.
    const std::string resource = TextField(entry, field);
    if (!resource.empty() && !engine::Resources::Exists(resource))
        errors.Add(definition.file + ": /components/0/" + field, "no prefab '" + resource + "'");
}

void CheckProjectile(const KindCatalog& catalog, const KindCatalog::Definition& weapon,
                     const nlohmann::json& entry, engine::ContentErrors& errors) {
    const std::string resource = TextField(entry, "projectile");
    if (resource.empty()) return;
    const std::string where = weapon.file + ": /components/0/projectile";
    // DefinedBy gives null for a path outside the kind folders, so this lookup also catches a
    // missing prefab and no separate Exists test is needed.
    const KindCatalog::Definition* shot = catalog.DefinedBy(resource);
    if (!shot || shot->family != KindCatalog::Family::Projectile)
        errors.Add(where, "'" + resource + "' is no projectile prefab (mermiler/ or dusman/mermiler/)");
    else if (shot->side != weapon.side)
        errors.Add(where, "'" + resource + "' is a projectile of the " + KindCatalog::SideName(shot->side) +
                              " side; the weapon is of the " + KindCatalog::SideName(weapon.side) + " side");
}

// Only lobbed shots fly for `spead` seconds; a straight one has no use for it, a lobbed one needs it.
void CheckLobbed(const KindCatalog::Definition& shot, const nlohmann::json& entry,
                 engine::ContentErrors& errors) {
    auto lobbed = entry.find("lobbed");
    // Only a JSON true counts as lobbed: the text "true" or the number 1 does not. For `spead`
    // just its presence is tested, not its value.
    if (lobbed != entry.end() && *lobbed == true && !entry.contains("spead"))
        errors.Add(shot.file + ": /components/0",
                   "component '" + shot.component + "' is lobbed and needs a value for 'spead'");
}

}  // namespace

void KindCheck::Run(engine::ContentErrors& errors) {
    const KindCatalog catalog = KindCatalog::Read();
    for (const auto& problem : catalog.problems().entries()) errors.Add(problem.where, problem.message);
    // Goes over definitions() rather than kinds(), since several prefabs may define one kind and
    // each has its own fields to check.
    for (const KindCatalog::Definition& definition : catalog.definitions()) {
        const nlohmann::json entry = KindEntry(definition);
        if (definition.family == KindCatalog::Family::Weapon) {
            CheckProjectile(catalog, definition, entry, errors);
            CheckResource(definition, entry, "muzzleFlash", errors);
        } else {
            CheckResource(definition, entry, "hitEffect", errors);
            CheckLobbed(definition, entry, errors);
        }
    }
}
