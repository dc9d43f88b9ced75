#include "battle/KindCatalog.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Content.h"

namespace fs = std::filesystem;

namespace {
// The first component entry of a prefab when it names a type: the kind's entry.
const nlohmann::json* FirstComponent(const nlohmann::json& document) {
    if (!document.is_object()) return nullptr;
    auto components = document.find("components");
    if (components == document.end() || !components->is_array() || components->empty()) return nullptr;
    const nlohmann::json& entry = components->front();
    auto type = entry.find("type");  // end() when the entry is no object
    return type != entry.end() && type->is_string() ? &entry : nullptr;
}
}  // namespace

// The folders the battle loads weapons and projectiles from, and the side each is for.
const KindCatalog::Folder KindCatalog::kFolders[] = {
    {"silahlar", Family::Weapon, Side::Player},
    {"dusman/silahlar", Family::Weapon, Side::Enemy},
    {"mermiler", Family::Projectile, Side::Player},
    {"dusman/mermiler", Family::Projectile, Side::Enemy},
};

KindCatalog KindCatalog::Read() {
    KindCatalog catalog;
    catalog.problems_.SetQuiet(true);
    const std::string resources = engine::Content::ResourcesRoot();
    for (const Folder& folder : kFolders) catalog.ReadFolder(folder, resources);
    catalog.Index();
    return catalog;
}

void KindCatalog::ReadFolder(const Folder& folder, const std::string& resourcesRoot) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(fs::path(resourcesRoot) / folder.path, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        // A file that does not parse is the content check's file error and the loader's at use.
        engine::ContentErrors unreadable;
        unreadable.SetQuiet(true);
        auto document = engine::Content::ReadJson(file.string(), unreadable);
        if (!document) continue;
        Add(folder, std::string(folder.path) + "/" + file.stem().string(), file.string(), *document);
    }
}

void KindCatalog::Add(const Folder& folder, std::string resource, std::string file,
                      const nlohmann::json& document) {
    const nlohmann::json* entry = FirstComponent(document);
    if (!entry) {
        problems_.Add(file + ": /components", std::string("a prefab of ") + folder.path + "/ names its " +
                                                  FamilyName(folder.family) +
                                                  " kind with its first component, and this one has none");
        return;
    }
    Definition definition;
    definition.resource = std::move(resource);
    definition.file = std::move(file);
    definition.component = entry->at("type").get<std::string>();
    definition.family = folder.family;
    definition.values = *entry;
    // Without a readable side the folder's stands in, so the battle still runs; the registry reports it.
    auto side = entry->find("side");
    definition.side = side == entry->end() ? folder.side : ParseSide(*side).value_or(folder.side);
    if (definition.side != folder.side)
        problems_.Add(definition.file + ": /components/0/side",
                      std::string("side \"") + SideName(definition.side) + "\" in " + folder.path +
                          "/, the folder of the " + SideName(folder.side) + " " + FamilyName(folder.family) +
                          "s");
    definitions_.push_back(std::move(definition));
}

void KindCatalog::Index() {
    for (const Definition& definition : definitions_) {
        auto first = std::find_if(kinds_.begin(), kinds_.end(), [&](const Definition* kind) {
            return kind->component == definition.component;
        });
        if (first == kinds_.end()) {
            kinds_.push_back(&definition);
            continue;
        }
        const Definition& kind = **first;
        if (kind.side != definition.side || kind.family != definition.family)
            problems_.Add(definition.file + ": /components/0",
                          "kind '" + definition.component + "' is the " + SideName(kind.side) + " " +
                              FamilyName(kind.family) + " of " + kind.resource + "; here it is the " +
                              SideName(definition.side) + " " + FamilyName(definition.family));
    }
}

const KindCatalog::Definition* KindCatalog::DefinedBy(std::string_view resource) const {
    for (const Definition& definition : definitions_)
        if (definition.resource == resource) return &definition;
    return nullptr;
}

std::optional<Side> KindCatalog::ParseSide(const nlohmann::json& value) {
    if (value == "player") return Side::Player;
    if (value == "enemy") return Side::Enemy;
    return std::nullopt;
}

const char* KindCatalog::SideName(Side side) {
    return side == Side::Player ? "player" : "enemy";
}

const char* KindCatalog::FamilyName(Family family) {
    return family == Family::Weapon ? "weapon" : "projectile";
}
