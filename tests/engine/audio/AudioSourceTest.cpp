/*
 * Checks when sounds start, last and end, first without a device and then with SDL. The fixture
 * steps a source in fixed frames against the null back-end, whose channel map shows what would be
 * sounding. The device tests set SDL's driver variable before a module opens audio, so that
 * opening succeeds or fails on demand, then read SDL_mixer's channel count and the captured log.
 * The last test drives the SDL back-end directly, with no world. Tests that need the dummy driver
 * skip themselves where SDL cannot open it.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/EngineComponents.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// At this step the fixture's 0.5 s clip lasts 30 frames, the number most expected counts here
// derive from.
constexpr double kFrame = 1.0 / 60;

class Sources : public ::testing::Test {
  protected:
    void SetUp() override {
        // Lives only for SetUp, so it takes in what adding the module logs and leaves later
        // logging alone.
        LogCapture quiet;
        audio = world.AddModule<AudioModule>(AudioModule::Mode::Null);
        // The cast gives null for any other back-end; the tests use the pointer without checking,
        // so the module must be added in Null mode.
        null = dynamic_cast<NullAudioBackend*>(&audio->backend());
        source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        source->clip = AudioClip::Silent("half", 0.5f);
    }
    void TearDown() override { Time::SetTimeScale(1); }
    // Frames until the source stops playing (at most `limit`).
    int FramesUntilSilent(int limit = 600) {
        // Counts from 1 because the check comes after the frame: a sound that ends during the
        // first frame gives 1. If it outlasts the limit the result is -1, which matches no
        // expected count.
        for (int i = 1; i <= limit; ++i) {
            world.RunFrame(kFrame);
            if (!source->isPlaying()) return i;
        }
        return -1;
    }

    World world;
    AudioModule* audio = nullptr;
    NullAudioBackend* null = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(Sources, APlayLastsTheClipLengthOverPitchInUnscaledTime) {
    struct Case {
        float pitch;
        float timeScale;
        int frames;  // 60 frames per second
    };
    // Frames are 30 / pitch: pitch 2 gives 15 and pitch 0.5 gives 60. Time scales 0 and 3 leave 30
    // unchanged, since sound does not follow the game clock.
    for (const Case& c :
         {Case{1, 1, 30}, Case{2, 1, 15}, Case{0.5f, 1, 60}, Case{1, 0, 30}, Case{1, 3, 30}}) {
        Time::SetTimeScale(c.timeScale);
        source->pitch = c.pitch;
        // The same source serves every case; the previous one has run to silence, so each Play
        // starts with no channel left over.
        source->Play();
        EXPECT_TRUE(source->isPlaying());
        EXPECT_EQ(null->channels().size(), 1u);
        EXPECT_EQ(FramesUntilSilent(), c.frames) << "pitch " << c.pitch << " scale " << c.timeScale;
        EXPECT_TRUE(null->channels().empty()) << "the back-end channel ends with it";
    }
}

TEST_F(Sources, LoopingMusicKeepsPlayingAndWraps) {
    source->loop = true;
    source->Play();
    world.RunFor(1.3);
    EXPECT_TRUE(source->isPlaying());
    // 1.3 s is two full rounds of 0.5 s plus 0.3 s. The tolerance is a little more than one frame.
    EXPECT_NEAR(source->time(), 0.3, 0.02);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    // Stop rewinds to the start, unlike Pause, which keeps the position.
    EXPECT_EQ(source->time(), 0);
}

TEST_F(Sources, PlayDelayedCountsAsPlayingAndSoundsAfterTheDelay) {
    source->PlayDelayed(0.25f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(null->channels().empty()) << "nothing sounds during the delay";
    // The delay is 15 frames. This runs 12, still silent; the next 0.1 s brings it to 18, so the
    // sound has begun.
    world.RunFor(0.2);
    EXPECT_TRUE(null->channels().empty());
    world.RunFor(0.1);
    EXPECT_EQ(null->channels().size(), 1u);
    EXPECT_EQ(FramesUntilSilent(), 27) << "0.25 s delay + 0.5 s clip = 45 frames, 18 already run";
}

TEST_F(Sources, PauseHoldsTimeAndUnPauseResumesWhereItStopped) {
    source->Play();
    world.RunFor(0.2);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // A paused sound keeps its back-end channel, only marked as paused, so that it can go on from
    // the same place.
    EXPECT_TRUE(null->channels().begin()->second.paused);
    float at = source->time();
    // The pause is longer than the whole clip: if time still counted, the sound would be over by
    // now.
    world.RunFor(1);
    EXPECT_FLOAT_EQ(source->time(), at);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(null->channels().begin()->second.paused);
    EXPECT_EQ(FramesUntilSilent(), 18) << "the remaining 0.3 s";
}

TEST_F(Sources, OneShotsOverlapWithoutTouchingIsPlayingAndStopEndsEverything) {
    auto shot = AudioClip::Silent("shot", 0.1f);
    source->PlayOneShot(shot, 0.5f);
    source->PlayOneShot(shot);
    // isPlaying follows Play and not PlayOneShot, so two sounding one-shots still leave it false,
    // while voiceCount includes them.
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->voiceCount(), 2);
    // Changed after the one-shots began. Their gain is still 0.5 until a frame runs, then becomes
    // 0.8 × 0.5 = 0.4.
    source->volume = 0.8f;
    source->Play();
    EXPECT_EQ(null->channels().size(), 3u);
    EXPECT_FLOAT_EQ(null->channels().begin()->second.gain, 0.5f) << "volume × scale at start";
    world.RunFrame(kFrame);
    EXPECT_FLOAT_EQ(null->channels().begin()->second.gain, 0.4f) << "volume changes reach sounding voices";
    // With the frame above this passes the 0.1 s of both one-shots, leaving only the voice from
    // Play. From here on the first channel in the map is that voice.
    world.RunFor(0.12);
    EXPECT_EQ(source->voiceCount(), 1) << "one-shots end on their own";
    source->mute = true;
    world.RunFrame(kFrame);
    EXPECT_FLOAT_EQ(null->channels().begin()->second.gain, 0);
    EXPECT_TRUE(source->isPlaying()) << "muted sound keeps its time";
    // Started again so that Stop has a one-shot to end as well as the main voice.
    source->PlayOneShot(shot);
    source->Stop();
    EXPECT_EQ(source->voiceCount(), 0);
    EXPECT_TRUE(null->channels().empty());
}

TEST_F(Sources, SeveralSourcesPlayAtOnceAndDisablingStopsOne) {
    auto* second = GameObject::Create("Second")->AddComponent<AudioSource>();
    // Much longer than the first clip, so its end can come only from disabling the object.
    second->clip = AudioClip::Silent("long", 2);
    source->Play();
    second->Play();
    EXPECT_EQ(null->channels().size(), 2u);
    // No frame runs between this and the checks: deactivating stops the sound and frees its
    // channel at once.
    second->gameObject()->SetActive(false);
    EXPECT_FALSE(second->isPlaying());
    EXPECT_EQ(null->channels().size(), 1u);
    second->Play();
    EXPECT_FALSE(second->isPlaying()) << "an inactive source plays nothing";
}

TEST_F(Sources, ContentSourcesPlayOnAwakeAndNameMissingClips) {
    engine::RegisterEngineComponents();
    // Clips are cached by path across tests, so the cache is emptied to have both paths looked up
    // anew while this error list is listening.
    AudioClip::ClearCache();
    ContentErrors errors;
    errors.SetQuiet(true);
    ObjectBuilder builder(errors);
    auto doc = std::make_shared<const nlohmann::json>(nlohmann::json::parse(R"({"objects": [
        {"name": "Music", "components": [{"type": "AudioSource", "clip": "sounds/demo_music", "loop": true, "playOnAwake": true, "volume": 0.5}]},
        {"name": "Broken", "components": [{"type": "AudioSource", "clip": "sounds/nowhere"}]}]})"));
    auto roots = builder.BuildScene(doc, "scene.json");
    ASSERT_EQ(roots.size(), 2u);
    auto* music = roots[0]->GetComponent<AudioSource>();
    // Neither Play nor a frame has run, so playOnAwake took effect while the scene was being
    // built.
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->loop);
    // One error in total also shows that the first object's clip was found. The index in the place
    // counts from 0, so /objects/1 is "Broken".
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.entries()[0].where, "scene.json: /objects/1/components/0/clip");
    EXPECT_NE(errors.entries()[0].message.find("sounds/nowhere"), std::string::npos);
    auto* broken = roots[1]->GetComponent<AudioSource>();
    // A missing file still leaves a clip object on the source, marked as a placeholder, rather
    // than null.
    ASSERT_NE(broken->clip, nullptr);
    EXPECT_TRUE(broken->clip->placeholder());
}

// SDL picks its driver from the environment; this restores it afterwards.
class ScopedAudioDriver {
  public:
    // Create this before the World or back-end that opens audio, since SDL reads the variable on
    // opening. Locals are destroyed in reverse order, so the old value returns after the device
    // user is gone. The old text is copied because setenv may invalidate the pointer from getenv.
    explicit ScopedAudioDriver(const char* driver) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) previous_ = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~ScopedAudioDriver() {
        // An empty previous_ stands for a variable that was not set, which is restored by removing
        // it.
        if (previous_.empty())
            unsetenv("SDL_AUDIODRIVER");
        else
            setenv("SDL_AUDIODRIVER", previous_.c_str(), 1);
    }

  private:
    std::string previous_;
};

TEST(AudioDevice, NoDeviceFallsBackToTheNullBackEndWithOneLine) {
    ScopedAudioDriver driver("no_such_driver");
    World world;
    // Opened before the module is added, because the line being counted is logged on opening.
    LogCapture log;
    auto* audio = world.AddModule<AudioModule>(AudioModule::Mode::Device);
    EXPECT_FALSE(audio->audible());
    EXPECT_EQ(log.Count("audio: no device ("), 1) << log.Text();
    EXPECT_TRUE(log.Contains("sound is off"));
    auto* source = GameObject::Create("S")->AddComponent<AudioSource>();
    source->clip = AudioClip::Silent("s", 0.1f);
    source->Play();
    // Twice the clip's length: the null back-end has to end the sound by itself, with no device
    // reporting that it finished.
    world.RunFor(0.2);
    EXPECT_FALSE(source->isPlaying()) << "timing is the same without a device";
}

// A window's first picture waits for no sound device: it opens in the second frame, and what the first
// frame started plays on it; where none opens, the sounds are dropped with the one usual line.
TEST(AudioDevice, ADeviceOpenedAfterTheFirstFramePlaysWhatTheFirstFrameStarted) {
    ScopedAudioDriver driver("dummy");
    {
        // Its own scope closes the probe's device before the tested module opens one.
        World probe;
        if (!probe.AddModule<AudioModule>()->audible()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    }
    World world;
    LogCapture log;
    auto* audio = world.AddModule<AudioModule>(AudioModule::Mode::DeviceAfterFirstFrame);
    auto* source = GameObject::Create("S")->AddComponent<AudioSource>();
    source->clip = AudioClip::Silent("quiet", 0.5f);
    // Asked for while no device is open, so the request has to be kept until the second frame.
    source->Play();
    world.RunFrame(kFrame);
    EXPECT_FALSE(audio->audible()) << "the first frame opened the device";
    world.RunFrame(kFrame);
    // Asserted because the mixer's channel count below means something only with an open device.
    // Mix_Playing(-1) counts over all channels.
    ASSERT_TRUE(audio->audible());
    EXPECT_EQ(Mix_Playing(-1), 1) << "the sound the first frame asked for plays";
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(log.Text(), "");
}

TEST(AudioDevice, NoDeviceAfterTheFirstFrameFallsBackWithOneLine) {
    ScopedAudioDriver driver("no_such_driver");
    World world;
    LogCapture log;
    auto* audio = world.AddModule<AudioModule>(AudioModule::Mode::DeviceAfterFirstFrame);
    auto* source = GameObject::Create("S")->AddComponent<AudioSource>();
    source->clip = AudioClip::Silent("s", 0.1f);
    source->Play();
    world.RunFrame(kFrame);
    EXPECT_EQ(log.Count("audio: no device ("), 0) << "the first frame tried to open the device";
    // Twelve more frames: the first of them tries the device and fails. The count staying at 1
    // shows that later frames do not log again.
    world.RunFor(0.2);
    EXPECT_FALSE(audio->audible());
    EXPECT_NE(dynamic_cast<NullAudioBackend*>(&audio->backend()), nullptr);
    EXPECT_EQ(log.Count("audio: no device ("), 1) << log.Text();
    EXPECT_FALSE(source->isPlaying()) << "timing is the same without a device";
}

TEST(AudioDevice, MixerPlaysThroughARealDevice) {
    ScopedAudioDriver driver("dummy");
    World world;
    LogCapture log;
    auto* audio = world.AddModule<AudioModule>(AudioModule::Mode::Device);
    if (!audio->audible()) GTEST_SKIP() << "SDL has no dummy audio driver here: " << log.Text();
    auto* source = GameObject::Create("S")->AddComponent<AudioSource>();
    source->clip = AudioClip::Load("sounds/demo_click");
    source->pitch = 1.5f;
    source->Play();
    // A one-shot beside the main sound makes two voices, both sent through the mixer.
    source->PlayOneShot(AudioClip::Load("sounds/demo_hit"));
    world.RunFrame(kFrame);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->voiceCount(), 2);
    world.RunFor(3);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(log.Text(), "");
}

// A silent run (a simulation, a benchmark) opens no device even where one would open, and a run of
// many headless worlds says that sound is off once at most (once per process).
TEST(AudioDevice, ASilentRunOpensNoDeviceAndSaysSoundIsOffAtMostOnce) {
    ScopedAudioDriver driver("dummy");
    {
        World probe;
        if (!probe.AddModule<AudioModule>()->audible()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    }
    LogCapture log;
    {
        // While this object lives, Device mode behaves like a silent run; its end, before the last
        // check, lets devices open again.
        AudioModule::Silence silence;
        for (int i = 0; i < 3; ++i) {
            World world;
            EXPECT_FALSE(world.AddModule<AudioModule>(AudioModule::Mode::Device)->audible());
            World headless;
            headless.AddModule<AudioModule>(AudioModule::Mode::Null);
        }
    }
    // At most one, not exactly one: an earlier test in the same process may already have used up
    // the line.
    EXPECT_LE(log.Count("audio: headless run, sound is off"), 1) << log.Text();
    EXPECT_EQ(log.Count("audio: no device"), 0) << log.Text();
    // Once the silent run ends a device opens again.
    World world;
    EXPECT_TRUE(world.AddModule<AudioModule>()->audible());
}

TEST(AudioDevice, ALongClipRendersOnAWorkerAndStartsWhereItWouldHaveBeen) {
    ScopedAudioDriver driver("dummy");
    // Declared after the driver setting so that Open sees it and the back-end is destroyed before
    // the variable is restored.
    SdlAudioBackend device;
    std::string error;
    if (!device.Open(error)) GTEST_SKIP() << "SDL has no dummy audio driver here: " << error;
    LogCapture log;
    // Another test may have rendered this clip already; a fresh one is needed, or nothing would
    // have to wait.
    AudioClip::ClearCache();
    AudioClipPtr music = AudioClip::Load("sounds/muzik_arka_1");
    ASSERT_GT(music->length(), 1.0f);
    ASSERT_FALSE(music->rendered());

    // Start gives a usable, non-negative handle at once, although the samples do not exist yet.
    const int waiting = device.Start(music, 1, 1, true, 0);
    ASSERT_GE(waiting, 0);
    const int stopped = device.Start(music, 1, 1, false, 0);
    device.Stop(stopped);  // stopped while waiting: it must never start
    // Taken after both starts and before Update, so the later checks count only what Update adds.
    const int before = Mix_Playing(-1);
    // The worker's own time, not the engine's: give it up to ten seconds on a busy machine.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Only polls; nothing here starts a sound. The waiting ones start in Update, on this thread,
    // once the clip is rendered.
    while (!music->rendered() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(music->rendered()) << "the worker renders the clip";
    device.Update();
    EXPECT_EQ(Mix_Playing(-1), before + 1) << "only the sound still wanted starts";
    // The handle given out while waiting still addresses the sound now that it plays, for both
    // gain and stop.
    device.SetGain(waiting, 0.5f);
    device.Stop(waiting);
    EXPECT_EQ(Mix_Playing(-1), before);
    // Closed by hand, so that anything logged on closing is caught by the check below.
    device.Close();
    EXPECT_EQ(log.Text(), "");
}

}  // namespace
