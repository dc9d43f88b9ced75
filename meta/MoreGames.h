#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "meta/MoreGamesModel.h"

namespace engine {
class GameObject;
class HttpOperation;
class Image;
class Text;
}  // namespace engine

// The more-games panel: "games.txt" and the pictures it names are downloaded from the studio's server
// (deployment setting "studio" / "base_url"), one button per listed game opens its store page.
class MoreGames : public engine::Component {
  public:
    static constexpr const char* kListFile = "games.txt";
    static constexpr const char* kGamePrefab = "Game";
    static constexpr const char* kStoreAddress = "market://details?id=";
    // The largest games list and picture downloaded; anything larger is no list or picture of ours.
    static constexpr size_t kListMaxBytes = 1024 * 1024;
    static constexpr size_t kPictureMaxBytes = 4 * 1024 * 1024;

    engine::Ref<engine::GameObject> PanelGames;
    engine::Ref<engine::Image> GamesIcon;
    engine::Ref<engine::GameObject> GameEklenmeAlani;
    // The panel's hint; it says so for a while when a store page cannot be opened here.
    engine::Ref<engine::Text> ipucuText;
    static constexpr float kIpucuSaniye = 3;

    void Start() override;
    void OnDestroy() override;

    void OpenGames();
    void CloseGames();
    void GoToGame(std::string message);

    // The studio's server (deployment setting "studio" / "base_url"), ending with "/"; empty when not
    // configured. It serves the games list and the super-bonus offer file.
    static std::string StudioAddress();
    // The list's address: the studio's address and "games.txt"; empty when not configured.
    static std::string ListAddress();
    // Handles the downloaded list text: records the time in "games", then (when active) the icon and one
    // button per game, each picture downloading into its target.
    void ProcessList(const std::string& text);
    // Letters, digits and underscores in two or more segments joined by dots ("com.studio.game").
    static bool IsPackageId(std::string_view id);
    // The buttons added so far.
    std::vector<engine::GameObject*> GameButtons() const;

  private:
    void DownloadPicture(const std::string& address, engine::Ref<engine::Image> target);
    void ShowPicture(const std::string& address, const std::string& bytes,
                     const engine::Ref<engine::Image>& target);
    // Narrows the button area to the buttons of its first row, so that fewer games than columns stand
    // in the middle of the panel.
    void CentreButtons(int count);
    int ipucuGosterim_ = 0;

    std::vector<std::shared_ptr<engine::HttpOperation>> requests_;
    std::vector<std::string> pictures_;
};
