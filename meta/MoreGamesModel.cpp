/*
 * Turns the list's text into a MoreGamesModel, refusing the whole text when one known member has
 * the wrong type; absent members keep their defaults and unknown ones are ignored.
 */
#include "meta/MoreGamesModel.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/JsonNumber.h"

namespace {

bool ReadStrings(const nlohmann::json& object, const char* name, std::vector<std::string>& out) {
    auto it = object.find(name);
    if (it == object.end()) return true;
    if (!it->is_array()) return false;
    for (const auto& item : *it) {
        if (!item.is_string()) return false;
        out.push_back(item.get<std::string>());
    }
    return true;
}

}  // namespace

std::optional<MoreGamesModel> MoreGamesModel::Parse(std::string_view text) {
    // The last argument turns off exceptions, so malformed text comes back as a discarded value.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    MoreGamesModel model;
    for (auto [name, field] : {std::pair{"aktif", &model.aktif}, std::pair{"games", &model.games}}) {
        auto it = json.find(name);
        if (it == json.end()) continue;
        // A number written as 3.0 is not an integer here and makes Parse fail.
        const std::optional<int> value =
            it->is_number_integer() ? engine::JsonNumber::Read<int>(*it) : std::nullopt;
        if (!value) return std::nullopt;
        *field = *value;
    }
    if (auto it = json.find("icon"); it != json.end()) {
        if (!it->is_string()) return std::nullopt;
        model.icon = it->get<std::string>();
    }
    if (!ReadStrings(json, "url", model.url) || !ReadStrings(json, "link", model.link)) return std::nullopt;
    return model;
}

int MoreGamesModel::ListedGames() const {
    // The outer max turns a negative count into 0: games = -2 lists nothing.
    return std::max(0, std::min({games, static_cast<int>(url.size()), static_cast<int>(link.size())}));
}
