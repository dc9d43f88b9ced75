/*
 * Runs one battle: builds both towers, decides who wins, takes taps and coins, spends bonuses and
 * leads out of the scene. Start fills the anchors and sums the full strengths; katlarDuzenlendi
 * then lets FixedUpdate call RefereeTick, which watches the anchors, ends the battle once and
 * moves the strength bars. Update first stores what lies under the finger in hit, and the tap
 * handlers called after it read that. selectedBonusIndex links the bonus buttons to the tap on an
 * enemy floor, while the stock itself lives in Preferences.
 */
#include "battle/GameMenager.h"

#include "battle/BattleAnim.h"
#include "battle/BattleSound.h"
#include "battle/BattleText.h"
#include "battle/BonusBombaEfek.h"
#include "battle/DusmanKuesiniDondurEkKod.h"
#include "battle/GameManagerButons.h"
#include "battle/KendiniYoket.h"
#include "battle/dusman_kat_deneme.h"
#include "battle/kat_deneme.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "meta/FloatText.h"
#include "meta/PrefKeys.h"
#include "meta/ReklamMenagerLevel.h"
#include "meta/SaveData.h"

using engine::GameObject;
using engine::Input;
using engine::Preferences;
using engine::Ref;

// Static, so it carries over between battles: ZorlukYildizAyarla leaves it alone on levels with a
// KatSayisi below 3.
int GameMenager::zorluk = 1;
float GameMenager::PlayerPower = 0;
float GameMenager::DusmanPower = 0;

namespace {
engine::Ref<GameMenager> cached;
}

// The cached manager is dropped once its object is gone or being destroyed, as after a scene
// change; the search by name then runs again. A failed search stores null, so the next call
// searches anew.
GameMenager* GameMenager::Find() {
    if (GameMenager* gm = cached.get(); gm && !gm->gameObject()->IsDestroying()) return gm;
    GameObject* go = GameObject::Find("GameMenager");
    GameMenager* gm = go ? go->GetComponent<GameMenager>() : nullptr;
    cached = gm;
    return gm;
}

void GameMenager::Awake() {
    for (auto& bg : bgLer)
        if (bg) bg->SetActive(false);
    if (!bgLer.empty()) {
        int pick = engine::Random::Range(0, static_cast<int>(bgLer.size()));
        if (bgLer[pick]) bgLer[pick]->SetActive(true);
    }
}

// The order matters: LevelBul gives the number that LoadJson checks, the level text shows the
// checked number, and DusmanKatlariEkle sets the dusmanKatSayisi that ZorlukYildizAyarla reads.
// startTime_ comes last, so building the towers is not counted as battle time.
void GameMenager::Start() {
    LevelBul();
    LoadJson();
    BattleText::Set(levelText.get(),
                    engine::Localization::Format("battle.level", {std::to_string(loadedLevelCPU)}));
    PlayerOku();
    KatlariEklePlayer();
    DusmanKatlariEkle();
    ZorlukYildizAyarla();
    // An unreadable level list builds no enemy: the referee then stays off instead of declaring a win.
    katlarDuzenlendi = !levelData.Levels.empty();
    CoinBaslat();
    BonusGoster();
    TimerBgTemizle();
    HowtoplayStart();
    MuzikAyarla();
    startTime_ = engine::Time::timeAsDouble();
}

void GameMenager::LevelBul() {
    int stored = Preferences::GetInt(PrefKeys::levelcpu);
    if (stored != 0) loadedLevelCPU = stored;
    if (PanelUI) PanelUI->SetActive(false);
}

void GameMenager::LoadJson() {
    levelData = LevelDataList::LoadShipped();
    int count = static_cast<int>(levelData.Levels.size());
    // After this, loadedLevelCPU - 1 is a valid index whenever the list is not empty, which
    // DusmanKatlariEkle relies on. With 20 levels, a stored 21 plays level 1; the preference is
    // not rewritten here.
    if (count > 0 && (loadedLevelCPU < 1 || loadedLevelCPU > count)) {
        engine::Log::Warning("GameMenager: level " + std::to_string(loadedLevelCPU) +
                             " is not in the list of " + std::to_string(count) + " levels; playing level 1");
        loadedLevelCPU = 1;
    }
}

void GameMenager::PlayerOku() {
    pm = SaveData::ReadPlayer();
}

