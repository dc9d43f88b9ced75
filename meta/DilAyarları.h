#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

// The language switch of the settings panel: previous and next language, wrapping round the list, made
// current in the localisation at once (which keeps the choice).
class DilAyarları : public engine::Component {
  public:
    std::vector<std::string> diller;
    int atifDilIndex = 0;

    void Awake() override;
    void DilLeftOk();
    void DilRightOk();

  private:
    void Apply();
};
