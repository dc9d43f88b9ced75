/*
 * Edits the level file through a panel of drop-down rows. JsonYukle turns the file into rows and
 * SaveLevelsString turns the rows back into JSON, so between loading and saving the rows hold the
 * edits, not `levelData`. Pasted text takes another path: it is checked, written to the file, and
 * then the rows are rebuilt from that file. Failures are logged, and those the player can act on
 * also show a notice or the panel for an unreadable file.
 */
#include "meta/Levelekleme.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/platform/Files.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "meta/BackKey.h"
#include "meta/DrapDoun.h"
#include "meta/SaveData.h"
#include "meta/SoundManager.h"

using engine::GameObject;
using engine::Log;

namespace {

void Show(const engine::Ref<GameObject>& object, bool shown) {
    if (GameObject* go = object.get()) go->SetActive(shown);
}

engine::Dropdown* DropdownOf(GameObject* object) {
    return object ? object->GetComponent<engine::Dropdown>() : nullptr;
}

// Null for a null parent or an index past the last child, so the result can go straight into
// DropdownOf, which accepts null. The index must not be negative.
GameObject* ChildAt(engine::Transform* parent, int index) {
    return parent && index < parent->childCount() ? parent->GetChild(index)->gameObject() : nullptr;
}

// The slot drop-downs of a row's "PanelTower" or "PanelWepon".
std::vector<engine::Dropdown*> SlotDropdowns(GameObject* row, const char* panelName) {
    std::vector<engine::Dropdown*> out;
    engine::Transform* panel = row->transform()->Find(panelName);
    // Entry s belongs to slot s. A child without a drop-down still adds a null entry, which keeps
    // the later slots in place, so callers must check each entry. A missing panel gives an empty
    // list.
    for (int s = 0; panel && s < panel->childCount() && s < LevelData::kSlots; ++s)
        out.push_back(DropdownOf(panel->GetChild(s)->gameObject()));
    return out;
}

void SetSlot(engine::Dropdown* dropdown, int id, int levelNo) {
    if (!dropdown) return;
    // An id outside the options is only reported; it is still handed to the drop-down below.
    if (id < 0 || id >= static_cast<int>(dropdown->options.size()))
        Log::Warning("Levelekleme: level " + std::to_string(levelNo) + " names id " + std::to_string(id) +
                     ", which the drop-down does not offer");
    dropdown->SetValueWithoutNotify(id);
}

// Both arrays must have exactly six entries, but only slots 0 to KatSayisi are checked. With
// KatSayisi 2, slots 0, 1 and 2 need existing resources, while slots 3 to 5 may hold the -1 that
// SaveLevelsString writes there.
bool LevelUsable(const LevelData& level) {
    if (level.KatSayisi < 0 || level.KatSayisi >= LevelData::kSlots) return false;
    if (level.Katlar.size() != LevelData::kSlots || level.Silahlar.size() != LevelData::kSlots) return false;
    for (int s = 0; s <= level.KatSayisi; ++s) {
        // Negative ids are refused before a resource name is built from them; floor id 4, for
        // example, is looked up as "dusman/katlar/dusman_kat4".
        if (level.Katlar[s] < 0 || level.Silahlar[s] < 0) return false;
        if (!engine::Resources::Exists("dusman/katlar/dusman_kat" + std::to_string(level.Katlar[s])) ||
            !engine::Resources::Exists("dusman/silahlar/dusman_silah" + std::to_string(level.Silahlar[s])))
            return false;
    }
    return true;
}

}  // namespace

void Levelekleme::Start() {
    Show(sevedText, false);
    Show(degerleriAl, false);
    ShowNotice("");
    JsonYukle();
}

std::vector<GameObject*> Levelekleme::Rows() const {
    std::vector<GameObject*> rows;
    GameObject* panel = itemsPanel.get();
    if (!panel) return rows;
    engine::Transform* t = panel->transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (!t->GetChild(i)->gameObject()->IsDestroying()) rows.push_back(t->GetChild(i)->gameObject());
    return rows;
}

