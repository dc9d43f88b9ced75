#pragma once
#include <string>
#include <utility>
#include <vector>

#include "battle/WeaponBase.h"
#include "engine/core/Coroutine.h"

class DusmanKuesiniDondurEkKod;

// A weapon of the enemy's tower: picks a random living player floor, fires at it every
// `AtisSaniyesi`, and when it falls pauses for the difficulty's time before picking the next.
class EnemyWeapon : public WeaponBase {
  public:
    explicit EnemyWeapon(std::string component) : WeaponBase(std::move(component), Side::Enemy) {}

    std::vector<engine::Ref<engine::GameObject>> myGm;
    bool hedefSecBool = true;
    bool hedefvarmi = true;
    float zorlukSaniyesi = 0.1f;
    bool atesEtsinmi = false;

    void Start() override;
    void FixedUpdate() override;

    void ZorlukSaniyesiAyarla();
    // The targeting pause for a difficulty level; nothing for levels outside 1..5.
    static bool PauseFor(int zorluk, float& seconds);
    void HedefSec();
    engine::Coroutine ZorlukBEklemesi();

  private:
    bool Frozen() const;
    engine::Ref<DusmanKuesiniDondurEkKod> freeze_;
};
