#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}  // namespace engine

// The shop's coin panel. It credits coins (the web-payment claim uses it) and is the single current
// instance while the shop scene is loaded.
class Satis : public engine::Component {
  public:
    engine::Ref<engine::Text> GenelPara;
    engine::Ref<engine::Text> SatisGenelPara;

    // The coin panel of the loaded shop; nullptr when there is none.
    static Satis* instance();

    void Awake() override;
    void OnDestroy() override;

    // Adds `para` to the stored "para", shows the new balance and hands it to the shop's working balance.
    void ParaKaydet(float para);
    // Offers the coin packs of the web payment (signing in first when needed).
    void OpenGoodsList();
};
