#pragma once
#include <string>

namespace engine {
class Component;
}

// The battle's calls into the sound manager, each guarded for a scene without one.
class BattleSound {
  public:
    // The de-duplicated play of `name` on the audio source of `owner`'s object.
    static void Cal(engine::Component* owner, const std::string& name);
    // The sound manager's effects flag; true when there is no sound manager (nothing plays anyway).
    static bool SoundOn();
    static void MuzikSesiAyarla(float volume, bool fade);
};
