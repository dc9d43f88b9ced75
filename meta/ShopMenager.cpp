/*
 * Runs the shop scene: it rebuilds the saved tower from prefabs, lets the player pick a floor, and
 * sells floors, upgrades, weapons and bonuses against the stored coin balance. The tower is held
 * in `pm`, a working copy of the player file, and the objects under the anchors mirror it, so a
 * change to one goes with a change to the other. A touch goes from Update to KatSec, which sets
 * the slot that upgrades and weapon purchases act on. A purchase passes through CanAfford,
 * WritePurchase and Finish in that order. `para` feeds the coin display, while CoinBalance decides
 * what can be paid.
 */
#include "meta/ShopMenager.h"

#include <cstdlib>
#include <memory>

#include "account/pay/CoinBalance.h"
#include "account/pay/ShopCoinHooks.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/BackKey.h"
#include "meta/FloatText.h"
#include "meta/PrefKeys.h"
#include "meta/Satis.h"
#include "meta/SaveData.h"
#include "meta/SoundManager.h"

using engine::GameObject;
using engine::Log;
using engine::Preferences;
using engine::Transform;

namespace {

constexpr const char* kHighlight = "ana_aktif_bg";
// Indexed by bonus id, in the same order as the texts in BonuslariGoster; the two orders have to
// change together.
constexpr const char* kStockKeys[ShopTables::kBonusCount] = {PrefKeys::koruma, PrefKeys::iksir,
                                                             PrefKeys::dondurma, PrefKeys::bomba};
enum Tab { kFloors, kWeapons, kBonuses };

void Show(const engine::Ref<GameObject>& object, bool shown) {
    if (GameObject* go = object.get()) go->SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get()) t->text = value;
}

void SetFill(const engine::Ref<engine::Image>& image, float amount) {
    // Clamped to 0..1: an amount of 1.2 fills the bar completely and -0.1 empties it.
    if (engine::Image* i = image.get()) i->fillAmount = amount < 0 ? 0 : amount > 1 ? 1 : amount;
}

// Children that are not on their way out.
std::vector<GameObject*> LiveChildren(GameObject* parent) {
    // An object already marked for destruction can still hang under its parent, so it is filtered
    // out here; otherwise a floor or weapon just replaced would still be counted. The result is a
    // list of its own, so callers can destroy the children while walking it. A null parent gives
    // an empty list.
    std::vector<GameObject*> out;
    if (!parent) return out;
    Transform* t = parent->transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (GameObject* child = t->GetChild(i)->gameObject(); !child->IsDestroying()) out.push_back(child);
    return out;
}

// A group showing only the child of the current id.
void ShowOnly(const engine::Ref<GameObject>& group, int id) {
    // The id is a position among the live children, so the order of the children in the scene has
    // to match the ids of the price tables. An id out of range hides the whole group.
    std::vector<GameObject*> children = LiveChildren(group.get());
    for (size_t i = 0; i < children.size(); ++i) children[i]->SetActive(static_cast<int>(i) == id);
}

// A group of mini buttons: all shown, the selection frame (child 0 of each) only on the current id.
void FrameOnly(const engine::Ref<GameObject>& group, int id) {
    std::vector<GameObject*> children = LiveChildren(group.get());
    for (size_t i = 0; i < children.size(); ++i) {
        children[i]->SetActive(true);
        std::vector<GameObject*> parts = LiveChildren(children[i]);
        // The frame has to be the first child of its button; a button without children is shown
        // without a frame.
        if (!parts.empty()) parts[0]->SetActive(static_cast<int>(i) == id);
    }
}

void SetHighlight(GameObject* floor, bool on) {
    Transform* bg = floor ? floor->transform()->Find(kHighlight) : nullptr;
    // A null floor, or one without a child of that name, is passed over, so callers need no check
    // of their own.
    if (!bg) return;
    if (auto* sprite = bg->gameObject()->GetComponent<engine::SpriteRenderer>()) sprite->SetEnabled(on);
}

