/*
 * Fills the more-games panel from a downloaded list. Start requests the list, ProcessList parses
 * it and builds one button per game, and DownloadPicture and ShowPicture fetch, decode and place
 * each picture when its reply comes. The reply callbacks hold a Ref to the component and check it
 * first, because a reply may outlive the panel. requests_ and pictures_ collect what OnDestroy has
 * to abort or release. A click ends in GoToGame, which opens the store page or shows a temporary
 * hint.
 */
#include "meta/MoreGames.h"

#include <algorithm>
#include <ctime>
#include <regex>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/Http.h"
#include "engine/platform/Localization.h"
#include "engine/platform/NetworkMonitor.h"
#include "engine/platform/Preferences.h"
#include "engine/render/MemoryImages.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "meta/PrefKeys.h"
#include "sdk/bridge/DeploymentConfig.h"

using engine::GameObject;
using engine::Log;

namespace {

void Show(const engine::Ref<GameObject>& object, bool shown) {
    if (GameObject* go = object.get()) go->SetActive(shown);
}

// The local date and time as the platform writes it by default ("12/24/2026 18:05:09").
std::string LocalDateTimeText() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The text takes 19 characters and a terminator, so 32 bytes are enough.
    char text[32];
    std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &local);
    return text;
}

}  // namespace

std::string MoreGames::StudioAddress() {
    const auto& studio = sdk::bridge::DeploymentConfig::Section("studio");
    auto base = studio.find("base_url");
    // The order matters: the end test comes before the iterator is used, and the type test before
    // the value is read as a string. A value of another type counts as not configured.
    if (base == studio.end() || !base->is_string() || base->get<std::string>().empty()) return "";
    std::string address = base->get<std::string>();
    // ListAddress appends the file name directly, so a setting written with or without the final
    // slash has to give the same result.
    if (address.back() != '/') address += '/';
    return address;
}

std::string MoreGames::ListAddress() {
    const std::string studio = StudioAddress();
    // The empty case is passed on as empty; otherwise the result would be a bare "games.txt",
    // which Start would not recognise as unconfigured.
    return studio.empty() ? "" : studio + kListFile;
}

void MoreGames::Start() {
    const std::string address = ListAddress();
    if (address.empty()) {
        Log::Error(
            "MoreGames: the deployment settings have no studio address (\"studio\": {\"base_url\"}); no "
            "games");
        return;
    }
    // Nothing here tries again later: when the address is out of reach at Start, this instance
    // requests no list.
    if (!engine::NetworkMonitor::CanReach(address)) return;
    engine::Ref<MoreGames> self(this);
    // The handle is kept so that OnDestroy can abort the request; finished requests also stay in
    // the vector until then.
    requests_.push_back(
        engine::Http::Get(address, kListMaxBytes, [self](const engine::HttpResponse& response) {
            MoreGames* games = self.get();
            if (!games) return;
            if (!response.ok()) {
                Log::Info("ERROR: " + (response.error.empty() ? "status " + std::to_string(response.status)
                                                              : response.error));
                return;
            }
            games->ProcessList(response.body);
            Log::Info("basarili: " + engine::Http::Excerpt(response.body));
        }));
}

void MoreGames::OnDestroy() {
    for (auto& request : requests_)
        if (request && !request->isDone()) request->Abort();
    requests_.clear();
    for (const auto& name : pictures_) engine::MemoryImages::Release(name);
    pictures_.clear();
}

void MoreGames::ProcessList(const std::string& text) {
    auto model = MoreGamesModel::Parse(text);
    if (!model) {
        Log::Error("MoreGames: games.txt is not a more-games list; the panel stays empty");
        return;
    }
    // Recorded for every readable list, even an inactive one, but not for a failed download or
    // unreadable text.
    engine::Preferences::SetString(PrefKeys::games, LocalDateTimeText());
    if (model->aktif != 1) return;
    DownloadPicture(model->icon, GamesIcon);
    // With games = 5, four pictures and three links, count is 3 and the warning below is logged.
    const int count = model->ListedGames();
    if (count != model->games)
        Log::Warning("MoreGames: games.txt lists " + std::to_string(model->games) + " games but " +
                     std::to_string(model->url.size()) + " pictures and " +
                     std::to_string(model->link.size()) + " links; " + std::to_string(count) + " are shown");
    GameObject* area = GameEklenmeAlani.get();
    if (!area) {
        if (count > 0) Log::Error("MoreGames: GameEklenmeAlani is not set; no game buttons are added");
        return;
    }
    const engine::Prefab prefab = engine::Resources::Load(kGamePrefab);
    for (int i = 0; i < count; ++i) {
        GameObject* button = engine::Object::Instantiate(prefab, area->transform());
        if (!button) return;
        button->transform()->SetLocalScale({1, 1, 1});
        engine::Ref<MoreGames> self(this);
        // The link is copied into the listener because the model ends with this call, while the
        // click comes later.
        const std::string link = model->link[static_cast<size_t>(i)];
        if (auto* click = button->GetComponent<engine::Button>())
            click->onClick.AddListener([self, link] {
                if (MoreGames* games = self.get()) games->GoToGame(link);
            });
        // Each request carries its own target, so pictures may arrive in any order. A button
        // without an Image gives an empty target and no request is made.
        DownloadPicture(model->url[static_cast<size_t>(i)],
                        engine::Ref<engine::Image>(button->GetComponent<engine::Image>()));
    }
    CentreButtons(count);
}

