/*
 * Runs the menu's side features in the real "start" scene: the how-to-play pages, language switch,
 * daily panel and more-games list. The fixture owns a small HTTP server and writes a deployment
 * file naming its address, so what a test puts on that server is what the menu downloads. A test
 * that downloads puts its files first, opens the scene, runs frames until the requests have
 * answered, and then reads components, preferences and the log. Links the menu opens are recorded
 * in a list instead of being followed. Language, link opener and deployment file are shared by the
 * whole process, so they are set before each test and put back after it.
 */
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#error "meta_tests must link cpp-httplib through pkg-config"
#endif
#include <httplib.h>

#include "MenuFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/Http.h"
#include "engine/platform/HttpModule.h"
#include "engine/platform/Localization.h"
#include "engine/platform/ScopedEnv.h"
#include "engine/render/MemoryImages.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "meta/DilAyarları.h"
#include "meta/GunlukOdul.h"
#include "meta/HowToPlay.h"
#include "meta/MoreGames.h"
#include "meta/PrefKeys.h"
#include "meta/StartMenager.h"
#include "sdk/bridge/DeploymentConfig.h"

using engine::GameObject;
using engine::Preferences;

namespace {

// A file that cannot be opened gives an empty string and no error, so the caller has to check for
// that.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// The studio's server on a free loopback port: it serves whatever files a test puts on it.
class StudioServer {
  public:
    StudioServer() {
        // One request per connection: no worker thread stays with an idle kept-alive connection,
        // which would hold up the stop in the destructor.
        server_.set_keep_alive_max_count(1);
        // The capture leaves out the leading slash, so a request for "/icon.png" looks up
        // "icon.png", the name given to Put. It also takes further slashes: "/missing/games.txt"
        // looks up "missing/games.txt".
        server_.Get(R"(/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
            // Requests are answered on the server's own threads while the test thread may be in
            // Put, so both take the lock before touching the map.
            std::lock_guard lock(mutex_);
            auto it = files_.find(req.matches[1]);
            if (it == files_.end()) {
                res.status = 404;
                return;
            }
            res.set_content(it->second, "application/octet-stream");
        });
        // Binding comes before the thread starts, so the port is known as soon as the constructor
        // returns. A failed bind gives a negative port, and the wait below is then skipped.
        port = server_.bind_to_any_port("127.0.0.1");
        // The constructor waits until this thread is listening. Stopping a server that is not yet
        // running does nothing, and the join in the destructor could then wait forever.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (port > 0 && !server_.is_running()) std::this_thread::yield();
    }
    ~StudioServer() {
        // Stopping makes the listening call return, which lets the join finish. The thread uses
        // the server, map and lock, so it must end before they are destroyed.
        server_.stop();
        thread_.join();
    }
    // A name that is already there gets the new bytes, so a test can serve one list after another
    // as "games.txt".
    void Put(const std::string& name, std::string bytes) {
        std::lock_guard lock(mutex_);
        files_[name] = std::move(bytes);
    }
    // An empty name gives the root with its closing slash, the form written as the studio's base
    // address.
    std::string Url(const std::string& name) const {
        return "http://127.0.0.1:" + std::to_string(port) + "/" + name;
    }

    int port = 0;

  private:
    httplib::Server server_;
    std::thread thread_;
    std::mutex mutex_;
    std::map<std::string, std::string> files_;
};

// Kept outside the fixture because the opener is a plain function with no access to it. The list
// therefore outlives a test and is cleared in SetUp.
std::vector<std::string>& OpenedUrls() {
    static std::vector<std::string> urls;
    return urls;
}
// Answering true reports the link as opened.
bool RecordUrl(const std::string& url) {
    OpenedUrls().push_back(url);
    return true;
}