// The slot number after the "-" of an anchor's name; -1 when there is none.
int SlotOf(const std::string& anchorName) {
    // A name such as "point-2" gives 2, while "point2", "point-" and "point-2b" give -1. A number
    // of kSlots or more gives -1 as well, so a result other than -1 lies within the tower's slots.
    size_t dash = anchorName.find('-');
    if (dash == std::string::npos) return -1;
    const std::string digits = anchorName.substr(dash + 1);
    char* end = nullptr;
    long slot = std::strtol(digits.c_str(), &end, 10);
    if (digits.empty() || *end != '\0' || slot < 0 || slot >= PlayerModel::kSlots) return -1;
    return static_cast<int>(slot);
}

}  // namespace

ShopMenager* ShopMenager::Find() {
    GameObject* go = GameObject::Find("GameMenager");
    return go ? go->GetComponent<ShopMenager>() : nullptr;
}

void ShopMenager::InstallCoinHooks() {
    // Neither hook captures anything: the shop or the panel is looked up at each call, so the
    // hooks hold no pointer to a shop that is gone after a scene change.
    UserLogin::ShopCoinHooks::SetShopBalanceSetter([](float balance) {
        // Another scene's "GameMenager" (the battle's) has no shop balance to set.
        if (ShopMenager* shop = Find()) {
            shop->MagazaSatisParaAyarla(balance);
            SetText(shop->genelParaText, FloatText(balance));
            SetText(shop->shopGenelParaText, FloatText(balance));
        }
    });
    UserLogin::ShopCoinHooks::SetCoinPanelCredit([](float coins) {
        Satis* panel = Satis::instance();
        // False tells the caller that nothing was credited here. With a panel loaded, Satis stores
        // the coins and hands the new balance to the shop.
        if (!panel) return false;
        panel->ParaKaydet(coins);
        return true;
    });
}

// ---------------------------------------------------------------------------------------------- opening

void ShopMenager::Start() {
    Show(PanelLoading, false);
    Show(PanelSatis, false);
    // The tables and the player come first, because the tower, the prices and the mini-button
    // calls below read them; SilahlarMiniBtn needs both through SilahfiyatGoster.
    tables = ShopTables::LoadShipped();
    pm = SaveData::ReadPlayer();
    KuleyiKur();
    PanelKuleAktive();
    KatlarMiniBtn(0);
    SilahlarMiniBtn(0);
    BonuslarMiniBtn(0);
    BonuslariGoster();
    ParaGoster();
    SonrakiKatFiyat();
    if (SoundManager* sound = SoundManager::Instance) sound->MuzikSesiAyarla(kMusicVolume, true);
    sesNesnesi = GetComponent<engine::AudioSource>();
}

void ShopMenager::KuleyiKur() {
    // The count comes from the save, so the loop is limited by kSlots as well. In the arrays -1
    // marks a slot without a floor or a floor without a weapon. A weapon hangs on its floor's
    // object, so it is skipped when that object could not be made.
    for (int i = 0; i < pm.KatSayisi && i < PlayerModel::kSlots; ++i) {
        if (pm.Katlar[i] == -1) continue;
        GameObject* floor = PlaceFloor(i, pm.Katlar[i]);
        if (floor && pm.Silahlar[i] != -1) PlaceWeapon(floor, pm.Silahlar[i]);
    }
}

GameObject* ShopMenager::PlaceFloor(int slot, int floorType) {
    // Builds only the object, as a child of the slot's anchor, and leaves `pm` to the caller.
    // Floor type 2 loads "katlar/kat2". The result is null when the anchor is not set or the
    // resource is missing, and callers have to allow for that.
    GameObject* anchor =
        slot < static_cast<int>(kat_ekleme_noktasi.size()) ? kat_ekleme_noktasi[slot].get() : nullptr;
    if (!anchor) {
        Log::Error("ShopMenager: floor anchor " + std::to_string(slot) + " is not set");
        return nullptr;
    }
    const std::string path = "katlar/kat" + std::to_string(floorType);
    engine::Prefab prefab =
        engine::Resources::Exists(path) ? engine::Resources::Load(path) : engine::Prefab{};
    if (!prefab) {
        Log::Error("ShopMenager: slot " + std::to_string(slot) + " names floor type " +
                   std::to_string(floorType) + ", which has no resource " + path +
                   "; the slot is shown empty");
        return nullptr;
    }
    return engine::Object::Instantiate(prefab, anchor->transform()->position(),
                                       engine::Quaternion::identity(), anchor->transform());
}