// Puts a floor under the anchor and a weapon under the floor's child 0. Returns null when there is
// no floor; a missing weapon still leaves the floor. strength is written only if the floor has a
// FloorBase, so callers preset it to 0.
GameObject* GameMenager::BuildOn(GameObject* anchor, const std::string& floorPath,
                                 const std::string& weaponPath, float& strength) {
    engine::Prefab floorPrefab = engine::Resources::Load(floorPath);
    if (!floorPrefab) return nullptr;
    GameObject* floor = engine::Object::Instantiate(floorPrefab, anchor->transform()->position(),
                                                    engine::Quaternion::identity(), anchor->transform());
    if (!floor) return nullptr;
    if (auto* f = floor->GetComponent<FloorBase>()) strength = f->live_strong;
    if (!weaponPath.empty() && floor->transform()->childCount() > 0) {
        engine::Transform* mount = floor->transform()->GetChild(0);
        engine::Prefab weaponPrefab = engine::Resources::Load(weaponPath);
        if (weaponPrefab)
            engine::Object::Instantiate(weaponPrefab, mount->position(), engine::Quaternion::identity(),
                                        mount);
    }
    return floor;
}

// An id of -1 stands for an empty slot in Katlar and for no weapon in Silahlar: floor 2 with
// weapon -1 loads "katlar/kat2" alone. A skipped slot keeps its anchor, but the referee counts a
// player anchor only if it has a child.
void GameMenager::KatlariEklePlayer() {
    for (int k = 0; k < pm.KatSayisi && k < static_cast<int>(kat_ekleme_noktasi.size()); ++k) {
        GameObject* anchor = kat_ekleme_noktasi[k].get();
        if (!anchor || pm.Katlar[k] == -1) continue;
        std::string floorPath = "katlar/kat" + std::to_string(pm.Katlar[k]);
        std::string weaponPath =
            pm.Silahlar[k] == -1 ? "" : "silahlar/silah" + std::to_string(pm.Silahlar[k]);
        if (!engine::Resources::Exists(floorPath) ||
            (!weaponPath.empty() && !engine::Resources::Exists(weaponPath))) {
            engine::Log::Error("GameMenager: player slot " + std::to_string(k) + " names " + floorPath +
                               (weaponPath.empty() ? "" : " / " + weaponPath) +
                               ", which is not a resource; the slot stays empty");
            continue;
        }
        float strength = 0;
        if (BuildOn(anchor, floorPath, weaponPath, strength)) PlayerPowerToplam += strength;
    }
}

void GameMenager::DusmanKatlariEkle() {
    if (levelData.Levels.empty()) {
        engine::Log::Error("GameMenager: no level list; the enemy tower is not built");
        return;
    }
    const LevelData& level = levelData.Levels[loadedLevelCPU - 1];
    dusmanKatSayisi = level.KatSayisi;
    engine::Log::Debug("Dusman kat sayisi:" + std::to_string(dusmanKatSayisi));
    for (int k = 0; k < static_cast<int>(dusman_kat_ekleme_noktasi.size()); ++k) {
        // KatSayisi works as the index of the top slot: with 2, slots 0, 1 and 2 are built and the
        // rest are cleared. The referee counts enemy anchors, not floors, so an uncleared one
        // would keep the enemy alive.
        if (k > dusmanKatSayisi) {
            dusman_kat_ekleme_noktasi[k].reset();
            continue;
        }
        GameObject* anchor = dusman_kat_ekleme_noktasi[k].get();
        int floorId = k < static_cast<int>(level.Katlar.size()) ? level.Katlar[k] : -1;
        int weaponId = k < static_cast<int>(level.Silahlar.size()) ? level.Silahlar[k] : -1;
        std::string floorPath = "dusman/katlar/dusman_kat" + std::to_string(floorId);
        std::string weaponPath = "dusman/silahlar/dusman_silah" + std::to_string(weaponId);
        if (!anchor || !engine::Resources::Exists(floorPath) || !engine::Resources::Exists(weaponPath)) {
            // Cleared like the slots above the top floor, so the battle stays winnable.
            engine::Log::Error("GameMenager: level " + std::to_string(loadedLevelCPU) + " enemy slot " +
                               std::to_string(k) + " names " + floorPath + " / " + weaponPath +
                               ", which is not a resource; the slot is cleared");
            dusman_kat_ekleme_noktasi[k].reset();
            continue;
        }
        float strength = 0;
        if (BuildOn(anchor, floorPath, weaponPath, strength)) DusmanPowerToplam += strength;
    }
}

