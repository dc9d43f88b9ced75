#pragma once
#include <cstdint>
#include <set>

#include "engine/core/Component.h"

// The tick of the level list: plays its object's audio source each time a level item (tag "LevelSound")
// enters its area while effects are on. The area is the object's UIRect, crossed by the items of a
// scrolling list, or its 2D trigger collider in world space. Quiet for the first second, so building
// the list does not tick.
class LevelKaydirmaSound : public engine::Component {
  public:
    static constexpr const char* kItemTag = "LevelSound";
    static constexpr float kQuietSeconds = 1.0f;

    bool sesAktif = false;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

  private:
    // Items whose rect overlaps the area, by instance id, as of the last frame.
    void TrackUiItems();
    void Tick();

    std::set<uint64_t> inside_;
};