void ShopMenager::PlaceWeapon(GameObject* floor, int weaponId) {
    std::vector<GameObject*> parts = LiveChildren(floor);
    if (parts.empty()) return;
    const std::string path = "silahlar/silah" + std::to_string(weaponId);
    engine::Prefab prefab =
        engine::Resources::Exists(path) ? engine::Resources::Load(path) : engine::Prefab{};
    if (!prefab) {
        Log::Error("ShopMenager: weapon id " + std::to_string(weaponId) + " has no resource " + path +
                   "; the floor is shown without it");
        return;
    }
    // The floor's first live child is the mount and the weapon becomes its child. SilahEkle clears
    // the old weapon from the same place, so a floor prefab has to keep its mount first.
    Transform* mount = parts[0]->transform();
    engine::Object::Instantiate(prefab, mount->position(), engine::Quaternion::identity(), mount);
}

GameObject* ShopMenager::FloorAt(int slot) const {
    // Null for a slot outside the anchor list and for an anchor with no live floor.
    if (slot < 0 || slot >= static_cast<int>(kat_ekleme_noktasi.size())) return nullptr;
    std::vector<GameObject*> floors = LiveChildren(kat_ekleme_noktasi[slot].get());
    return floors.empty() ? nullptr : floors.back();
}

void ShopMenager::ParaGoster() {
    // Takes the stored balance as the new `para` and sets both texts at once, without the counting
    // that ParaSay starts.
    para = UserLogin::CoinBalance::Read();
    SetText(genelParaText, FloatText(para));
    SetText(shopGenelParaText, FloatText(para));
}

void ShopMenager::BonuslariGoster() {
    // Listed in the order of kStockKeys, since one index picks both the text and its stock.
    const engine::Ref<engine::Text>* texts[] = {&BonusKorumaText, &BonusIksirText, &BonusDondurmaText,
                                                &BonusBombaText};
    for (int i = 0; i < ShopTables::kBonusCount; ++i)
        SetText(*texts[i], FloatText(Preferences::GetFloat(kStockKeys[i])));
}

void ShopMenager::ShowPrice(const engine::Ref<engine::Text>& text, std::optional<float> price) {
    // A dash stands for a price the tables do not hold; CanAfford answers NotForSale for the same
    // case.
    SetText(text, price ? FloatText(*price) : "-");
}

void ShopMenager::SonrakiKatFiyat() {
    // A tower of up to 5 floors can still grow, so it ends at 6: with 5 floors the next price is
    // shown, with 6 the button is masked and reads "Max". KatEkle refuses by the same limit, so
    // the two have to change together.
    if (pm.KatSayisi <= 5) {
        Show(btnKatEkleMaske, false);
        if (pm.KatSayisi <= 0)
            SetText(katEkleParaText, "0");
        else
            ShowPrice(katEkleParaText, tables.AddFloorPrice(pm.KatSayisi));
    } else {
        Show(btnKatEkleMaske, true);
        SetText(katEkleParaText, "Max");
    }
}

void ShopMenager::SilahfiyatGoster() {
    ShowPrice(silahlarBuyParaText, tables.WeaponPrice(secilenSilahId));
    // The mask covers the buy button while no floor is selected or the selected one already
    // carries this weapon. The order of the test matters: `aktifKule` serves as an index only once
    // a floor is selected.
    Show(btnSilahAlMaske, !kuleSecildimi || pm.Silahlar[aktifKule] == secilenSilahId);
    SecimYazilariGoster();
}

std::string ShopMenager::KatAdi(int floorType) {
    return engine::Localization::Get("shop.floor" + std::to_string(floorType));
}

