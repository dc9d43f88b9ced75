#include "battle/KindCheck.h"

#include <string>

#include "battle/KindCatalog.h"
#include "engine/core/Resources.h"

namespace {

// The text of field `name` of the kind's entry in its prefab; "" when it is missing or no text (the
// registry reports those).
std::string TextField(const KindCatalog::Definition& definition, const char* name) {
    engine::Prefab prefab = engine::Resources::Load(definition.resource);
    const nlohmann::json* document = prefab ? prefab.source()->node : nullptr;
    if (!document || !document->is_object() || !document->contains("components")) return "";
    const nlohmann::json& components = document->at("components");
    if (!components.is_array() || components.empty() || !components[0].is_object()) return "";
    auto value = components[0].find(name);
    return value != components[0].end() && value->is_string() ? value->get<std::string>() : "";
}

void CheckResource(const KindCatalog::Definition& definition, const char* field,
                   engine::ContentErrors& errors) {
    const std::string resource = TextField(definition, field);
    if (!resource.empty() && !engine::Resources::Exists(resource))
        errors.Add(definition.file + ": /components/0/" + field, "no prefab '" + resource + "'");
}

void CheckProjectile(const KindCatalog& catalog, const KindCatalog::Definition& weapon,
                     engine::ContentErrors& errors) {
    const std::string resource = TextField(weapon, "projectile");
    if (resource.empty()) return;
    const std::string where = weapon.file + ": /components/0/projectile";
    const KindCatalog::Definition* shot = catalog.DefinedBy(resource);
    if (!shot || shot->family != KindCatalog::Family::Projectile)
        errors.Add(where, "'" + resource + "' is no projectile prefab (mermiler/ or dusman/mermiler/)");
    else if (shot->side != weapon.side)
        errors.Add(where, "'" + resource + "' is a projectile of the " + KindCatalog::SideName(shot->side) +
                              " side; the weapon is of the " + KindCatalog::SideName(weapon.side) + " side");
}

}  // namespace

void KindCheck::Run(engine::ContentErrors& errors) {
    const KindCatalog catalog = KindCatalog::Read();
    for (const auto& problem : catalog.problems().entries()) errors.Add(problem.where, problem.message);
    for (const KindCatalog::Definition& definition : catalog.definitions()) {
        if (definition.family == KindCatalog::Family::Weapon) {
            CheckProjectile(catalog, definition, errors);
            CheckResource(definition, "muzzleFlash", errors);
        } else {
            CheckResource(definition, "hitEffect", errors);
        }
    }
}