class ExtrasTest : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        world->AddModule<engine::HttpModule>();
        engine::Localization::Reset();
        engine::Localization::SetLanguage("en");
        // The studio address points at this test's server.
        config = File("deployment.json");
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Reload reads it.
        std::ofstream(config) << R"({"studio": {"base_url": ")" << studio.Url("") << R"("}})";
        sdk::bridge::DeploymentConfig::SetFile(config);
        sdk::bridge::DeploymentConfig::Reload();
        OpenedUrls().clear();
        engine::Application::SetUrlOpener(RecordUrl);
        picture = ReadFile(std::string(VOLKARAN_TEST_DIR) + "/../server/files/game-1.png");
        ASSERT_FALSE(picture.empty());
    }
    // SetFile comes before Reload here too, so the settings are read again without this test's
    // file. The studio server is a member and still runs during all of this.
    void TearDown() override {
        engine::Application::SetUrlOpener(nullptr);
        sdk::bridge::DeploymentConfig::SetFile("");
        sdk::bridge::DeploymentConfig::Reload();
        engine::Localization::Reset();
        MenuFixture::TearDown();
    }
    void OpenStart() {
        engine::SceneManager::LoadSceneNow("start");
        world->RunFrames(1);
    }
    // Frames until every download has answered.
    void AwaitDownloads() {
        // At least two frames run even when nothing is in flight yet. After that the loop ends at
        // the first check that finds no request, so a picture download must have begun by the time
        // the list's own request is done. After 600 frames, at least 1.2 seconds if requests stay
        // open, it gives up silently and the test's own checks fail.
        for (int i = 0; i < 600 && (engine::Http::InFlight() > 0 || i < 2); ++i) {
            world->RunFrames(1);
            if (engine::Http::InFlight() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // Null when either the object or the component is missing.
    template <class T>
    T* Get(const char* name) {
        GameObject* go = Find(name);
        return go ? go->GetComponent<T>() : nullptr;
    }
    // Looks at the whole parent chain, so a button that is active inside a hidden panel counts as
    // hidden, as does an unset reference.
    static bool Shown(const engine::Ref<GameObject>& go) { return go.get() && go->activeInHierarchy(); }

    // Built with the fixture, before SetUp runs, so its port is ready when the deployment file is
    // written.
    StudioServer studio;
    std::string config;
    std::string picture;
};

TEST_F(ExtrasTest, HowToPlayButtonsFollowThePage) {
    OpenStart();
    auto* howto = Get<HowToPlay>("HowToPlay");
    ASSERT_TRUE(howto);
    EXPECT_FALSE(howto->PanelHowtoplay->activeSelf());
    howto->OpenHowtoplay();
    // The first row is the state after opening, and each later row follows one press of right. The
    // last row repeats page 4: the fifth press must not go past the end.
    struct Page {
        int page;
        bool left, right, play;
    } pages[] = {{0, false, true, false}, {1, true, true, false}, {2, true, true, false},
                 {3, true, true, false},  {4, true, false, true}, {4, true, false, true}};
    for (size_t step = 0; step < std::size(pages); ++step) {
        if (step > 0) howto->RightBtn();
        const Page& p = pages[step];
        EXPECT_EQ(howto->aktifSayi, p.page);
        EXPECT_EQ(Shown(howto->LeftOk), p.left) << "page " << p.page;
        EXPECT_EQ(Shown(howto->RightOk), p.right) << "page " << p.page;
        EXPECT_EQ(Shown(howto->PlayOk), p.play) << "page " << p.page;
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(howto->Resimler->transform()->GetChild(i)->gameObject()->activeSelf(), i == p.page);
            EXPECT_EQ(howto->Yazilar->transform()->GetChild(i)->gameObject()->activeSelf(), i == p.page);
        }
    }
    // Four presses lead from page 4 back to 0; the other two must leave it there.
    for (int i = 0; i < 6; ++i) howto->LeftBtn();
    EXPECT_EQ(howto->aktifSayi, 0);
    EXPECT_FALSE(Shown(howto->LeftOk));
}

TEST_F(ExtrasTest, PlayOnTheLastPageStartsTheStoredLevel) {
    OpenStart();
    Preferences::SetInt(PrefKeys::levelcpu, 3);
    auto* howto = Get<HowToPlay>("HowToPlay");
    ASSERT_TRUE(howto);
    howto->OpenHowtoplay();
    for (int i = 0; i < 4; ++i) howto->RightBtn();
    howto->Playgame();
    EXPECT_FALSE(howto->PanelHowtoplay->activeSelf());
    EXPECT_EQ(Preferences::GetInt(PrefKeys::levelcpu), 3);
    EXPECT_TRUE(Get<StartMenager>("StartMenager")->leaving()) << "the menu is on its way to the level";
}

TEST_F(ExtrasTest, LanguageSwitchWrapsBothWaysAndStartsAtEnglishForAnUnlistedLanguage) {
    struct Case {
        const char* current;
        bool next;
        const char* expected;
    } cases[] = {{"pt", true, "en"}, {"en", false, "pt"}, {"tr", true, "ru"}, {"ru", false, "tr"}};
    // In the list's order "en" is first and "pt" last, so right from "pt" and left from "en" wrap
    // around, while "tr" and "ru" are neighbours stepped between both ways.
    for (const auto& c : cases) {
        engine::Localization::SetLanguage(c.current);
        OpenStart();
        auto* dil = Get<DilAyarları>("DilAyarlari");
        ASSERT_TRUE(dil);
        c.next ? dil->DilRightOk() : dil->DilLeftOk();
        EXPECT_EQ(engine::Localization::CurrentLanguage(), c.expected) << c.current;
        Get<StartMenager>("StartMenager")->SettingPanelOpen();
        world->RunFrames(1);
        auto* name = Find("Canvas/PanelSetting/Box/Dil/Secici/Name");
        ASSERT_TRUE(name);
        EXPECT_EQ(name->GetComponent<engine::Text>()->text, engine::Localization::Get("lang.name"))
            << "the label follows at once";
    }
    EXPECT_EQ(Preferences::GetString(PrefKeys::dil), "pt") << "\"dil\" keeps the language of its first visit";

    // A device whose language is not listed: the localisation falls back to English, the switch with it.
    Preferences::DeleteAll();
    engine::Localization::Reset();
    // LC_ALL outranks LANG, so it is given no value for the Japanese locale to count. Both must be
    // set before the scene opens.
    engine::testing::ScopedEnv lcAll("LC_ALL", nullptr);
    engine::testing::ScopedEnv lang("LANG", "ja_JP.UTF-8");
    OpenStart();
    auto* dil = Get<DilAyarları>("DilAyarlari");
    ASSERT_TRUE(dil);
    EXPECT_EQ(dil->atifDilIndex, 0);
    EXPECT_EQ(Preferences::GetString(PrefKeys::dil), "en");
}

TEST_F(ExtrasTest, DailyPanelIsHiddenUntilOpened) {
    OpenStart();
    auto* daily = Get<GunlukOdul>("GunlukOdul");
    ASSERT_TRUE(daily);
    EXPECT_FALSE(daily->PanelGunlukOdul->activeSelf());
    daily->OpenGunlukOdul();
    EXPECT_TRUE(daily->PanelGunlukOdul->activeSelf());
    daily->CloseGunlukOdul();
    EXPECT_FALSE(daily->PanelGunlukOdul->activeSelf());
}

TEST_F(ExtrasTest, MoreGamesDownloadsTheListAndItsPictures) {
    studio.Put("games.txt", R"({"aktif": 1, "icon": ")" + studio.Url("icon.png") +
                                R"(", "games": 2, "url": [")" + studio.Url("a.png") + R"(", ")" +
                                studio.Url("b.png") +
                                R"("], "link": ["com.studio.alpha", "com.studio.beta"]})");
    // The files must be in place before the scene opens, since opening it starts the downloads.
    for (const char* name : {"icon.png", "a.png", "b.png"}) studio.Put(name, picture);
    engine::LogCapture log;
    OpenStart();
    AwaitDownloads();
    auto* games = Get<MoreGames>("MoreGames");
    ASSERT_TRUE(games);
    EXPECT_TRUE(log.Contains("basarili: {\"aktif\": 1"));
    EXPECT_FALSE(Preferences::GetString(PrefKeys::games).empty());
    EXPECT_TRUE(games->GamesIcon->gameObject()->activeSelf()) << "the downloaded icon shows";
    EXPECT_TRUE(engine::MemoryImages::IsMemoryName(games->GamesIcon->image));
    auto buttons = games->GameButtons();
    ASSERT_EQ(buttons.size(), 2u);
    for (GameObject* button : buttons) {
        const std::string& image = button->GetComponent<engine::Image>()->image;
        int w = 0, h = 0;
        EXPECT_TRUE(engine::MemoryImages::Size(image, w, h)) << image;
        EXPECT_GT(w, 0);
    }
    // Pressing the second button must open the second link, which shows that pictures and links
    // are paired by position.
    buttons[1]->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(OpenedUrls(), (std::vector<std::string>{"market://details?id=com.studio.beta"}));
    // Two games stand side by side in the middle of the panel, not in the left two of three columns.
    auto* area = games->GameEklenmeAlani->GetComponent<engine::UIRect>();
    const engine::DrawRect box = games->PanelGames->transform()
                                     ->Find("Box")
                                     ->gameObject()
                                     ->GetComponent<engine::UIRect>()
                                     ->WorldRect();
    const engine::DrawRect row = area->WorldRect();
    EXPECT_FLOAT_EQ(row.w, 2 * 320 + 40);
    EXPECT_NEAR(row.x + row.w / 2, box.x + box.w / 2, 0.5f);
}