void ShopMenager::SecimYazilariGoster() {
    using engine::Localization;
    const bool selected = kuleSecildimi && aktifKule >= 0 && aktifKule < pm.KatSayisi;
    // Slots count from 0 but the text counts from 1, so slot 0 is named as floor 1.
    SetText(katIpucuText,
            selected ? Localization::Format("shop.floor_selected",
                                            {std::to_string(aktifKule + 1), KatAdi(pm.Katlar[aktifKule])})
                     : Localization::Get("shop.tap_floor"));
    // Without a selection -1 is only a filler, because `selected` is tested before `next` is used.
    // At the last floor type the upgrade text is emptied.
    const int next = selected ? pm.Katlar[aktifKule] + 1 : -1;
    SetText(katYukseltSonucText, selected && next < tables.FloorTypeCount()
                                     ? Localization::Format("shop.upgrade_to", {KatAdi(next)})
                                     : "");
    SetText(silahMaskeNotText, Localization::Get(selected ? "shop.already_carries" : "shop.select_first"));
}

// ---------------------------------------------------------------------------------------------- tabs

void ShopMenager::ShowTab(int tab) {
    ButtonSound();
    // Both panels of each tab are set on every call, so the tab that was open before closes
    // without being remembered.
    Show(PanelKule, tab == kFloors);
    Show(PanelKuleKupru, tab == kFloors);
    Show(PanelSilah, tab == kWeapons);
    Show(PanelsilahKupru, tab == kWeapons);
    Show(PanelBonus, tab == kBonuses);
    Show(PanelBonusKupru, tab == kBonuses);
}

void ShopMenager::PanelKuleAktive() {
    ShowTab(kFloors);
}
void ShopMenager::PanelSilahAktive() {
    ShowTab(kWeapons);
}
void ShopMenager::PanelBonusAktive() {
    ShowTab(kBonuses);
}

void ShopMenager::KatlarMiniBtn(int id) {
    ShowOnly(KatBig, id);
    FrameOnly(KatMini, id);
    // The bar shows the floor's strength as a share of the table's maximum. An id outside the
    // table empties it instead of reading past the end.
    const bool known = id >= 0 && id < tables.FloorTypeCount();
    SetFill(katlarBarMaske, known ? tables.katlarGucPara[id].guc / tables.MaxKatGucu : 0);
}

void ShopMenager::SilahlarMiniBtn(int id) {
    // Stored before SilahfiyatGoster runs, which takes the price and the mask from it; SilahEkle
    // later buys this same id.
    secilenSilahId = id;
    ShowOnly(SilahBig, id);
    FrameOnly(SilahMini, id);
    const bool known = id >= 0 && id < tables.WeaponCount();
    SetFill(silahlarHasarBarMaske, known ? tables.silahlarGucPara[id].guc / tables.MaxSilahHasarGucu : 0);
    SetFill(silahlarHizBarMaske, known ? tables.silahlarGucPara[id].hiz / tables.MaxSilahHizGucu : 0);
    SilahfiyatGoster();
}

void ShopMenager::BonuslarMiniBtn(int id) {
    // BonusEkle buys the id kept here, so the item bought is the one whose price is shown.
    secilenBonusId = id;
    ShowOnly(BonusBig, id);
    FrameOnly(BonusMini, id);
    ShowOnly(BonusTextMini, id);
    ShowOnly(BonusTextBig, id);
    ShowPrice(bonuslarBuyParaText, tables.BonusPrice(id));
}

// ---------------------------------------------------------------------------------------------- selection

void ShopMenager::Update() {
    // Once the exit has begun, neither the back key nor a touch is handled. Otherwise the back key
    // goes first and uses up the frame, so a touch in that frame selects nothing.
    if (leaving_) return;
    if (BackKey::Take()) {
        BackKeyPressed();
        return;
    }
    if (engine::Input::touchCount() == 0) return;
    engine::Touch touch = engine::Input::GetTouch(0);
    // Only the frame in which the first finger lands counts; holding or dragging it does not
    // select again.
    if (touch.phase != engine::TouchPhase::Began) return;
    engine::Vector3 world = engine::Camera::MainScreenToWorld(touch.position);
    // With zero direction and zero length the ray tests the single point under the finger.
    engine::RaycastHit2D hit = engine::Physics2D::Raycast({world.x, world.y}, {0, 0}, 0);
    GameObject* go = hit.gameObject();
    if (go && go->CompareTag("Ben")) KatSec(go);
}

