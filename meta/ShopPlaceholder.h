#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}  // namespace engine

// The scene "shop" until the shop is built: it shows the coin balance and leads back to the menu.
class ShopPlaceholder : public engine::Component {
public:
    static constexpr float kMusicVolume = 0.5f;

    engine::Ref<engine::Text> genelParaText;

    void Start() override;
    // Back to the start menu.
    void GotoHome();
};
