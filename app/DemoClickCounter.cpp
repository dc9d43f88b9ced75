/*
 * Keeps a click total and shows it in the label, starting from 0. A missing label or sound source
 * is skipped; the count and the log line still happen.
 */
#include "app/DemoClickCounter.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace app {
using namespace engine;

void DemoClickCounter::Start() {
    if (Text* text = label.get()) text->text = prefix + "0";
}

void DemoClickCounter::Count() {
    ++count_;
    if (Text* text = label.get()) text->text = prefix + std::to_string(count_);
    if (auto* sound = GetComponent<AudioSource>()) sound->PlayOneShot(sound->clip);
    Log::Info("demo: button clicked " + std::to_string(count_) + (count_ == 1 ? " time" : " times"));
}

}  // namespace app