void ShopMenager::KatSec(GameObject* floor) {
    Transform* anchor = floor->transform()->parent();
    // The slot comes from the name of the anchor, not from the floor object, so the anchors in the
    // scene must carry their slot number after the dash. A slot at or past KatSayisi is refused,
    // as the tower has no floor there.
    const int slot = anchor ? SlotOf(anchor->gameObject()->name()) : -1;
    if (slot < 0 || slot >= pm.KatSayisi) {
        Log::Error("ShopMenager: the touched floor does not stand on a numbered anchor of the tower");
        return;
    }
    // All standing floors are cleared first, so the previous selection does not stay lit beside
    // the new one.
    for (const auto& a : kat_ekleme_noktasi)
        for (GameObject* standing : LiveChildren(a.get())) SetHighlight(standing, false);
    SetHighlight(floor, true);
    Transform* bg = floor->transform()->Find(kHighlight);
    aktifresmi = bg ? bg->gameObject() : nullptr;
    aktifKule = slot;

    // Prices are looked up by the type being reached: a floor of type 1 shows the price of type 2.
    // If the tables held 5 types, type 4 would be the last one and show "Max".
    const int next = pm.Katlar[aktifKule] + 1;
    if (next < tables.FloorTypeCount()) {
        ShowPrice(katYukseltParaText, tables.UpgradePrice(next));
        Show(btnKatYukseltMaxMaske, false);
    } else {
        SetText(katYukseltParaText, "Max");
        Show(btnKatYukseltMaxMaske, true);
    }
    Show(btnKatYukseltMaske, false);
    // Set after `aktifKule` and before SilahfiyatGoster, which uses both to word the texts.
    kuleSecildimi = true;
    SilahfiyatGoster();
    Show(btnSilahAlMaske, false);
}

// ---------------------------------------------------------------------------------------------- purchases

ShopMenager::Outcome ShopMenager::CanAfford(std::optional<float> price, const std::string& item) {
    // Tested before the balance, since a missing price has no value to compare.
    if (!price) {
        Log::Error("ShopMenager: the price tables hold no price for " + item + "; it cannot be bought");
        return Outcome::NotForSale;
    }
    // The stored balance is the truth: coins may have arrived since the shop last showed them.
    if (!UserLogin::CoinBalance::CanPay(*price)) return Outcome::TooFewCoins;
    return Outcome::Affordable;
}

void ShopMenager::ParaEksilt(float price) {
    // Checked by CanAfford just before: the balance holds the price and the result is exact.
    para = UserLogin::CoinBalance::Pay(price).value_or(UserLogin::CoinBalance::Read());
    // ParaSay works back from the new balance, so `para` has to be set before this call.
    ParaSay(price);
}

// The one place a purchase is written, and always in this order: the item first, the coins second. A crash
// between the two writes then gives the item for free; it never takes the coins for nothing. An item that
// could not be written costs nothing either.
ShopMenager::Outcome ShopMenager::WritePurchase(float price, const std::function<bool()>& storeItem) {
    if (!storeItem()) {
        Log::Error("ShopMenager: the purchase was not stored, so its " + FloatText(price) +
                   " coins are not taken");
        return Outcome::NotStored;
    }
    ParaEksilt(price);
    return Outcome::Paid;
}

void ShopMenager::Finish(Outcome outcome) {
    // Affordable does not arrive here, because the purchase methods replace it with the result of
    // WritePurchase. NotForSale and NotStored share the failure panel; only TooFewCoins has a
    // panel of its own.
    if (outcome == Outcome::Paid) {
        PlayClip(BasariliIslemSesi);
        return;
    }
    Show(outcome == Outcome::TooFewCoins ? PanelParaYetersiz : PanelBasarisiz, true);
    PlayClip(BasarisizliIslemSesi);
}

