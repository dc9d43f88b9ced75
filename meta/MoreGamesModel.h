#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The more-games list "games.txt" on the studio's server.
struct MoreGamesModel {
    // 1 = show the panel's games.
    int aktif = 0;
    // Address of the picture of the more-games icon.
    std::string icon;
    // Number of games listed.
    int games = 0;
    // Picture address of each game.
    std::vector<std::string> url;
    // Store package id of each game.
    std::vector<std::string> link;

    // Nothing when the text is not such a JSON record (a member of the wrong type included).
    static std::optional<MoreGamesModel> Parse(std::string_view text);
    // The games that can be shown: `games`, but never more than either list holds.
    int ListedGames() const;
};