// The stored count goes up with each defeat and back to 0 with a win, so four defeats without a
// win between them set zorluk to 2, and up to three give 1.
void GameMenager::ZorlukYildizAyarla() {
    if (dusmanKatSayisi < 3) return;
    yenilmeSayisi = Preferences::GetInt(PrefKeys::zorluk);
    zorluk = yenilmeSayisi < 4 ? 1 : 2;
}

void GameMenager::CoinBaslat() {
    BattleText::Set(parasay.get(), FloatText(totalCoin));
}

void GameMenager::ShowHand(GameObject* hand, bool show) {
    if (!hand) return;
    hand->SetActive(show);
    if (show) BattleAnim::Trigger(hand, "basla");
}

// Only level 1 shows the guiding hands: first hendBen, then hendDusman once an object tagged "Ben"
// is touched, none after a tap on an enemy floor, and hendOyunBitti at the end of the battle, won
// or lost.
void GameMenager::HowtoplayStart() {
    if (loadedLevelCPU != 1) return;
    ShowHand(hendBen.get(), true);
}

void GameMenager::HowtoplaySelectedTower() {
    if (loadedLevelCPU != 1) return;
    ShowHand(hendBen.get(), false);
    ShowHand(hendDusman.get(), true);
}

void GameMenager::HowtoplaySelectedDusman() {
    if (loadedLevelCPU != 1) return;
    ShowHand(hendBen.get(), false);
    ShowHand(hendDusman.get(), false);
}

void GameMenager::OyunBitti() {
    if (loadedLevelCPU != 1) return;
    ShowHand(hendBen.get(), false);
    ShowHand(hendDusman.get(), false);
    ShowHand(hendOyunBitti.get(), true);
}

void GameMenager::MuzikAyarla() {
    BattleSound::MuzikSesiAyarla(0.1f, true);
}

// ---------------------------------------------------------------------------------------------- referee

int GameMenager::StarsFor(float left, float total) {
    // With a total of 390 the limits lie near 100 and 39: 150 left gives three stars, 50 two and
    // 20 one. A win never gives less than one.
    if (left > total / 3.9f) return 3;
    if (left > total / 10.0f) return 2;
    return 1;
}

float GameMenager::BarY(float power, float total) {
    // Without a total there is nothing to divide by, so the bar stands at its empty mark.
    // Otherwise it runs from -1.25 for none to 0.5 for full strength; half gives -0.375.
    if (total <= 0) return -1.25f;
    return power / total * 1.75f - 1.25f;
}

float GameMenager::BattleSeconds() const {
    double end = endTime_ >= 0 ? endTime_ : engine::Time::timeAsDouble();
    return static_cast<float>(end - startTime_);
}

// The referee runs when more than 0.1 seconds have gathered, not in every physics step. Once
// oyunBitti is set it stays off, so a result is declared once and the bars stay where the last
// tick put them.
void GameMenager::FixedUpdate() {
    if (static_cast<double>(detatimeKontrolu) > 0.1 && !oyunBitti && katlarDuzenlendi) {
        detatimeKontrolu = 0;
        RefereeTick();
    }
    detatimeKontrolu += engine::Time::deltaTime();
}

namespace {
// A destroyed anchor counts as gone as soon as it is marked, without waiting for its removal.
bool Exists(const Ref<GameObject>& anchor) {
    GameObject* a = anchor.get();
    return a && !a->IsDestroying();
}
bool HasFloor(const Ref<GameObject>& anchor) {
    return Exists(anchor) && anchor->transform()->childCount() > 0;
}
}  // namespace