bool ShopMenager::SavePlayer() {
    // Writes the whole of `pm`, so a purchase has to make its change there before this runs.
    if (SaveData::WritePlayer(pm)) return true;
    Log::Error("ShopMenager: \"Player.json\" could not be written");
    return false;
}

void ShopMenager::KatEkle() {
    if (pm.KatSayisi > 5 || pm.KatSayisi < 0) return;
    const std::optional<float> price = tables.AddFloorPrice(pm.KatSayisi);
    Outcome outcome = CanAfford(price, "adding a floor");
    if (outcome == Outcome::Affordable) {
        // The count doubles as the index of the next free slot. With 2 floors the new one goes to
        // slot 2 at the price of AddFloorPrice(2), and the count becomes 3; SonrakiKatFiyat then
        // shows the price for a tower of 3.
        const int slot = pm.KatSayisi;
        pm.Katlar[slot] = 0;
        pm.Silahlar[slot] = -1;
        PlaceFloor(slot, 0);
        pm.KatSayisi += 1;
        outcome = WritePurchase(*price, [this] { return SavePlayer(); });
        SonrakiKatFiyat();
    }
    Finish(outcome);
}

void ShopMenager::KatYukselt() {
    if (!kuleSecildimi) return;
    const int next = pm.Katlar[aktifKule] + 1;
    if (next >= tables.FloorTypeCount()) return;
    const std::optional<float> price = tables.UpgradePrice(next);
    Outcome outcome = CanAfford(price, "an upgrade to floor type " + std::to_string(next));
    if (outcome == Outcome::Affordable) {
        // Looked up before the new floor is placed: once both stand under the anchor, FloorAt
        // could pick the new one.
        if (GameObject* old = FloorAt(aktifKule)) engine::Object::Destroy(old);
        GameObject* floor = PlaceFloor(aktifKule, next);
        pm.Katlar[aktifKule] = next;
        // The weapon hung on the old floor's object and goes with it, so it is built again on the
        // new floor.
        if (floor && pm.Silahlar[aktifKule] != -1) PlaceWeapon(floor, pm.Silahlar[aktifKule]);
        outcome = WritePurchase(*price, [this] { return SavePlayer(); });
        // The selected object is gone, so the player has to tap a floor again. Cleared before
        // SilahfiyatGoster, which then words its texts for no selection.
        kuleSecildimi = false;
        SetText(katYukseltParaText, "0");
        Show(btnKatYukseltMaske, true);
        SilahfiyatGoster();
        Show(btnSilahAlMaske, true);
    }
    Finish(outcome);
}

void ShopMenager::SilahEkle() {
    // Buying the weapon the floor already carries does nothing, so no coins are taken for it.
    if (!kuleSecildimi || secilenSilahId == pm.Silahlar[aktifKule]) return;
    const std::optional<float> price = tables.WeaponPrice(secilenSilahId);
    Outcome outcome = CanAfford(price, "weapon " + std::to_string(secilenSilahId));
    if (outcome == Outcome::Affordable) {
        GameObject* floor = FloorAt(aktifKule);
        std::vector<GameObject*> parts = LiveChildren(floor);
        // The old weapon is marked for destruction before the new one is placed; the other way
        // round, this loop would remove the new one too.
        if (!parts.empty())
            for (GameObject* weapon : LiveChildren(parts[0])) engine::Object::Destroy(weapon);
        pm.Silahlar[aktifKule] = secilenSilahId;
        if (floor) PlaceWeapon(floor, secilenSilahId);
        outcome = WritePurchase(*price, [this] { return SavePlayer(); });
        // Run after `pm` has changed, so that the refresh masks the button: the floor now carries
        // the chosen weapon.
        SilahlarMiniBtn(secilenSilahId);
    }
    Finish(outcome);
}

