/*
 * Sets one bool at start, then fires one trigger on a timer for as long as the coroutine lives.
 */
#include "app/DemoAnimatorDriver.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace app {
using namespace engine;

void DemoAnimatorDriver::Start() {
    auto* animator = GetComponent<Animator>();
    if (!animator) {
        Log::Error("demo: animator driver on " + transform()->Path() + " has no Animator");
        return;
    }
    if (!boolName.empty()) animator->SetBool(boolName, true);
    // An empty trigger or an interval of 0 or less starts no coroutine.
    if (!trigger.empty() && interval > 0) StartCoroutine(Fire());
}

Coroutine DemoAnimatorDriver::Fire() {
    while (true) {
        // The wait comes first: with interval 1, the first firing is at about 1 s.
        co_await WaitForSeconds(interval);
        auto* animator = GetComponent<Animator>();
        animator->ResetTrigger(trigger);
        animator->SetTrigger(trigger);
        if (auto* sound = GetComponent<AudioSource>()) sound->Play();
    }
}

}  // namespace app
