#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}  // namespace engine

// The daily-reward panel of the start menu, hidden when the scene opens.
class GunlukOdul : public engine::Component {
  public:
    engine::Ref<engine::GameObject> PanelGunlukOdul;

    void Start() override;
    void OpenGunlukOdul();
    void CloseGunlukOdul();
};