void ShopMenager::BonusEkle() {
    const std::optional<float> price = tables.BonusPrice(secilenBonusId);
    Outcome outcome = CanAfford(price, "bonus " + std::to_string(secilenBonusId));
    if (outcome == Outcome::Affordable) {
        // Bonus stock is kept in the preferences and not in `pm`, so SavePlayer is not involved.
        // One is added to the stored number, turning 3 into 4, and BonuslariGoster reads it back
        // for the texts.
        outcome = WritePurchase(*price, [this] {
            if (secilenBonusId >= 0 && secilenBonusId < ShopTables::kBonusCount) {
                const char* key = kStockKeys[secilenBonusId];
                Preferences::SetFloat(key, Preferences::GetFloat(key) + 1);
            }
            return true;
        });
        BonuslariGoster();
    }
    Finish(outcome);
}

// ---------------------------------------------------------------------------------------------- panels,
// sounds

void ShopMenager::PlayClip(const engine::AudioClipPtr& clip) {
    SoundManager* sound = SoundManager::Instance;
    // Only a sound manager with its sound switched off silences the clip; with no manager at all
    // it still plays.
    if (sound && !sound->soundaktifmi) return;
    if (engine::AudioSource* source = sesNesnesi.get(); source && clip) source->PlayOneShot(clip);
}

void ShopMenager::ButtonSound() {
    if (SoundManager* sound = SoundManager::Instance) sound->ButtonSesiCal();
}

void ShopMenager::InfoMaxKat() {
    Show(PanelMaxKat, true);
    PlayClip(BasarisizliIslemSesi);
}

void ShopMenager::InfoKuleSec() {
    Show(PanelKeleSec, true);
    PlayClip(BasarisizliIslemSesi);
}

void ShopMenager::InfoMaxKule() {
    Show(PanelMaxKule, true);
    PlayClip(BasarisizliIslemSesi);
}

void ShopMenager::BackKeyPressed() {
    // An open message or the coin shop closes first; with none open the shop goes back to the menu.
    bool closed = false;
    for (const auto* panel :
         {&PanelParaYetersiz, &PanelMaxKat, &PanelKeleSec, &PanelBasarisiz, &PanelMaxKule, &PanelSatis}) {
        // The loop does not stop at the first hit, so one press closes every open panel of the
        // list.
        if (GameObject* go = panel->get(); go && go->activeSelf()) {
            go->SetActive(false);
            closed = true;
        }
    }
    if (!closed) GotoHome();
}

void ShopMenager::CloseInfoPanels() {
    // PanelSatis is left out, unlike in BackKeyPressed, so the coin shop stays open when a message
    // is dismissed.
    for (const auto* panel :
         {&PanelParaYetersiz, &PanelMaxKat, &PanelKeleSec, &PanelBasarisiz, &PanelMaxKule})
        Show(*panel, false);
}

void ShopMenager::OpenSatis() {
    ButtonSound();
    Show(PanelSatis, true);
}

void ShopMenager::CloseSatis() {
    ButtonSound();
    Show(PanelSatis, false);
}

// ---------------------------------------------------------------------------------------------- coins

void ShopMenager::ParaSay(float amount) {
    // Two counts running together would overwrite each other's numbers in the same texts, so an
    // earlier one is stopped first.
    if (countId_) StopCoroutine(countId_);
    // `para` already holds the new balance, so adding the amount gives back the old one: after
    // paying 400 out of 2500 the count runs from 2500 to 2100.
    countId_ = StartCoroutine(CountCoins(para + amount, para));
}

