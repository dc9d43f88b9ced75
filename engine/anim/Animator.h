#pragma once
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimClip.h"
#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

class GameObject;

// Plays small clips on its object when named triggers fire or named bools are set. Every call is
// recorded in History() (tests read what was asked of an animator even when no clip is bound).
// Clips run on scaled engine time in Update. A trigger with no clip stays set until ResetTrigger.
//
// Content: {"type": "Animator", "clips": [CLIP, ...]} and/or {"controller": "anim/weapon"} naming a
// resource whose "clips" list is added (shared by many prefabs).
class Animator : public Component {
  public:
    enum class CallKind { SetTrigger, ResetTrigger, SetBool };
    struct Call {
        CallKind kind;
        std::string name;
        bool value = false;
        uint64_t frame = 0;
        bool operator==(const Call&) const = default;
    };

    std::vector<AnimClip> clips;
    std::string controller;
    // Speed multiplier of every clip.
    float speed = 1;

    void SetTrigger(std::string_view name);
    // SetTrigger for content-wired calls (a button that starts an animation).
    void FireTrigger(std::string name) { SetTrigger(name); }
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // A trigger that was set and not consumed by a clip or reset.
    bool IsTriggerSet(std::string_view name) const;

    const std::vector<Call>& History() const { return history_; }
    // Number of recorded calls of one kind and name.
    int CountCalls(CallKind kind, std::string_view name) const;

    // True while the named clip runs.
    bool IsPlaying(std::string_view clipName) const;
    // Number of times each clip started (by clip name).
    int PlayCount(std::string_view clipName) const;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

  private:
    struct Running {
        size_t clip = 0;
        float elapsed = 0;
        bool reverse = false;  // undoing a bool clip
        Vector3 baseScale;
        Vector3 basePosition;
        Quaternion baseRotation;
        Color baseColor;
    };

    void StartClip(size_t index, bool reverse);
    void StopClip(size_t index, bool restore);
    void ApplyClip(Running& run, float t);
    void FinishClip(Running& run);
    GameObject* TargetOf(const AnimClip& clip) const;
    void LoadController();

    std::vector<Call> history_;
    std::set<std::string, std::less<>> triggers_;
    std::map<std::string, bool, std::less<>> bools_;
    std::vector<Running> running_;
    std::map<std::string, int, std::less<>> playCounts_;
    bool controllerLoaded_ = false;
    // Clips whose target is missing, reported once each.
    mutable std::set<std::string, std::less<>> missingTargets_;
};

}  // namespace engine
