#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace {

// Every sound the game plays by name or by clip: launch sounds handed to the sound manager, hit sounds
// of the effect resources, and the menu, result, shop, bonus and extras clips.
TEST(GameSoundsTest, EverySoundTheGameNamesIsARealClip) {
    const char* names[] = {
        "mermi0",         "kristal",         "mermi_alevtopu", "bumerang_mermi", "mermi_buyuktop",
        "buz_mermi",      "elektrik_ic",     "lazer_mermi",    "mavitop",        "mermi_mayintopu",
        "mor_mermi",      "roket",           "mermi_testere",  "yesil_mermi",    "bonusbomba",
        "vurus0",         "mor_vurus",       "testere_vurus",  "lazer_vurus",    "buyuktop_vurus",
        "elektrik_vurus", "bumerang_vurus",  "buz_vurus",      "alev_vurus",     "yesil_vurus",
        "mavitop_vurus",  "roket_vurus",     "kat_patlama",    "buton",          "level_tik",
        "kazandin",       "kaybettin",       "yildiz_1",       "yildiz_2",       "yildiz_3",
        "basarili_islem", "basarisiz_islem", "bonus_muzik",    "super_bonus",    "fisek_atis",
        "fisek_patlama"};
    engine::LogCapture log;
    for (const char* name : names) {
        engine::AudioClipPtr clip = engine::AudioClip::Load(std::string("sounds/") + name, "GameSoundsTest");
        ASSERT_TRUE(clip) << name;
        EXPECT_FALSE(clip->placeholder()) << name;
        EXPECT_GT(clip->length(), 0.02f) << name;
        EXPECT_LT(clip->length(), 2.0f) << name << " is an effect, not a tune";
    }
    EXPECT_FALSE(log.Contains("[error]")) << log.Text();
}

// The background tracks loop: whole bars of 120 bpm, so the loop point falls on a beat.
TEST(GameSoundsTest, BackgroundTracksAreLoopsOfWholeBars) {
    for (const char* name : {"muzik_arka_1", "muzik_arka_2"}) {
        engine::AudioClipPtr clip = engine::AudioClip::Load(std::string("sounds/") + name, "GameSoundsTest");
        ASSERT_TRUE(clip) << name;
        EXPECT_FALSE(clip->placeholder()) << name;
        EXPECT_GE(clip->length(), 8.0f) << name;
        EXPECT_EQ(clip->samples() % (2 * engine::AudioClip::kSampleRate), 0) << name;
    }
}

}  // namespace