// The player lives while an anchor still has a floor on it, the enemy while an anchor still
// exists. The player is checked first, so if both towers fall between two ticks the battle is
// lost.
void GameMenager::RefereeTick() {
    bool playerAlive = false;
    for (const auto& a : kat_ekleme_noktasi) playerAlive = playerAlive || HasFloor(a);
    if (!playerAlive) {
        engine::Log::Debug("Kaybettiniz.");
        Preferences::SetInt(PrefKeys::zorluk, Preferences::GetInt(PrefKeys::zorluk) + 1);
        oyunBitti = true;
        endTime_ = engine::Time::timeAsDouble();
        if (auto* buttons = GetComponent<GameManagerButons>())
            buttons->Kaybettiniz(totalCoin, dusmanKatSayisi);
        if (auto* ads = ReklamMenagerLevel::Find()) ads->SonucBildir(false);
        OyunBitti();
    } else {
        bool enemyAlive = false;
        for (const auto& a : dusman_kat_ekleme_noktasi) enemyAlive = enemyAlive || Exists(a);
        if (!enemyAlive) {
            engine::Log::Debug("Kazandınız!!!");
            Preferences::SetInt(PrefKeys::zorluk, 0);
            oyunBitti = true;
            endTime_ = engine::Time::timeAsDouble();
            // PlayerPowerToplamGO dates from the previous tick, as UpdateBars runs only at the end
            // of this one.
            int star = StarsFor(PlayerPowerToplamGO, PlayerPowerToplam);
            if (auto* buttons = GetComponent<GameManagerButons>())
                buttons->Kazandiniz(star, totalCoin, loadedLevelCPU, dusmanKatSayisi);
            if (auto* ads = ReklamMenagerLevel::Find()) ads->SonucBildir(true);
            if (auto* ads = ReklamMenagerLevel::Find()) ads->OyunBitti();
            OyunBitti();
        }
    }
    UpdateBars();
}

// Floor picks the component of one side. It is looked for on child 0 of the anchor, and an anchor
// without a floor or without that component adds nothing.
template <class Floor>
float GameMenager::MeasurePower(const std::vector<Ref<GameObject>>& anchors) {
    float sum = 0;
    for (const auto& a : anchors) {
        if (!HasFloor(a)) continue;
        if (auto* f = a->transform()->GetChild(0)->gameObject()->GetComponent<Floor>()) sum += f->live_strong;
    }
    return sum;
}

// The totals were fixed when the towers were built, so damage and lost floors both lower the share
// a bar shows. PlayerPowerToplamGO keeps the player's sum for the star count.
void GameMenager::UpdateBars() {
    PlayerPower = MeasurePower<kat_deneme>(kat_ekleme_noktasi);
    PlayerPowerToplamGO = PlayerPower;
    if (GameObject* mask = Player_bar_maske.get()) {
        engine::Vector3 p = mask->transform()->localPosition();
        mask->transform()->SetLocalPosition({p.x, BarY(PlayerPower, PlayerPowerToplam), p.z});
    }
    DusmanPower = MeasurePower<dusman_kat_deneme>(dusman_kat_ekleme_noktasi);
    if (GameObject* mask = Dusman_bar_maske.get()) {
        engine::Vector3 p = mask->transform()->localPosition();
        mask->transform()->SetLocalPosition({p.x, BarY(DusmanPower, DusmanPowerToplam), p.z});
    }
}

// ---------------------------------------------------------------------------------------------- taps

void GameMenager::Update() {
    if (!GameManagerButons::isPause) return;
    if (Input::GetMouseButtonDown(0)) {
        RaykestBul();
        KulelerTiklandi();
        HedefKulereTiklandimi();
    }
    if (Input::touchCount() > 0) {
        engine::Touch touch = Input::GetTouch(0);
        if (touch.phase == engine::TouchPhase::Began) {
            RaykestBul();
            KulelerTiklandi();
            HedefKulereTiklandimi();
        } else if (touch.phase == engine::TouchPhase::Moved) {
            // A finger dragged onto an enemy floor counts like a tap there, so a selected bonus is
            // used. That use clears the selection, so further drag steps do not spend another one.
            RaykestBul();
            ParmakDolasiyor();
            HedefKulereTiklandimi();
        }
    }
}

void GameMenager::RaykestBul() {
    engine::Vector3 world = engine::Camera::MainScreenToWorld(Input::mousePosition());
    // A ray of no length tests the single point under the finger.
    hit = engine::Physics2D::Raycast({world.x, world.y}, {0, 0}, 0);
}

void GameMenager::KulelerTiklandi() {
    if (GameObject* go = hit.gameObject(); go && go->CompareTag("Ben")) HowtoplaySelectedTower();
}

