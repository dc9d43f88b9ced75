#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "meta/LevelDataList.h"

namespace engine {
class GameObject;
class InputField;
class Text;
}  // namespace engine

// The level editor of the scene "olustur": every level of "LevelsData.json" as a row of drop-downs (floor
// count, six floor types, six weapons), rows added and saved back, and the list as JSON text to copy or
// to replace by pasted text. Pasted text is saved only when it is a level list the battle can build.
class Levelekleme : public engine::Component {
  public:
    engine::Ref<engine::GameObject> itemsPanel;
    engine::Prefab levelItem;
    engine::Ref<engine::GameObject> sevedText;
    engine::Ref<engine::GameObject> degerleriAl;
    engine::Ref<engine::InputField> degerleriAlText;
    // Why the last save was refused; hidden while there is nothing to say.
    engine::Ref<engine::Text> uyariText;
    // Shown when "LevelsData.json" cannot be read: offers to start again from the shipped list.
    engine::Ref<engine::GameObject> bozukDosyaPanel;
    LevelDataList levelData;

    void Start() override;
    // The back key: closes the text panel when it is open, else leaves the editor for the shop.
    void Update() override;

    void JsonYukle();
    void AddItem();
    void SaveLevels();
    std::string SaveLevelsString();
    void SaveLevelsData(std::string CPUjson);
    void SaveLevelsFromTextInput();
    void DegerleriAlPanelAc();
    void DegerleriAlPanelKapat();
    void DegerleriTemizle();
    // Replaces "LevelsData.json" by the shipped list and rebuilds the rows.
    void HazirListeyiYukle();
    void GoToShop();

    // The rows in order (rows already being removed left out).
    std::vector<engine::GameObject*> Rows() const;
    // Empty when `text` is a level list whose every used slot names an enemy floor and weapon that exist;
    // otherwise the notice to show.
    static std::string CheckLevelList(std::string_view text);

  private:
    engine::GameObject* AddRow(int number);
    void ShowNotice(const std::string& text);
};
