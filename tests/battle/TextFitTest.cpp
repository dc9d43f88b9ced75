// Every text of every scene and prefab, each translated one in every language, laid out at its own size: no
// word broken across lines, nothing outside its rect, and a one-line text keeps a small margin to the edges
// it grows towards.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "battle/BonusSuper.h"
#include "engine/EngineModules.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/platform/Files.h"
#include "engine/platform/Localization.h"
#include "engine/render/DrawList.h"
#include "engine/render/FontCache.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "meta/MetaComponents.h"
#include "meta/MoreGames.h"
#include "meta/ShopMenager.h"

namespace fs = std::filesystem;
using engine::FontCache;
using engine::GameObject;

namespace {

// Design units a text keeps free towards the edges it grows to (about five pixels in the 1280x720 window).
constexpr float kMargin = 8;

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// The size a best-fit text is drawn at, found as the text itself finds it: shrink to the rect's width,
// down to half the font size.
float DrawnSize(const engine::Text& text, float width) {
    if (!text.bestFit || width <= 0) return text.fontSize;
    engine::TextStyle style;
    style.bold = text.bold;
    auto widthAt = [&](float size) {
        style.fontSize = size;
        return engine::DrawList::MeasureText(text.text, style, 0).x;
    };
    const float smallest = text.fontSize * 0.5f;
    float size = text.fontSize;
    if (float w = widthAt(size); w > width) size = std::max(text.fontSize * width / w, smallest);
    while (size > smallest && widthAt(size) > width) size = std::max(size - 1, smallest);
    return size;
}

// What is wrong with the text as it stands on its rect; empty when it fits.
std::string Misfit(const engine::Text& text, const engine::UIRect& rect) {
    const engine::Vector2 box = rect.size();
    const float size = DrawnSize(text, box.x);
    const int px = std::max(1, static_cast<int>(std::lround(size)));
    const float toPx = px / size;  // the font is measured at whole pixel sizes
    const bool wraps = text.wrap && !text.bestFit;
    FontCache& fonts = FontCache::Instance();
    const std::vector<std::string> lines =
        fonts.BreakLines(text.text, px, text.bold, wraps ? box.x * toPx : 0);
    std::string joined;
    for (const std::string& line : lines) joined += line + "\n";
    if (Words(joined) != Words(text.text)) {
        std::string shown;
        for (const std::string& line : lines) shown += (shown.empty() ? "" : " / ") + line;
        return "a word is broken across lines (" + shown + ")";
    }
    engine::TextStyle style;
    style.fontSize = size;
    style.bold = text.bold;
    style.wrap = wraps;
    const engine::Vector2 used = engine::DrawList::MeasureText(text.text, style, wraps ? box.x : 0);
    std::ostringstream out;
    out << "text " << std::lround(used.x) << "x" << std::lround(used.y) << " at size " << size
        << " in a rect " << std::lround(box.x) << "x" << std::lround(box.y);
    if (used.x > box.x || used.y > box.y) return out.str() + ": it leaves its rect";
    // A paragraph wraps at its rect's width, so its lines may reach that edge; a one-line label keeps clear.
    if (lines.size() > 1) return {};
    const int column = static_cast<int>(text.alignment) % 3;  // 0 left, 1 centre, 2 right
    const float free = column == 1 ? (box.x - used.x) / 2 : box.x - used.x;
    if (free < kMargin)
        return out.str() + ": closer than " + std::to_string(static_cast<int>(kMargin)) + " to its edge";
    return {};
}

void Walk(engine::Transform* t, std::vector<GameObject*>& out) {
    out.push_back(t->gameObject());
    for (int i = 0; i < t->childCount(); ++i) Walk(t->GetChild(i), out);
}

class TextFitTest : public FreshSaveFixture {
  protected:
    void SetUp() override {
        FreshSaveFixture::SetUp();
        RegisterMetaComponents();
        engine::SceneManager::Reset();
        engine::SceneManager::RegisterScenesIn(engine::Content::ScenesRoot());
    }
    void TearDown() override {
        engine::SceneManager::Reset();
        engine::Localization::Reset();
        FreshSaveFixture::TearDown();
    }