void GameMenager::ParmakDolasiyor() {
    KulelerTiklandi();
}

void GameMenager::HedefKulereTiklandimi() {
    GameObject* go = hit.gameObject();
    if (!go || !go->CompareTag("Dusman")) return;
    // For the bomb, BonusSec checked the stock when it was selected; indexes 0 and 1 have no
    // effect on an enemy floor.
    if (selectedBonusIndex == 3)
        BombaGonder(go);
    else if (selectedBonusIndex == 2 && Preferences::GetFloat(PrefKeys::dondurma) > 0)
        Dondur(go);
    HowtoplaySelectedDusman();
}

// ---------------------------------------------------------------------------------------------- coins

void GameMenager::CoinSay(float para) {
    totalCoin += para;
    StartCoroutine(CountTo(static_cast<int>(para)));
}

// target is the amount just added, not the end value: with totalCoin at 120 and target 20 the text
// climbs from 100 to 120 and shows 110 at half of duration. CoinSay therefore raises totalCoin
// first. The loop stops before the full value is due, so the last Set writes it.
engine::Coroutine GameMenager::CountTo(int target) {
    int end = static_cast<int>(totalCoin);
    int start = end - target;
    float timer = 0;
    while (timer < duration) {
        float t = timer / duration;
        BattleText::Set(parasay.get(), std::to_string(static_cast<int>(start + (end - start) * t)));
        co_await engine::NextFrame();
        timer += engine::Time::deltaTime();
    }
    BattleText::Set(parasay.get(), std::to_string(end));
}

// ---------------------------------------------------------------------------------------------- navigation

engine::Coroutine GameMenager::LoadProgress(const char* scene) {
    auto op = engine::SceneManager::LoadSceneAsync(scene);
    while (op && !op->isDone()) {
        engine::Log::Debug(std::to_string(op->progress()));
        co_await engine::NextFrame();
    }
}

void GameMenager::LoadSceneLogged(const char* scene) {
    engine::Time::SetTimeScale(1);
    StartCoroutine(LoadProgress(scene));
}

// Answers true once, to the first caller; GameManagerButons::Leave asks here too, so two buttons
// pressed in a row cannot load two scenes.
bool GameMenager::BeginLeave() {
    if (leaving_) return false;
    leaving_ = true;
    return true;
}

void GameMenager::NextLevel() {
    if (!BeginLeave()) return;
    loadedLevelCPU += 1;
    // Stored before loading, as the next battle reads its level from this preference in LevelBul.
    Preferences::SetInt(PrefKeys::levelcpu, loadedLevelCPU);
    zorluk = Preferences::GetInt(PrefKeys::hard);
    Preferences::SetInt(PrefKeys::hard, zorluk);
    LoadSceneLogged("level");
}

void GameMenager::ReplayLevel() {
    if (!BeginLeave()) return;
    // Writes the number really played, which may be the 1 that LoadJson fell back to.
    Preferences::SetInt(PrefKeys::levelcpu, loadedLevelCPU);
    LoadSceneLogged("level");
}

// The level-select buttons lead to the level list of the start menu.
void GameMenager::SelectLevel() {
    if (BeginLeave()) LoadSceneLogged("start");
}
void GameMenager::LevelAc() {
    SelectLevel();
}
void GameMenager::SelectLevelGameOver() {
    SelectLevel();
}

// ---------------------------------------------------------------------------------------------- bonuses

const char* GameMenager::BonusKey(int k) {
    // The order koruma, iksir, dondurma, bomba is shared by the panel, duration and name tables;
    // change one and all must follow. Outside 0 to 3 the answer is null, which BonusSec and
    // StokAzalt check.
    static const char* const kKeys[] = {PrefKeys::koruma, PrefKeys::iksir, PrefKeys::dondurma,
                                        PrefKeys::bomba};
    return k >= 0 && k <= 3 ? kKeys[k] : nullptr;
}

void GameMenager::KalkanTimer(int) {
    BonusSec(0);
}
void GameMenager::IksirTimer(int) {
    BonusSec(1);
}
void GameMenager::DondurmaTimer(int) {
    BonusSec(2);
}
void GameMenager::BombaTimer(int) {
    BonusSec(3);
}