// Answers false, as on a device where nothing can open the link.
bool NoStoreOpener(const std::string&) {
    return false;
}

TEST_F(ExtrasTest, AGameThatCannotBeOpenedHereSaysSoInTheHint) {
    OpenStart();
    auto* games = Get<MoreGames>("MoreGames");
    ASSERT_TRUE(games);
    engine::Application::SetUrlOpener(NoStoreOpener);
    games->GoToGame("com.studio.alpha");
    EXPECT_EQ(games->ipucuText->text, "The store cannot be opened on this device.");
    // Runs slightly past the hint's display time, so the usual text must be back.
    RunFor(MoreGames::kIpucuSaniye + 0.1);
    EXPECT_EQ(games->ipucuText->text, "Tap a game to open it in the store.");
}

TEST_F(ExtrasTest, InactiveOrMismatchedListsAndBrokenPictures) {
    // An inactive list is still recorded but makes no buttons. With 5 games, 2 pictures and 1
    // link, the smallest count wins and one button is made. Text that is not a valid list is not
    // recorded at all.
    struct Case {
        std::string list;
        size_t buttons;
        bool gamesRecorded;
        const char* logged;
    } cases[] = {
        {R"({"aktif": 0, "icon": "x", "games": 2, "url": ["a", "b"], "link": ["c.d", "e.f"]})", 0, true,
         "basarili"},
        {R"({"aktif": 1, "games": 5, "url": [")" + studio.Url("a.png") + R"(", ")" + studio.Url("b.png") +
             R"("], "link": ["com.a.b"]})",
         1, true, "lists 5 games but 2 pictures and 1 links; 1 are shown"},
        {"this is no list", 0, false, "games.txt is not a more-games list"},
        // 2^32 + 1 read as an int once wrapped to 1 and showed the list.
        {R"({"aktif": 4294967297, "games": 1, "url": ["a"], "link": ["c.d"]})", 0, false,
         "games.txt is not a more-games list"},
    };
    studio.Put("a.png", "not a picture at all");
    studio.Put("b.png", picture);
    for (const auto& c : cases) {
        // Without this, the list recorded by an earlier case would make a refused one look
        // recorded.
        Preferences::DeleteKey(PrefKeys::games);
        studio.Put("games.txt", c.list);
        engine::LogCapture log;
        OpenStart();
        AwaitDownloads();
        auto* games = Get<MoreGames>("MoreGames");
        ASSERT_TRUE(games);
        EXPECT_EQ(games->GameButtons().size(), c.buttons) << c.list;
        EXPECT_EQ(!Preferences::GetString(PrefKeys::games).empty(), c.gamesRecorded) << c.list;
        EXPECT_TRUE(log.Contains(c.logged)) << log.Text();
        if (c.buttons == 1) {
            // The first picture does not decode: the button keeps its look.
            EXPECT_TRUE(log.Contains("is not a picture"));
            EXPECT_EQ(games->GameButtons()[0]->GetComponent<engine::Image>()->image, "");
        }
    }
}