GameObject* Levelekleme::AddRow(int number) {
    GameObject* panel = itemsPanel.get();
    if (!panel) {
        Log::Error("Levelekleme: itemsPanel is not set; no row can be shown");
        return nullptr;
    }
    GameObject* row = engine::Object::Instantiate(levelItem, panel->transform());
    if (!row) return nullptr;
    row->transform()->SetLocalScale({1, 1, 1});
    GameObject* label = ChildAt(row->transform(), 3);
    // The error below covers both cases: no child 3, and a child 3 without a text in it.
    if (auto* text = label ? label->GetComponentInChildren<engine::Text>(true) : nullptr)
        text->text = std::to_string(number);
    else
        Log::Error("Levelekleme: a level row has no number label as its child 3");
    return row;
}

void Levelekleme::JsonYukle() {
    // The old rows, the broken-file panel and `levelData` are cleared before the file is read, so
    // a failed read leaves an empty editor instead of rows from an earlier load.
    for (GameObject* row : Rows()) engine::Object::Destroy(row);
    Show(bozukDosyaPanel, false);
    levelData = {};
    const std::string path = SaveData::LevelsDataPath();
    auto text = engine::Files::ReadAll(path);
    auto list = text ? LevelDataList::Parse(*text) : std::nullopt;
    if (!list) {
        Log::Error("Levelekleme: \"" + path + "\" is " + (text ? "not a level list" : "missing") +
                   "; no rows are shown");
        Show(bozukDosyaPanel, true);
        return;
    }
    levelData = std::move(*list);
    for (size_t i = 0; i < levelData.Levels.size(); ++i) {
        const LevelData& level = levelData.Levels[i];
        const int number = static_cast<int>(i) + 1;
        GameObject* row = AddRow(number);
        if (!row) return;
        if (engine::Dropdown* count = DropdownOf(ChildAt(row->transform(), 0)))
            count->SetValueWithoutNotify(level.KatSayisi);
        auto floors = SlotDropdowns(row, "PanelTower");
        auto weapons = SlotDropdowns(row, "PanelWepon");
        for (int s = 0; s < LevelData::kSlots; ++s) {
            // Slots above the top one may hold -1, which would only cause a warning in SetSlot, so
            // their drop-downs keep the prefab's value.
            if (s > level.KatSayisi) continue;
            // The list has only been parsed here, not run through LevelUsable, so the array
            // lengths are checked along with the number of drop-downs.
            if (s < static_cast<int>(floors.size()) && s < static_cast<int>(level.Katlar.size()))
                SetSlot(floors[s], level.Katlar[s], number);
            if (s < static_cast<int>(weapons.size()) && s < static_cast<int>(level.Silahlar.size()))
                SetSlot(weapons[s], level.Silahlar[s], number);
        }
        DrapDoun::SlotlariGoster(row, level.KatSayisi);
    }
}

void Levelekleme::AddItem() {
    // Numbers follow the live rows: with four rows shown, the new one is labelled 5.
    AddRow(static_cast<int>(Rows().size()) + 1);
    Show(sevedText, false);
}

std::string Levelekleme::SaveLevelsString() {
    LevelDataList list;
    for (GameObject* row : Rows()) {
        // LevelNo stays at its default 0; a level's number is its position in the list.
        LevelData level;
        // -1 marks a slot as unused. A count value of 2 fills slots 0 to 2 and leaves 3 to 5 at
        // -1; a used slot whose drop-down is missing keeps -1 too.
        level.Katlar.assign(LevelData::kSlots, -1);
        level.Silahlar.assign(LevelData::kSlots, -1);
        engine::Dropdown* count = DropdownOf(ChildAt(row->transform(), 0));
        level.KatSayisi = count ? count->value : 0;
        auto floors = SlotDropdowns(row, "PanelTower");
        auto weapons = SlotDropdowns(row, "PanelWepon");
        for (int s = 0; s <= level.KatSayisi && s < LevelData::kSlots; ++s) {
            if (s < static_cast<int>(floors.size()) && floors[s]) level.Katlar[s] = floors[s]->value;
            if (s < static_cast<int>(weapons.size()) && weapons[s]) level.Silahlar[s] = weapons[s]->value;
        }
        list.Levels.push_back(std::move(level));
    }
    return list.ToJsonText();
}

