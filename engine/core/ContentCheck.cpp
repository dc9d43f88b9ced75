/*
 * Switches the content root to the folder under test, reads its JSON files and gathers what goes
 * wrong into one error list, then puts the old root back. Resource files go to the validators
 * whose prefix matches their path; unmatched ones that look like object trees are built, as scenes
 * are, in a temporary World. Registration fills two static maps that a run reads, so checks must
 * be registered before it.
 */
#include "engine/core/ContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/core/Content.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

namespace engine {
namespace fs = std::filesystem;
namespace {
// Built on first call, so registering during static initialization works too.
std::map<std::string, ContentCheck::Validator>& Validators() {
    static std::map<std::string, ContentCheck::Validator> v;
    return v;
}

std::map<std::string, ContentCheck::WholeCheck>& WholeChecks() {
    static std::map<std::string, ContentCheck::WholeCheck> checks;
    return checks;
}

bool LooksLikeObjectTree(const nlohmann::json& j) {
    return j.is_object() && (j.contains("components") || j.contains("children") || j.contains("prefab"));
}

std::vector<fs::path> JsonFilesUnder(const fs::path& dir) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return files;
    for (auto& e : fs::recursive_directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    // Directory iteration has no fixed order; sorting keeps the error list the same from run to
    // run.
    std::sort(files.begin(), files.end());
    return files;
}
}  // namespace

void ContentCheck::RegisterValidator(std::string prefix, Validator validator) {
    // A second validator for the same prefix replaces the first.
    Validators()[std::move(prefix)] = std::move(validator);
}

void ContentCheck::RegisterWholeCheck(std::string name, WholeCheck check) {
    WholeChecks()[std::move(name)] = std::move(check);
}

ContentErrors ContentCheck::Run(const std::string& root) {
    ContentErrors errors;
    errors.SetQuiet(true);
    // A copy, because Root() returns a reference to the very string SetRoot overwrites.
    std::string previousRoot = Content::Root();
    Content::SetRoot(root);
    {
        World scratch;  // built objects never touch the running game
        scratch.SetRenderingEnabled(false);
        const fs::path resources = fs::path(root) / "resources";
        for (const fs::path& file : JsonFilesUnder(resources)) {
            auto json = Content::ReadJsonChecked(file.string(), errors);
            if (!json) continue;
            // Forward slashes on every platform, so "fairygui/main.json" matches the prefix
            // "fairygui/".
            std::string rel = fs::relative(file, resources).generic_string();
            bool validated = false;
            // No break: with overlapping prefixes, each matching validator runs.
            for (auto& [prefix, validator] : Validators())
                if (rel.rfind(prefix, 0) == 0) {
                    validator(file.string(), *json, errors);
                    validated = true;
                }
            if (validated || !LooksLikeObjectTree(*json)) continue;
            auto source = std::make_shared<json_detail::SourceNode>();
            source->document = std::make_shared<const nlohmann::json>(std::move(*json));
            // Points into the document the node itself holds, so the document must be set first.
            source->node = source->document.get();
            source->file = file.string();
            ObjectBuilder builder(errors);
            builder.SetActivate(false);
            builder.Build(source, nullptr);
        }
        for (const fs::path& file : JsonFilesUnder(fs::path(root) / "scenes")) {
            auto json = Content::ReadJsonChecked(file.string(), errors);
            if (!json) continue;
            ObjectBuilder builder(errors);
            builder.SetActivate(false);
            builder.BuildScene(std::make_shared<const nlohmann::json>(std::move(*json)), file.string());
        }
        // Configuration is only parsed, which finds unreadable files, bad syntax and repeated
        // keys.
        for (const fs::path& file : JsonFilesUnder(fs::path(root) / "config"))
            Content::ReadJsonChecked(file.string(), errors);
        for (auto& [name, check] : WholeChecks()) check(errors);
    }
    Content::SetRoot(previousRoot);
    return errors;
}

}  // namespace engine
