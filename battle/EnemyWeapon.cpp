/*
 * Runs an enemy weapon's cycle of firing and retargeting. FixedUpdate fires at the chosen floor
 * and, once that target is gone, starts a coroutine that waits, picks a random standing player
 * floor and permits fire again. hedefSecBool keeps FixedUpdate from starting another search before
 * the pick is made, and hedefvarmi ends the searching when no floor is left.
 */
#include "battle/EnemyWeapon.h"

#include "battle/DusmanKuesiniDondurEkKod.h"
#include "battle/GameMenager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void EnemyWeapon::Start() {
    // Runs after the battle set-up, so it sees the difficulty that set-up chose.
    ZorlukSaniyesiAyarla();
    // Every enemy weapon carries the freeze flag, also one whose resource left it out.
    DusmanKuesiniDondurEkKod* freeze = GetComponent<DusmanKuesiniDondurEkKod>();
    freeze_ = freeze ? freeze : gameObject()->AddComponent<DusmanKuesiniDondurEkKod>();
}

// Levels 2 to 5 draw a random pause on each call; for any other level `seconds` keeps the value it
// had.
bool EnemyWeapon::PauseFor(int zorluk, float& seconds) {
    switch (zorluk) {
        case 1:
            seconds = 0.05f;
            return true;
        case 2:
            seconds = engine::Random::Range(0.0f, 2.0f);
            return true;
        case 3:
            seconds = engine::Random::Range(1.0f, 3.0f);
            return true;
        case 4:
            seconds = engine::Random::Range(2.0f, 4.0f);
            return true;
        case 5:
            seconds = engine::Random::Range(3.0f, 5.0f);
            return true;
        default:
            return false;
    }
}

void EnemyWeapon::ZorlukSaniyesiAyarla() {
    PauseFor(GameMenager::zorluk, zorlukSaniyesi);
}

bool EnemyWeapon::Frozen() const {
    DusmanKuesiniDondurEkKod* f = freeze_.get();
    return f && f->donduruldumu;
}

void EnemyWeapon::FixedUpdate() {
    // Leaving before the clocks advance means that frozen time does not count towards the next
    // shot.
    if (Frozen()) return;
    AimAndFire(atesEtsinmi);
    float dt = engine::Time::deltaTime();
    time += dt;
    detatimeKontrolu += dt;
    if (!Target() && hedefvarmi && hedefSecBool) {
        hedefSecBool = false;
        atesEtsinmi = false;
        StartCoroutine(ZorlukBEklemesi());
    }
}

void EnemyWeapon::HedefSec() {
    StartCoroutine(ZorlukBEklemesi());
}

engine::Coroutine EnemyWeapon::ZorlukBEklemesi() {
    // The pause is split around the pick: with 3 seconds, the target is chosen after 1.5 and
    // firing is allowed after 3.
    co_await engine::WaitForSeconds(zorlukSaniyesi * 0.5f);
    myGm.clear();
    if (GameMenager* gm = GameMenager::Find())
        for (const auto& anchor : gm->kat_ekleme_noktasi)
            if (engine::GameObject* a = anchor.get();
                a && !a->IsDestroying() && a->transform()->childCount() > 0)
                myGm.push_back(a);
    if (!myGm.empty()) {
        int pick = engine::Random::Range(0, static_cast<int>(myGm.size()));
        SecilenKule = myGm[pick]->transform()->GetChild(0)->gameObject();
    } else {
        hedefvarmi = false;
    }
    hedefSecBool = true;
    co_await engine::WaitForSeconds(zorlukSaniyesi * 0.5f);
    atesEtsinmi = true;
    time = 0;
}
