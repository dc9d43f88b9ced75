/*
 * Builds the table of weapon and projectile kinds from the prefab files of four folders. Read goes
 * through the folders, FirstEntryReader pulls the first component's type and side out of each
 * file's text, Add turns them into a definition, and Index makes the first definition of each
 * component name its kind. Mismatches do not stop the reading; they are collected in problems_.
 * Index has to come last, since kinds_ points into definitions_.
 */
#include "battle/KindCatalog.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Content.h"

namespace fs = std::filesystem;

namespace {

// Reads a prefab only as far as its first component entry and keeps that entry's "type" and "side": a
// kind is named near the top of its file, and start-up reads every kind file before the first frame.
class FirstEntryReader : public nlohmann::json_sax<nlohmann::json> {
  public:
    // Both stay empty when the entry lacks them. A type that is not a string counts as lacking,
    // while side keeps any scalar for ParseSide to judge.
    std::optional<std::string> type;
    std::optional<nlohmann::json> side;

    bool null() override { return Value(nullptr); }
    bool boolean(bool v) override { return Value(v); }
    bool number_integer(number_integer_t v) override { return Value(v); }
    bool number_unsigned(number_unsigned_t v) override { return Value(v); }
    bool number_float(number_float_t v, const string_t&) override { return Value(v); }
    bool string(string_t& v) override { return Value(v); }
    bool binary(binary_t&) override { return Value(nullptr); }
    bool key(string_t& k) override {
        // Only a key of the prefab object itself counts; a "components" key nested deeper does not
        // start the search in its list.
        if (depth_ == 1) componentsNext_ = k == "components";
        if (state_ == State::InFirst && depth_ == 3) key_ = k;
        return true;
    }
    bool start_object(std::size_t) override {
        if (state_ == State::InComponents && depth_ == 2) return Enter(State::InFirst);
        return Opening();
    }
    bool end_object() override {
        if (state_ == State::InFirst && depth_ == 3) return false;  // the first entry is read: stop
        --depth_;
        return true;
    }
    bool start_array(std::size_t) override {
        if (componentsNext_ && depth_ == 1) return Enter(State::InComponents);
        return Opening();
    }
    bool end_array() override {
        if (state_ == State::InComponents && depth_ == 2) return false;  // no entry at all
        --depth_;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

  private:
    enum class State { Seeking, InComponents, InFirst };

    // For {"components": [{"type": "X"}]} the outer brace goes through Opening to depth 1, the
    // bracket enters InComponents at depth 2, the inner brace enters InFirst at depth 3, and "X"
    // is stored there.
    bool Enter(State state) {
        componentsNext_ = false;
        state_ = state;
        ++depth_;
        return true;
    }
    // Anything else where the components list or its first entry should stand ends the search.
    bool Misplaced() const {
        // So "components": null and "components": [7] both stop the parser with type still empty.
        return (componentsNext_ && depth_ == 1) || (state_ == State::InComponents && depth_ == 2);
    }
    bool Opening() {
        if (Misplaced()) return false;
        if (depth_ == 1) componentsNext_ = false;
        ++depth_;
        return true;
    }
    bool Value(const nlohmann::json& v) {
        if (Misplaced()) return false;
        if (depth_ == 1) componentsNext_ = false;
        // The depth test keeps values inside a nested list or object from being taken for the
        // entry's own.
        if (state_ == State::InFirst && depth_ == 3) {
            if (key_ == "type" && v.is_string()) type = v.get<std::string>();
            if (key_ == "side") side = v;
        }
        return true;
    }

    State state_ = State::Seeking;
    int depth_ = 0;  // of the object or list being read: 1 the prefab, 2 its components, 3 an entry
    bool componentsNext_ = false;
    std::string key_;
};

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
    // With ec given, a folder that cannot be opened yields no entries instead of throwing.
    for (const auto& entry : fs::directory_iterator(fs::path(resourcesRoot) / folder.path, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory order is unspecified and Index lets the first definition of a name win, so sorting
    // keeps the winner the same on every run.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        // A file that cannot be read is the content check's file error and the loader's at use.
        auto text = engine::Content::ReadFile(file.string());
        if (!text) continue;
        FirstEntryReader entry;
        // The result is ignored because an early stop also returns false; what counts is whether
        // entry.type was filled.
        nlohmann::json::sax_parse(*text, &entry);
        // The file mermiler/a.json gets the resource "mermiler/a", the form DefinedBy compares
        // with.
        Add(folder, std::string(folder.path) + "/" + file.stem().string(), file.string(), entry.type,
            entry.side);
    }
}

void KindCatalog::Add(const Folder& folder, std::string resource, std::string file,
                      const std::optional<std::string>& type, const std::optional<nlohmann::json>& side) {
    // Without a type no definition is made, so DefinedBy returns nullptr for this file.
    if (!type) {
        problems_.Add(file + ": /components", std::string("a prefab of ") + folder.path + "/ names its " +
                                                  FamilyName(folder.family) +
                                                  " kind with its first component, and this one has none");
        return;
    }
    Definition definition;
    definition.resource = std::move(resource);
    definition.file = std::move(file);
    definition.component = *type;
    definition.family = folder.family;
    // Without a readable side the folder's stands in, so the battle still runs; the registry reports it.
    definition.side = side ? ParseSide(*side).value_or(folder.side) : folder.side;
    // Only a readable side that contradicts the folder gets here, and the definition keeps the
    // file's side.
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
        // Definitions come in kFolders order, so a name found in both silahlar and dusman/silahlar
        // becomes the kind of the silahlar file, and the later one is only compared with it.
        if (first == kinds_.end()) {
            kinds_.push_back(&definition);
            continue;
        }
        const Definition& kind = **first;
        // Several prefabs may share one component as long as side and family agree.
        if (kind.side != definition.side || kind.family != definition.family)
            problems_.Add(definition.file + ": /components/0",
                          "kind '" + definition.component + "' is the " + SideName(kind.side) + " " +
                              FamilyName(kind.family) + " of " + kind.resource + "; here it is the " +
                              SideName(definition.side) + " " + FamilyName(definition.family));
    }
}

// Matches the whole folder path and stem exactly. The pointer is into definitions_, so it must not
// outlive the catalog.
const KindCatalog::Definition* KindCatalog::DefinedBy(std::string_view resource) const {
    for (const Definition& definition : definitions_)
        if (definition.resource == resource) return &definition;
    return nullptr;
}

// Comparing json of another type with a string gives false, not an error, so null, 3 and "Player"
// all end in nullopt.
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