    // Checks every translated text now standing in the world, in every language; `where` names the file.
    void CheckLoaded(engine::World& world, const std::string& where) {
        std::vector<GameObject*> objects;
        for (GameObject* root : world.Roots()) Walk(root->transform(), objects);
        for (GameObject* object : objects) {
            auto* key = object->GetComponent<engine::LocalizedText>();
            auto* text = object->GetComponent<engine::Text>();
            auto* rect = object->GetComponent<engine::UIRect>();
            if (!text || !rect) continue;
            ++checked_;
            if (!key || key->key.empty()) {
                // A text of no language (a title, a number, a sign) is checked as it stands.
                const std::string misfit = text->text.empty() ? "" : Misfit(*text, *rect);
                if (!misfit.empty())
                    misfits_.push_back(where + ": " + object->transform()->Path() + " (\"" + text->text +
                                       "\"): " + misfit);
                continue;
            }
            for (const std::string& code : engine::Localization::Languages()) {
                engine::Localization::SetLanguage(code);
                text->text = engine::Localization::Get(key->key);
                const std::string misfit = Misfit(*text, *rect);
                if (!misfit.empty())
                    misfits_.push_back(where + ": " + object->transform()->Path() + " (\"" + key->key +
                                       "\", " + code + " \"" + text->text + "\"): " + misfit);
            }
        }
    }

    // Lays out on `text` every value that `values` gives in each language (the code writes these).
    using Values = std::function<std::vector<std::string>()>;
    void CheckWritten(engine::Text* text, const Values& values) {
        ASSERT_NE(text, nullptr);
        auto* rect = text->GetComponent<engine::UIRect>();
        ASSERT_NE(rect, nullptr);
        for (const std::string& code : engine::Localization::Languages()) {
            engine::Localization::SetLanguage(code);
            for (const std::string& value : values()) {
                ++checked_;
                text->text = value;
                const std::string misfit = Misfit(*text, *rect);
                if (!misfit.empty())
                    misfits_.push_back(text->transform()->Path() + " (" + code + " \"" + value +
                                       "\"): " + misfit);
            }
        }
    }
    // Loads a scene for its written texts, headless.
    void LoadScene(engine::World& world, const char* scene) {
        world.SetRenderingEnabled(false);
        engine::AddEngineModules(world, engine::AudioModule::Mode::Null);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(scene)) << scene;
        world.RunFrames(1);
    }
    void ExpectAllFit() {
        std::string report;
        for (const std::string& misfit : misfits_) report += misfit + "\n";
        EXPECT_TRUE(misfits_.empty()) << misfits_.size() << " texts do not fit:\n" << report;
    }

    int checked_ = 0;
    std::vector<std::string> misfits_;
};

bool HasTranslatedText(const fs::path& file) {
    auto content = engine::Files::ReadAll(file.string());
    return content && content->find("\"LocalizedText\"") != std::string::npos;
}

TEST_F(TextFitTest, EveryTranslatedTextFitsItsRectInEveryLanguage) {
    if (!FontCache::Instance().Available())
        GTEST_SKIP() << "the UI font is not installed: texts cannot be measured";
    ASSERT_EQ(engine::Localization::Languages().size(), 8u);

    for (const auto& entry : fs::directory_iterator(engine::Content::ScenesRoot())) {
        if (entry.path().extension() != ".json" || !HasTranslatedText(entry.path())) continue;
        engine::World world;
        world.SetRenderingEnabled(false);
        engine::AddEngineModules(world, engine::AudioModule::Mode::Null);
        const std::string scene = entry.path().stem().string();
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(scene)) << scene;
        CheckLoaded(world, entry.path().filename().string());
    }
    const fs::path resources = engine::Content::ResourcesRoot();
    for (const auto& entry : fs::recursive_directory_iterator(resources)) {
        if (entry.path().extension() != ".json" || !HasTranslatedText(entry.path())) continue;
        const std::string path = fs::relative(entry.path(), resources).replace_extension().generic_string();
        engine::Prefab prefab = engine::Resources::Load(path);
        if (!prefab) continue;  // a text resource, not an object tree
        engine::World world;
        world.SetRenderingEnabled(false);
        engine::AddEngineModules(world, engine::AudioModule::Mode::Null);
        engine::Object::Instantiate(prefab);
        CheckLoaded(world, path);
    }

    EXPECT_GT(checked_, 100);
    ExpectAllFit();
}

// The texts the shop writes for the state of the selection, each value it can write in each language.
TEST_F(TextFitTest, TheShopsSelectionTextsFitInEveryLanguage) {
    if (!FontCache::Instance().Available())
        GTEST_SKIP() << "the UI font is not installed: texts cannot be measured";
    engine::World world;
    LoadScene(world, "shop");
    ShopMenager* shop = ShopMenager::Find();
    ASSERT_NE(shop, nullptr);
    using engine::Localization;
    const int floorTypes = shop->tables.FloorTypeCount();
    CheckWritten(shop->katIpucuText.get(), [&] {
        std::vector<std::string> v{Localization::Get("shop.tap_floor")};
        for (int type = 0; type < floorTypes; ++type)
            v.push_back(Localization::Format("shop.floor_selected", {"6", ShopMenager::KatAdi(type)}));
        return v;
    });
    CheckWritten(shop->katYukseltSonucText.get(), [&] {
        std::vector<std::string> v;
        for (int type = 1; type < floorTypes; ++type)
            v.push_back(Localization::Format("shop.upgrade_to", {ShopMenager::KatAdi(type)}));
        return v;
    });
    CheckWritten(shop->silahMaskeNotText.get(), [] {
        return std::vector<std::string>{Localization::Get("shop.select_first"),
                                        Localization::Get("shop.already_carries")};
    });
    EXPECT_GT(checked_, 100);
    ExpectAllFit();
}

