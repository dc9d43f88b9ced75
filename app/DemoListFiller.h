#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace app {

// Demo: fills its object (a scroll view's content) with `count` copies of a hidden template item,
// each with the text `prefix` + its number in the template's Text.
class DemoListFiller : public engine::Component {
  public:
    engine::Ref<engine::GameObject> item;
    int count = 20;
    std::string prefix = "Item ";

    void Start() override;
};

}  // namespace app
