/*
 * Tests the tick heard when a level item scrolls onto a fixed line. The fixture builds the sound
 * manager, the canvas, the line and one tagged item by hand. Each step moves the item, runs one
 * frame and asks whether the line's AudioSource has started. The answer depends on where the item
 * was before, so the order of the steps matters.
 */
#include "MenuFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"
#include "meta/LevelKaydirmaSound.h"

using engine::AudioSource;
using engine::GameObject;
using engine::UIRect;

namespace {

// A tick line at y 500..504 of the screen and one level item that code moves up and down across it.
class LevelKaydirmaSoundTest : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        GameObject* managerObject = engine::Object::Instantiate(engine::Resources::Load("menu/SoundManager"));
        ASSERT_TRUE(managerObject);
        manager = managerObject->GetComponent<SoundManager>();
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        GameObject* line = Box(canvas, "Line", 500, 4);
        tick = line->AddComponent<AudioSource>();
        tick->clip = engine::AudioClip::Silent("tik", 0.03f);
        line->AddComponent<LevelKaydirmaSound>();
        GameObject* levelItem = Box(canvas, "Item", 100, 150);
        levelItem->SetTag("LevelSound");
        item = levelItem->GetComponent<UIRect>();
    }
    GameObject* Box(GameObject* parent, const std::string& name, float y, float h) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        go->AddComponent<UIRect>()->SetFixed({0, 0}, {0, 0}, {100, y}, {300, h});
        return go;
    }
    // Moves the item to `y` and answers whether the tick started in the next frame.
    bool MoveTicks(float y) {
        // Stopping first makes isPlaying speak for this frame alone and not for a tick left over
        // from the step before.
        tick->Stop();
        item->anchoredPosition.y = y;
        world->RunFrames(1);
        return tick->isPlaying();
    }

    SoundManager* manager = nullptr;
    AudioSource* tick = nullptr;
    UIRect* item = nullptr;
};

TEST_F(LevelKaydirmaSoundTest, TicksWhenAnItemEntersTheLineAfterTheFirstSecond) {
    EXPECT_FALSE(MoveTicks(430)) << "quiet during the first second";
    // Takes the item off the line again before the wait; otherwise the first step below would not
    // be an entry.
    EXPECT_FALSE(MoveTicks(100));
    RunFor(1.1);
    // The item is 150 high, so at 430 it spans 430 to 580 and covers the line. At 440 it still
    // does, so there is no second tick. 700 and 100 are clear of the line, which makes 480 and 420
    // new entries.
    struct Step {
        float y;
        bool ticks;
    } steps[] = {{430, true}, {440, false}, {700, false}, {480, true}, {100, false}, {420, true}};
    for (const Step& s : steps) EXPECT_EQ(MoveTicks(s.y), s.ticks) << "item at " << s.y;
}

TEST_F(LevelKaydirmaSoundTest, StaysQuietWithEffectsOff) {
    RunFor(1.1);
    manager->soundaktifmi = false;
    EXPECT_FALSE(MoveTicks(430));
    // Leaves the line while effects are off, so that the last move is an entry again.
    EXPECT_FALSE(MoveTicks(100));
    manager->soundaktifmi = true;
    EXPECT_TRUE(MoveTicks(430));
}

}  // namespace