// The texts the battle writes: the result panels' breakdown with the largest numbers a battle pays, and
// the note of a bonus used up, in each language.
TEST_F(TextFitTest, TheBattlesWrittenTextsFitInEveryLanguage) {
    if (!FontCache::Instance().Available())
        GTEST_SKIP() << "the UI font is not installed: texts cannot be measured";
    engine::World world;
    LoadScene(world, "level");
    GameMenager* gm = GameMenager::Find();
    ASSERT_NE(gm, nullptr);
    auto* result = gm->GetComponent<GameManagerButons>();
    using engine::Localization;
    auto breakdown = [] {
        return std::vector<std::string>{Localization::Format("battle.reward_detail", {"100", "999"}),
                                        Localization::Format("battle.reward_video", {"100", "999", "2500"})};
    };
    for (GameObject* detail : {result->winDetailText.get(), result->looseDetailText.get()})
        CheckWritten(detail ? detail->GetComponent<engine::Text>() : nullptr, breakdown);
    CheckWritten(gm->bonusYokYazi.get() ? gm->bonusYokYazi->GetComponent<engine::Text>() : nullptr, [] {
        std::vector<std::string> v;
        for (int k = 0; k < 4; ++k)
            v.push_back(Localization::Format("battle.bonus_empty", {GameMenager::BonusAdi(k)}));
        return v;
    });
    ExpectAllFit();
}

// The texts the start menu writes: the more-games hint when no store opens, and what a super bonus gave.
TEST_F(TextFitTest, TheMenusWrittenTextsFitInEveryLanguage) {
    if (!FontCache::Instance().Available())
        GTEST_SKIP() << "the UI font is not installed: texts cannot be measured";
    engine::World world;
    LoadScene(world, "start");
    GameObject* games = GameObject::Find("MoreGames");
    GameObject* offer = GameObject::Find("BonusSuper");
    ASSERT_TRUE(games && offer);
    using engine::Localization;
    CheckWritten(games->GetComponent<MoreGames>()->ipucuText.get(), [] {
        return std::vector<std::string>{Localization::Get("games.hint"), Localization::Get("games.no_store")};
    });
    CheckWritten(offer->GetComponent<BonusSuper>()->odulYazi.get(), [] {
        std::vector<std::string> v;
        for (int tur = 1; tur <= 5; ++tur)
            v.push_back(Localization::Format("bonus.super_got", {"100", BonusSuper::OdulAdi(tur)}));
        return v;
    });
    EXPECT_EQ(checked_, 8 * (2 + 5));
    ExpectAllFit();
}

TEST_F(TextFitTest, TheCheckSeesABrokenWordAnOverflowAndATextAtTheEdge) {
    if (!FontCache::Instance().Available())
        GTEST_SKIP() << "the UI font is not installed: texts cannot be measured";
    engine::World world;
    GameObject* object = GameObject::Create("label");
    auto* rect = object->AddComponent<engine::UIRect>();
    auto* text = object->AddComponent<engine::Text>();
    text->fontSize = 40;
    text->alignment = engine::TextAlign::MiddleCenter;

    text->text = "OK";
    rect->sizeDelta = {200, 60};
    EXPECT_EQ(Misfit(*text, *rect), "");

    // One word wider than the rect wraps between its letters.
    text->text = "KAPALI";
    rect->sizeDelta = {90, 200};
    EXPECT_NE(Misfit(*text, *rect).find("a word is broken"), std::string::npos) << Misfit(*text, *rect);

    // Two lines in a rect one line high.
    text->text = "ANA MENÜ";
    rect->sizeDelta = {150, 50};
    EXPECT_NE(Misfit(*text, *rect).find("leaves its rect"), std::string::npos) << Misfit(*text, *rect);

    // Best fit keeps it on one line at the rect's width: it fits, but edge to edge.
    text->bestFit = true;
    text->text = "Заморозка";
    rect->sizeDelta = {120, 60};
    EXPECT_NE(Misfit(*text, *rect).find("closer than"), std::string::npos) << Misfit(*text, *rect);
}

}  // namespace