TEST_F(ExtrasTest, StoreLinksOpenOnlyForPackageIds) {
    OpenStart();
    auto* games = Get<MoreGames>("MoreGames");
    ASSERT_TRUE(games);
    // The accepted ids have at least two parts joined by dots. The refused ones have a single
    // part, an empty part, or a character such as "&", "/" or a line break that could change the
    // link.
    struct Case {
        const char* id;
        bool opened;
    } cases[] = {{"com.volkaran.sample", true}, {"a_1.b2", true},    {"single", false},
                 {"com..double", false},        {".com.x", false},   {"com.x&y=1", false},
                 {"com.x/../y", false},         {"com.x\ny", false}, {"", false}};
    for (const auto& c : cases) {
        OpenedUrls().clear();
        engine::LogCapture log;
        games->GoToGame(c.id);
        EXPECT_EQ(OpenedUrls().size(), c.opened ? 1u : 0u) << c.id;
        if (c.opened) {
            EXPECT_EQ(OpenedUrls().at(0), std::string("market://details?id=") + c.id);
        } else {
            EXPECT_TRUE(log.Contains("is not a store package id")) << c.id;
        }
    }
}

TEST_F(ExtrasTest, NoNetworkNoDownloadAndAFailedDownloadIsLogged) {
    // The list is there to be fetched, so an empty preference below comes from being offline and
    // not from a missing file.
    studio.Put("games.txt", R"({"aktif": 1, "games": 0})");
    engine::Application::SetOffline(true);
    OpenStart();
    AwaitDownloads();
    EXPECT_TRUE(Preferences::GetString(PrefKeys::games).empty());
    engine::Application::SetOffline(false);

    // The server has nothing under "missing/", so the list's request is answered with 404.
    std::ofstream(config) << R"({"studio": {"base_url": "http://127.0.0.1:)" << studio.port
                          << R"(/missing/"}})";
    sdk::bridge::DeploymentConfig::Reload();
    // Capturing starts only now, so the error found below belongs to the failed download and not
    // to the offline visit.
    engine::LogCapture log;
    OpenStart();
    AwaitDownloads();
    EXPECT_TRUE(log.Contains("ERROR: ")) << log.Text();
    EXPECT_TRUE(Preferences::GetString(PrefKeys::games).empty());
}

}  // namespace
