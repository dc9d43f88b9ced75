/*
 * Turns trigger and bool calls into running clips and moves those forward each frame. SetTrigger
 * and SetBool record the call, make sure the controller's clips are loaded, then start, reverse or
 * stop the clips bound to the name. A run refers to its clip by index into `clips` and holds the
 * target's values from its start, so while clips run the list may grow at the end but must not be
 * reordered or shortened. Update computes each pose from those base values, and OnDisable drops
 * whatever is still running.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;

// 0 → 1 → 0 over the clip: the shape of pulses and flashes.
float Bump(float t) {
    // Half way through, sin(pi/2) gives the full 1; both ends give 0, up to rounding.
    return std::sin(kPi * std::clamp(t, 0.0f, 1.0f));
}
float SmoothStep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Starts and ends with zero slope: t = 0.25 gives 0.0625 * 2.5 = 0.156, t = 0.5 gives 0.5.
    return t * t * (3 - 2 * t);
}

// A sprite wins over an image, and WriteColor must keep the same order so that a flash restores
// the component it read. With neither, `out` is untouched.
bool ReadColor(GameObject& go, Color& out) {
    if (auto* sprite = go.GetComponent<SpriteRenderer>()) return out = sprite->color, true;
    if (auto* image = go.GetComponent<Image>()) return out = image->color, true;
    return false;
}

void WriteColor(GameObject& go, Color c) {
    if (auto* sprite = go.GetComponent<SpriteRenderer>())
        sprite->color = c;
    else if (auto* image = go.GetComponent<Image>())
        image->color = c;
}
}  // namespace

void Animator::Awake() {
    LoadController();
}

void Animator::LoadController() {
    if (controllerLoaded_ || controller.empty()) return;
    // Set before loading, so a missing or malformed resource is reported once and not on every
    // later call. An empty `controller` returns earlier, which lets a name assigned later still
    // load.
    controllerLoaded_ = true;
    auto text = Resources::LoadText(controller);  // logs a missing resource itself
    if (!text) return;
    // With exceptions turned off, bad JSON comes back as a discarded value, tested below.
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    ContentErrors errors;
    std::string where = controller + " (animator of " + transform()->Path() + ")";
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("clips") || !doc["clips"].is_array()) {
        errors.Add(where, "expected {\"clips\": [...]}");
    } else {
        // A clip that fails to parse is left out while the others are still added, after any clips
        // the component already has.
        for (size_t i = 0; i < doc["clips"].size(); ++i)
            if (auto clip =
                    AnimClip::FromJson(doc["clips"][i], where + "/clips/" + std::to_string(i), errors))
                clips.push_back(*clip);
    }
    errors.LogAll();
}

void Animator::SetTrigger(std::string_view name) {
    history_.push_back({CallKind::SetTrigger, std::string(name), true, Time::frameCount()});
    // Covers a call that arrives before Awake has run.
    LoadController();
    bool consumed = false;
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].trigger == name) {
            StartClip(i, false);
            // A matching clip uses up the trigger even when StartClip finds no target.
            consumed = true;
        }
    if (consumed)
        triggers_.erase(std::string(name));
    else
        triggers_.insert(std::string(name));
}

void Animator::ResetTrigger(std::string_view name) {
    history_.push_back({CallKind::ResetTrigger, std::string(name), false, Time::frameCount()});
    if (auto it = triggers_.find(name); it != triggers_.end()) triggers_.erase(it);
}

void Animator::SetBool(std::string_view name, bool value) {
    history_.push_back({CallKind::SetBool, std::string(name), value, Time::frameCount()});
    LoadController();
    auto it = bools_.find(name);
    bool old = it != bools_.end() && it->second;
    bools_[std::string(name)] = value;
    // Only a change acts on clips. A name never set counts as false, so a first SetBool(name,
    // false) is recorded and stored but starts nothing.
    if (old == value) return;
    for (size_t i = 0; i < clips.size(); ++i) {
        if (clips[i].boolName != name) continue;
        const AnimClipKind kind = clips[i].kind;
        bool undoable =
            kind == AnimClipKind::Show || kind == AnimClipKind::Hide || kind == AnimClipKind::Slide;
        // Turning true plays the clip. Turning false runs Show, Hide and Slide in reverse, while
        // ScalePulse, Flash and Rotate are stopped and put back to their base values.
        if (value)
            StartClip(i, false);
        else if (undoable)
            StartClip(i, true);
        else
            StopClip(i, true);
    }
}

bool Animator::GetBool(std::string_view name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    return triggers_.find(name) != triggers_.end();
}

int Animator::CountCalls(CallKind kind, std::string_view name) const {
    return static_cast<int>(std::count_if(history_.begin(), history_.end(),
                                          [&](const Call& c) { return c.kind == kind && c.name == name; }));
}

bool Animator::IsPlaying(std::string_view clipName) const {
    // A clip still waiting out its delay is in running_ too and counts as playing.
    return std::any_of(running_.begin(), running_.end(),
                       [&](const Running& r) { return clips[r.clip].name == clipName; });
}

int Animator::PlayCount(std::string_view clipName) const {
    auto it = playCounts_.find(clipName);
    return it == playCounts_.end() ? 0 : it->second;
}

GameObject* Animator::TargetOf(const AnimClip& clip) const {
    if (clip.target.empty()) return gameObject();
    Transform* found = transform()->Find(clip.target);
    if (!found) {
        // insert reports whether the name is new, which limits the log to one line per clip name
        // although ApplyClip asks for the target every frame.
        if (missingTargets_.insert(clip.name).second)
            Log::Error("animator of " + transform()->Path() + ": clip '" + clip.name + "' has no target '" +
                       clip.target + "'");
        return nullptr;
    }
    return found->gameObject();
}

void Animator::StartClip(size_t index, bool reverse) {
    const AnimClip& clip = clips[index];
    GameObject* target = TargetOf(clip);
    if (!target) return;
    // Counted before the restart check, so restarts and reverse runs add to the count as well.
    playCounts_[clip.name] += 1;
    auto running =
        std::find_if(running_.begin(), running_.end(), [&](const Running& r) { return r.clip == index; });
    if (running != running_.end()) {
        // A restart keeps the values from before the clip began, so pulses do not grow on each other.
        bool slideTurn = clip.kind == AnimClipKind::Slide && running->reverse != reverse;
        if (slideTurn) running->basePosition = target->transform()->localPosition();
        running->elapsed = 0;
        running->reverse = reverse;
        return;
    }
    // The base values are taken now, before the delay passes, not when the clip first moves its
    // target.
    Running run;
    run.clip = index;
    run.reverse = reverse;
    Transform* t = target->transform();
    run.baseScale = t->localScale();
    run.basePosition = t->localPosition();
    run.baseRotation = t->localRotation();
    ReadColor(*target, run.baseColor);
    running_.push_back(run);
}

void Animator::StopClip(size_t index, bool restore) {
    for (auto it = running_.begin(); it != running_.end(); ++it) {
        if (it->clip != index) continue;
        if (restore) ApplyClip(*it, 0);
        running_.erase(it);
        // One match is enough: StartClip reuses an existing run, so a clip index appears at most
        // once in running_.
        return;
    }
}

void Animator::ApplyClip(Running& run, float t) {
    const AnimClip& clip = clips[run.clip];
    GameObject* target = TargetOf(clip);
    if (!target) return;
    Transform* tr = target->transform();
    switch (clip.kind) {
        case AnimClipKind::ScalePulse: {
            // With amount 1.3 the factor goes from 1 to 1.3 at t = 0.5 and back to 1. The z scale
            // keeps its base.
            float f = 1 + (clip.amount - 1) * Bump(t);
            tr->SetLocalScale({run.baseScale.x * f, run.baseScale.y * f, run.baseScale.z});
            break;
        }
        case AnimClipKind::Flash:
            WriteColor(*target, Color::Lerp(run.baseColor, clip.color, Bump(t)));
            break;
        case AnimClipKind::Rotate:
            tr->SetLocalRotation(run.baseRotation *
                                 Quaternion::Euler({0, 0, clip.amount * std::clamp(t, 0.0f, 1.0f)}));
            break;
        case AnimClipKind::Slide: {
            Vector3 offset = run.reverse ? clip.offset * -1.0f : clip.offset;
            float f = clip.returns ? Bump(t) : SmoothStep(t);
            tr->SetLocalPosition(run.basePosition + offset * f);
            break;
        }
        case AnimClipKind::Show:
        case AnimClipKind::Hide:
            break;  // they act when the clip ends
    }
}

void Animator::FinishClip(Running& run) {
    const AnimClip& clip = clips[run.clip];
    if (clip.kind != AnimClipKind::Show && clip.kind != AnimClipKind::Hide) return;
    GameObject* target = TargetOf(clip);
    if (!target) return;
    // The reverse flag flips the outcome: Show gives true forward and false reversed, Hide false
    // forward and true reversed.
    bool show = (clip.kind == AnimClipKind::Show) != run.reverse;
    target->SetActive(show);
}

void Animator::Update() {
    if (running_.empty()) return;
    float dt = Time::deltaTime() * speed;
    std::vector<Running> finished;
    for (size_t i = 0; i < running_.size();) {
        Running& run = running_[i];
        const AnimClip& clip = clips[run.clip];
        run.elapsed += dt;
        // `elapsed` includes the delay: with delay 0.1 and duration 0.4, an elapsed 0.3 leaves 0.2
        // active, so t = 0.5.
        float active = run.elapsed - clip.delay;
        if (active < 0) {
            ++i;
            continue;
        }
        // A zero duration would divide by zero, so it counts as complete at once.
        float t = clip.duration > 0 ? active / clip.duration : 1.0f;
        if (t < 1) {
            ApplyClip(run, t);
            ++i;
            continue;
        }
        // A reverse run undoes a bool once and must end, even if its clip loops.
        if (clip.loop && !run.reverse && clip.duration > 0) {
            // Loops carry the overshoot into the next round; a looping rotation keeps turning.
            if (clip.kind == AnimClipKind::Rotate)
                run.baseRotation = run.baseRotation * Quaternion::Euler({0, 0, clip.amount});
            // The delay is added back so that only the first round waits: delay 0.1, duration 1
            // and elapsed 1.35 leave 1.25 active, so elapsed becomes 0.35 and t 0.25.
            run.elapsed = clip.delay + std::fmod(active, clip.duration);
            ApplyClip(run, run.elapsed - clip.delay > 0 ? (run.elapsed - clip.delay) / clip.duration : 0);
            ++i;
            continue;
        }
        // A frame rarely lands on t = 1, so the end pose is applied explicitly.
        ApplyClip(run, 1);
        // Copied before the erase, which invalidates `run`. The index stays put because the next
        // entry moves into this slot.
        finished.push_back(run);
        running_.erase(running_.begin() + i);
    }
    // Show/hide last: hiding this object calls OnDisable, which touches running_.
    for (Running& run : finished) FinishClip(run);
}

void Animator::OnDisable() {
    // A hidden object comes back in its resting pose.
    for (Running& run : running_)
        if (clips[run.clip].kind != AnimClipKind::Rotate) ApplyClip(run, 0);
    // Pending Show and Hide clips are dropped without acting; stored bools and unconsumed triggers
    // remain.
    running_.clear();
}

}  // namespace engine