// Pressing the selected bonus again deselects it; pressing another moves the selection and its
// highlight, child 0 of the panel. Without stock the hint appears and the current selection stays
// as it is.
void GameMenager::BonusSec(int k) {
    const char* key = BonusKey(k);
    if (!key) return;
    if (!(Preferences::GetFloat(key) > 0)) {
        BosBonusIpucu(k);
        return;
    }
    TimerBgTemizle();
    if (selectedBonusIndex == k) {
        selectedBonusIndex = -1;
        return;
    }
    selectedBonusIndex = k;
    GameObject* panels[] = {kalkanPanel.get(), iksirPanel.get(), dondurmaPanel.get(), bombaPanel.get()};
    if (GameObject* panel = panels[k]; panel && panel->transform()->childCount() > 0)
        panel->transform()->GetChild(0)->gameObject()->SetActive(true);
}

void GameMenager::StokAzalt(int k) {
    const char* key = BonusKey(k);
    if (!key) return;
    float left = Preferences::GetFloat(key) - 1;
    // Stock is a float and stops at 0: 3 becomes 2, 0.5 becomes 0.
    Preferences::SetFloat(key, left > 0 ? left : 0);
    BonusGoster();
}

void GameMenager::PlayBounusMusic() {
    if (!BattleSound::SoundOn()) return;
    if (auto* source = GetComponent<engine::AudioSource>(); source && source->clip) {
        source->Stop();
        source->Play();
    }
}

// Launches the bomb from its start point, or from this object if none is set, and hands it the
// tapped floor as hedef. If the prefab cannot be loaded no bomb appears, but the stock still goes
// down by one.
void GameMenager::BombaGonder(GameObject* floor) {
    engine::Prefab prefab = engine::Resources::Load("efekler/bomba2");
    GameObject* start = BombaBaslangicefekNoktasi.get();
    engine::Vector3 at = start ? start->transform()->position() : transform()->position();
    if (GameObject* bomb =
            prefab ? engine::Object::Instantiate(prefab, at, engine::Quaternion::identity()) : nullptr)
        if (auto* steer = bomb->GetComponent<BonusBombaEfek>()) steer->hedef = floor;
    if (floor->transform()->childCount() > 1)
        BattleAnim::Trigger(floor->transform()->GetChild(1)->gameObject(), "basla");
    TimerBgTemizle();
    // Must run before selectedBonusIndex becomes -1, since it reads the index to choose panel and
    // duration.
    TimerlerBaslat();
    selectedBonusIndex = -1;
    StokAzalt(3);
    PlayBounusMusic();
}

namespace {
// The freeze flag of the weapon standing on an enemy floor (mount = child 0, weapon = its child 0).
DusmanKuesiniDondurEkKod* FreezeOf(GameObject* floor) {
    if (floor->transform()->childCount() == 0) return nullptr;
    engine::Transform* mount = floor->transform()->GetChild(0);
    if (mount->childCount() == 0) return nullptr;
    return mount->GetChild(0)->gameObject()->GetComponent<DusmanKuesiniDondurEkKod>();
}
}  // namespace

void GameMenager::Dondur(GameObject* floor) {
    // A floor without a freezable weapon costs no stock: the selection stays for another floor.
    DusmanKuesiniDondurEkKod* freeze = FreezeOf(floor);
    if (!freeze) {
        engine::Log::Warning("GameMenager: the tapped enemy floor carries no weapon to freeze");
        return;
    }
    if (engine::Prefab prefab = engine::Resources::Load("efekler/dondurma")) {
        GameObject* picture = engine::Object::Instantiate(prefab, floor->transform()->position(),
                                                          engine::Quaternion::identity(), floor->transform());
        // The picture lasts as long as the freeze.
        if (auto* timer = picture ? picture->GetComponent<KendiniYoket>() : nullptr)
            timer->Saniye = static_cast<float>(dondurmaEfegiSuresi);
    }
    TimerBgTemizle();
    TimerlerBaslat();
    selectedBonusIndex = -1;
    StokAzalt(2);
    PlayBounusMusic();
    // Uses the same dondurmaEfegiSuresi as the picture, and runs even if the picture could not be
    // loaded.
    freeze->DusmanKuleyiDondur(dondurmaEfegiSuresi);
}

