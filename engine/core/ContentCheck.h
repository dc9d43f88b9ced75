#pragma once
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/ContentError.h"

namespace engine {

// Loads every file under a content folder and collects every error in one run (--check-content).
class ContentCheck {
  public:
    // A checker for the files of one resource folder ("fairygui/"), registered by the module that reads them.
    using Validator =
        std::function<void(const std::string& file, const nlohmann::json& document, ContentErrors&)>;
    static void RegisterValidator(std::string resourcePrefix, Validator validator);
    // A check of how files relate across the content (the kinds the prefabs define against their uses),
    // run once per check after the files, with the checked folder as the content root. Registering a
    // name again replaces its check.
    using WholeCheck = std::function<void(ContentErrors&)>;
    static void RegisterWholeCheck(std::string name, WholeCheck check);

    // Checks scenes, prefabs, text resources and configuration; answers the errors found.
    static ContentErrors Run(const std::string& contentRoot);
};

}  // namespace engine
