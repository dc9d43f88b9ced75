#pragma once
#include <array>
#include <string>

#include "engine/core/Component.h"

// The level generator: when created it invents a long run of six-floor levels with slowly rising floor
// types and weapons, drawn from the engine's random source, and writes them to the log as text records
// ("{'LevelNo': 106, ...},") to be edited into the shipped level list by hand.
class LevelOlusturemKodu : public engine::Component {
  public:
    static constexpr int kRounds = 100;
    static constexpr int kFirstLevelNo = 105;  // raised before each record, so the first one is 106
    static constexpr int kMostEqual = 3;       // no value may stand in more than this many slots

    std::array<int, 6> katlar{1, 0, 3, 2, 3, 1};
    std::array<int, 6> silahlar{4, 3, 2, 1, 4, 2};
    int raskele3veya4 = 3;
    // The records of the last run, as logged.
    std::string text;

    void Awake() override;
    // Runs the whole generation from the current arrays and returns the records.
    std::string Generate();

    // Lowers by 2 the last value greater than values[0] (values[0] itself when there is none).
    static void StepDown(std::array<int, 6>& values);
    // Raises one randomly chosen value by 1, keeping it within 2 or 3 of the smallest value and no value
    // in more than three slots.
    static void StepUp(std::array<int, 6>& values);
    static void Shuffle(std::array<int, 6>& values);
    static std::string Record(int levelNo, const std::array<int, 6>& weapons,
                              const std::array<int, 6>& floors);
};