void MoreGames::CentreButtons(int count) {
    GameObject* area = GameEklenmeAlani.get();
    auto* layout = area ? area->GetComponent<engine::LayoutGroup>() : nullptr;
    auto* rect = area ? area->GetComponent<engine::UIRect>() : nullptr;
    // A missing layout or rectangle, no buttons or a cell without width leaves the area as it is.
    if (!layout || !rect || count <= 0 || layout->cellSize.x <= 0) return;
    const int perRow = std::min(count, std::max(layout->columns, 1));
    engine::Vector2 size = rect->sizeDelta;
    // With padding 10, cell width 100, spacing 20 and four columns, two games give 20 + 200 + 20 =
    // 240, and nine games give a full row of 20 + 400 + 60 = 480.
    size.x = 2 * layout->padding.x + perRow * layout->cellSize.x + (perRow - 1) * layout->spacing.x;
    rect->sizeDelta = size;
}

void MoreGames::DownloadPicture(const std::string& address, engine::Ref<engine::Image> target) {
    if (address.empty() || !target.get()) return;
    engine::Ref<MoreGames> self(this);
    requests_.push_back(engine::Http::Get(
        address, kPictureMaxBytes, [self, address, target](const engine::HttpResponse& response) {
            MoreGames* games = self.get();
            if (!games) return;
            if (!response.ok()) {
                Log::Error(
                    "MoreGames: the picture " + address + " did not download (" +
                    (response.error.empty() ? "status " + std::to_string(response.status) : response.error) +
                    "); its place stays as it was");
                return;
            }
            games->ShowPicture(address, response.body, target);
        }));
}

void MoreGames::ShowPicture(const std::string& address, const std::string& bytes,
                            const engine::Ref<engine::Image>& target) {
    engine::Image* image = target.get();
    // The target can disappear during the download; checking before decoding avoids storing a
    // picture nobody shows.
    if (!image) return;
    std::string error;
    const std::string name = engine::MemoryImages::Decode(bytes, error);
    if (name.empty()) {
        Log::Error("MoreGames: the picture " + address + " is not a picture (" + error +
                   "); its place stays as it was");
        return;
    }
    // Noted as soon as decoding succeeds, so that OnDestroy releases it.
    pictures_.push_back(name);
    image->image = name;
    image->color = engine::Color::white();
    image->gameObject()->SetActive(true);
}

std::vector<GameObject*> MoreGames::GameButtons() const {
    std::vector<GameObject*> out;
    if (GameObject* area = GameEklenmeAlani.get())
        for (int i = 0; i < area->transform()->childCount(); ++i)
            out.push_back(area->transform()->GetChild(i)->gameObject());
    return out;
}

void MoreGames::OpenGames() {
    Show(PanelGames, true);
}
void MoreGames::CloseGames() {
    Show(PanelGames, false);
}

bool MoreGames::IsPackageId(std::string_view id) {
    // The whole id has to match: "game" fails for want of a dot and "a..b" for its empty segment.
    // The pattern is static, so it is built once.
    static const std::regex pattern(R"([A-Za-z0-9_]+(\.[A-Za-z0-9_]+)+)");
    return std::regex_match(id.begin(), id.end(), pattern);
}

void MoreGames::GoToGame(std::string message) {
    if (!IsPackageId(message)) {
        Log::Error("MoreGames: \"" + message + "\" is not a store package id; no store page is opened");
        return;
    }
    if (engine::Application::OpenURL(kStoreAddress + message)) return;
    // Nothing here opens store pages (a desktop without a handler): the panel says so for a while.
    engine::Text* hint = ipucuText.get();
    if (!hint) return;
    hint->text = engine::Localization::Get("games.no_store");
    // Numbers each failed opening so that only the latest one restores the hint. Failures at 0 and
    // 2 seconds get 1 and 2; a callback for the first at 3 seconds would find 2 and leave the
    // text, and the second restores it at 5.
    const int shown = ++ipucuGosterim_;
    Invoke("IpucuGeriAl", kIpucuSaniye, [this, shown] {
        if (engine::Text* h = ipucuText.get(); h && shown == ipucuGosterim_)
            h->text = engine::Localization::Get("games.hint");
    });
}