void GameMenager::BonusGoster() {
    BattleText::Set(KalkanText.get(), FloatText(Preferences::GetFloat(PrefKeys::koruma)));
    BattleText::Set(IksirText.get(), FloatText(Preferences::GetFloat(PrefKeys::iksir)));
    BattleText::Set(DondurmaText.get(), FloatText(Preferences::GetFloat(PrefKeys::dondurma)));
    BattleText::Set(BombaText.get(), FloatText(Preferences::GetFloat(PrefKeys::bomba)));
    GameObject* panels[] = {kalkanPanel.get(), iksirPanel.get(), dondurmaPanel.get(), bombaPanel.get()};
    for (int k = 0; k < 4; ++k)
        if (engine::Transform* empty = panels[k] ? panels[k]->transform()->Find("bos") : nullptr)
            empty->gameObject()->SetActive(!(Preferences::GetFloat(BonusKey(k)) > 0));
}

void GameMenager::SecimIptalSesi() {
    const uint64_t frame = engine::Time::frameCount();
    // Several calls in one frame play the sound once. The frame is recorded only after the clip
    // and the sound setting have passed their checks.
    if (frame == secimIptalKaresi_ || !secimIptalSesi || !BattleSound::SoundOn()) return;
    secimIptalKaresi_ = frame;
    if (auto* source = GetComponent<engine::AudioSource>()) source->PlayOneShot(secimIptalSesi, 0.8f);
}

std::string GameMenager::BonusAdi(int k) {
    static constexpr const char* kNames[] = {"battle.shield", "battle.potion", "battle.freeze",
                                             "battle.bomb"};
    return k >= 0 && k < 4 ? engine::Localization::Get(kNames[k]) : std::string();
}

void GameMenager::BosBonusIpucu(int k) {
    GameObject* note = bonusYokIpucu.get();
    if (!note) return;
    BattleText::Set(bonusYokYazi.get(), engine::Localization::Format("battle.bonus_empty", {BonusAdi(k)}));
    note->SetActive(true);
    // Numbers this showing so that an older timer cannot hide a newer hint: after two quick
    // presses the first timer holds 1, finds 2 and does nothing, and the second hides the note.
    const int shown = ++bonusYokGosterim_;
    Invoke("BosBonusIpucuGizle", kBonusYokSaniye, [this, shown] {
        if (shown != bonusYokGosterim_) return;
        if (GameObject* n = bonusYokIpucu.get()) n->SetActive(false);
    });
}

void GameMenager::TimerBgTemizle() {
    for (GameObject* panel : {kalkanPanel.get(), iksirPanel.get(), dondurmaPanel.get(), bombaPanel.get()})
        if (panel && panel->transform()->childCount() > 0)
            panel->transform()->GetChild(0)->gameObject()->SetActive(false);
}

void GameMenager::TimerlerBaslat() {
    GameObject* panels[] = {kalkanPanel.get(), iksirPanel.get(), dondurmaPanel.get(), bombaPanel.get()};
    float durations[] = {korumaTimerEfegiSuresi, iksirTimerEfegiSuresi, dondurmaTimerEfegiSuresi,
                         bombaTimerEfegiSuresi};
    if (selectedBonusIndex < 0 || selectedBonusIndex > 3) return;
    GameObject* panel = panels[selectedBonusIndex];
    // Child 2 is the overlay of the countdown, so a panel with fewer than three children runs
    // none.
    if (!panel || panel->transform()->childCount() < 3) return;
    StartCoroutine(Countdown(panel->transform()->GetChild(2)->gameObject(), durations[selectedBonusIndex]));
}

engine::Coroutine GameMenager::Countdown(GameObject* overlayObject, float seconds) {
    // A Ref notices if the overlay is destroyed between two frames; the check after the
    // subtraction then ends the coroutine before anything touches it.
    Ref<GameObject> overlay = overlayObject;
    overlay->SetActive(true);
    float timer = seconds;
    while (true) {
        timer -= engine::Time::deltaTime();
        if (!overlay) co_return;
        // Leaving before the division also covers seconds = 0. With 10 seconds and 4 left the
        // image is filled to 0.4.
        if (timer <= 0) break;
        if (auto* image = overlay->GetComponent<engine::Image>()) image->fillAmount = timer / seconds;
        co_await engine::NextFrame();
    }
    overlay->SetActive(false);
}