engine::Coroutine ShopMenager::CountCoins(float from, float to) {
    float elapsed = 0;
    while (elapsed < paraSayDuration) {
        // A straight line over the duration: from 2500 to 2100, the halfway point shows 2300. A
        // duration of zero or less skips the loop, so nothing is divided by it.
        const float shown = from + (to - from) * (elapsed / paraSayDuration);
        SetText(genelParaText, std::to_string(static_cast<int>(shown)));
        SetText(shopGenelParaText, std::to_string(static_cast<int>(shown)));
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    // The last step of the loop stops short of the end, so the final balance is written here.
    SetText(genelParaText, std::to_string(static_cast<int>(to)));
    SetText(shopGenelParaText, std::to_string(static_cast<int>(to)));
}

void ShopMenager::MagazaSatisParaAyarla(float amount) {
    // Changes the working balance only. Callers that also want it on screen set the texts
    // themselves, as the hook in InstallCoinHooks does.
    para = amount;
}

// ---------------------------------------------------------------------------------------------- leaving

void ShopMenager::PlayGame() {
    engine::SceneManager::LoadScene("level");
}

void ShopMenager::EditLevel() {
    if (!engine::SceneManager::HasScene("olustur")) {
        Log::Info(
            "ShopMenager: the level editor scene \"olustur\" is not part of this build; staying in the shop");
        return;
    }
    engine::SceneManager::LoadScene("olustur");
}

void ShopMenager::GotoHome() {
    ButtonSound();
    // The triggers start the exit animations at once; the wait at the start of LoadPage gives them
    // time to run.
    if (engine::Animator* a = upPanelAnim.get()) a->SetTrigger("ust");
    if (engine::Animator* a = centerPanelAnim.get()) a->SetTrigger("center");
    if (engine::Animator* a = kuleAnim.get()) a->SetTrigger("kule");
    ChancePage("start");
}

void ShopMenager::ChancePage(std::string page) {
    ButtonSound();
    // One way out: a second tap during the exit would queue a second scene switch.
    if (leaving_) return;
    // Also stops the input handling in Update. LoadPage takes it back only when the scene does not
    // exist.
    leaving_ = true;
    StartCoroutine(LoadPage(std::move(page)));
}

engine::Coroutine ShopMenager::LoadPage(std::string page) {
    co_await engine::WaitForSeconds(kExitWaitSeconds);
    Show(PanelLoading, true);
    for (const auto& anim : {loadingSilahAnim, loadingMermiAnim})
        if (engine::Animator* animator = anim.get()) animator->SetBool("start", true);
    // Gives the loading panel a frame to appear before the load starts.
    co_await engine::NextFrame();
    std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(page);
    if (!load) {
        Log::Error("ShopMenager: there is no scene \"" + page + "\"");
        // The shop stays open after a failed switch, so input is allowed again and the loading
        // panel is hidden.
        leaving_ = false;
        Show(PanelLoading, false);
        co_return;
    }
    // Holds the new scene back until both conditions below are met: progress has reached 0.9 and
    // the loading panel has stood for kMinimumLoadingSeconds. A quick load therefore still waits
    // for the time, and a slow one for the progress.
    load->allowSceneActivation = false;
    while (!sayfaYuklendimi) {
        co_await engine::NextFrame();
        timeLoadSahne += engine::Time::deltaTime();
        if (load->progress() >= 0.9f && timeLoadSahne >= kMinimumLoadingSeconds) {
            sayfaYuklendimi = true;
            load->allowSceneActivation = true;
        }
    }
}

// ---------------------------------------------------------------------------------------------- developer
// reset

void ShopMenager::RemoveTower() {
    // Destroys only the objects; `pm` keeps its content until the caller replaces it.
    for (const auto& anchor : kat_ekleme_noktasi)
        for (GameObject* standing : LiveChildren(anchor.get())) engine::Object::Destroy(standing);
}

void ShopMenager::ResetKAyit() {
    // The score is left unset, so the level scores survive the reset; the tower and the copy of
    // the level list are replaced.
    SaveData::WriteTogether({PlayerModel::FirstRun(), std::nullopt, true});
    // Marks the first run as done, so IlkKayit returns early and does not put its own starting
    // values over the ones set here.
    Preferences::SetInt(PrefKeys::ilkkayit, 1);
    Preferences::SetFloat(PrefKeys::para, kResetCoins);
    for (const char* key : kStockKeys) Preferences::SetFloat(key, kResetBonusStock);
    // The old tower goes first, so the new one does not stand inside it.
    RemoveTower();
    // Read back after the write, so that KuleyiKur builds what the file now holds.
    pm = SaveData::ReadPlayer();
    KuleyiKur();
    // The selection pointed into the old tower. It is cleared before SilahfiyatGoster, which masks
    // the weapon button when no floor is selected.
    kuleSecildimi = false;
    SetText(katYukseltParaText, "0");
    Show(btnKatYukseltMaske, true);
    ParaGoster();
    BonuslariGoster();
    SonrakiKatFiyat();
    SilahfiyatGoster();
}