void Levelekleme::SaveLevels() {
    SaveLevelsData(SaveLevelsString());
}

void Levelekleme::SaveLevelsData(std::string CPUjson) {
    if (!engine::Files::WriteAtomic(SaveData::LevelsDataPath(), CPUjson)) {
        Log::Error("Levelekleme: \"" + SaveData::LevelsDataPath() + "\" could not be written");
        ShowNotice(engine::Localization::Get("editor.write_failed"));
        return;
    }
    ShowNotice("");
    Show(sevedText, true);
}

// Stops at the first unusable level and names it counting from 1, so a fault in Levels[0] is
// reported as level 1.
std::string Levelekleme::CheckLevelList(std::string_view text) {
    auto list = LevelDataList::Parse(text);
    if (!list) return engine::Localization::Get("editor.not_a_list");
    for (size_t i = 0; i < list->Levels.size(); ++i)
        if (!LevelUsable(list->Levels[i]))
            return engine::Localization::Format("editor.bad_level", {std::to_string(i + 1)});
    return "";
}

void Levelekleme::SaveLevelsFromTextInput() {
    engine::InputField* field = degerleriAlText.get();
    if (!field) {
        Log::Error("Levelekleme: degerleriAlText is not set; there is no text to save");
        return;
    }
    // The check comes before any write, so refused text leaves both the file and the rows as they
    // were.
    const std::string notice = CheckLevelList(field->text);
    if (!notice.empty()) {
        Log::Error("Levelekleme: the pasted text is not saved: " + notice);
        Show(sevedText, false);
        ShowNotice(notice);
        return;
    }
    SaveLevelsData(field->text);
    // Rebuilding from the file replaces the rows, along with any edits in them that were not
    // saved.
    JsonYukle();
}

void Levelekleme::Update() {
    // Take consumes the press, so it is called once and its answer serves both cases below. The
    // return after closing the panel keeps the same press from also leaving the scene.
    if (!BackKey::Take()) return;
    if (GameObject* panel = degerleriAl.get(); panel && panel->activeSelf()) {
        DegerleriAlPanelKapat();
        return;
    }
    GoToShop();
}

void Levelekleme::DegerleriAlPanelAc() {
    Show(degerleriAl, true);
    if (engine::InputField* field = degerleriAlText.get()) {
        field->SetText("");
        // The text is built from the rows as they stand, so it includes edits that are not yet in
        // the file.
        field->SetText(SaveLevelsString());
    }
}

void Levelekleme::DegerleriAlPanelKapat() {
    Show(degerleriAl, false);
}

void Levelekleme::DegerleriTemizle() {
    if (engine::InputField* field = degerleriAlText.get()) {
        field->SetText("");
        field->ActivateInputField();
    }
}

void Levelekleme::HazirListeyiYukle() {
    // The unreadable file is kept beside the new one, so whatever it held is not lost.
    const std::string path = SaveData::LevelsDataPath();
    if (engine::Files::Exists(path) && engine::Files::Rename(path, path + ".broken"))
        Log::Info("Levelekleme: the unreadable list is kept as \"" + path + ".broken\"");
    // On failure the rows are not reloaded and the broken-file panel stays as it is; on success
    // JsonYukle hides that panel and shows the copied list.
    if (!SaveData::WriteLevelsDataCopy()) {
        Log::Error("Levelekleme: the shipped level list could not be copied to \"LevelsData.json\"");
        return;
    }
    JsonYukle();
}

void Levelekleme::GoToShop() {
    if (SoundManager* sound = SoundManager::Instance) sound->ButtonSesiCal();
    engine::SceneManager::LoadScene("shop");
}

void Levelekleme::ShowNotice(const std::string& text) {
    engine::Text* notice = uyariText.get();
    if (!notice) return;
    notice->text = text;
    // An empty text hides the notice, which is how Start and a successful save clear it.
    notice->gameObject()->SetActive(!text.empty());
}
