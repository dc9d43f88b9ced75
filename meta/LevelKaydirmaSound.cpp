/*
 * Detects tagged items coming into an area and plays a tick for them. Update compares the items
 * overlapping the object's UIRect with those of the last frame, while the trigger callback reports
 * world-space entries directly; both end in Tick, which decides whether to sound. Tracking also
 * runs during the quiet time, so items already inside when it ends do not tick.
 */
#include "meta/LevelKaydirmaSound.h"

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UIRect.h"
#include "meta/SoundManager.h"

void LevelKaydirmaSound::Awake() {
    Invoke("SesAktif", kQuietSeconds, [this] { sesAktif = true; });
}

void LevelKaydirmaSound::Update() {
    TrackUiItems();
}

void LevelKaydirmaSound::TrackUiItems() {
    auto* area = GetComponent<engine::UIRect>();
    if (!area) return;
    const engine::DrawRect mine = area->WorldRect();
    std::set<uint64_t> now;
    bool entered = false;
    for (engine::GameObject* item : engine::GameObject::FindGameObjectsWithTag(kItemTag)) {
        auto* rect = item->GetComponent<engine::UIRect>();
        if (!rect || item->IsDestroying()) continue;
        const engine::DrawRect overlap = engine::DrawRect::Intersect(mine, rect->WorldRect());
        // Rects that merely share an edge have zero width or height and do not count.
        if (overlap.w <= 0 || overlap.h <= 0) continue;
        now.insert(item->GetInstanceID());
        if (!inside_.count(item->GetInstanceID())) entered = true;
    }
    inside_.swap(now);
    // Several items entering in one frame give a single tick.
    if (entered) Tick();
}

void LevelKaydirmaSound::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other && other->CompareTag(kItemTag)) Tick();
}

void LevelKaydirmaSound::Tick() {
    if (!sesAktif || !SoundManager::Instance || !SoundManager::Instance->soundaktifmi) return;
    if (auto* source = GetComponent<engine::AudioSource>()) source->Play();
}
