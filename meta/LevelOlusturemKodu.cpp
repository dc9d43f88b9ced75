/*
 * Evolves two six-value arrays by small random steps and turns the states along the way into text
 * records. Each of the 100 rounds lowers one weapon, raises one floor, then writes 3 or 4 records
 * with one more weapon step before each. The arrays are members and keep their state, so a second
 * Generate goes on from where the first ended, while the numbering starts again at 106.
 */
#include "meta/LevelOlusturemKodu.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {

bool NoValueTooOften(const std::array<int, 6>& values) {
    for (int v : values)
        if (std::count(values.begin(), values.end(), v) > LevelOlusturemKodu::kMostEqual) return false;
    return true;
}

std::string Joined(const std::array<int, 6>& values) {
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out += ", ";
        out += std::to_string(values[i]);
    }
    return out;
}

}  // namespace

void LevelOlusturemKodu::Awake() {
    text = Generate();
    engine::Log::Info(text);
}

std::string LevelOlusturemKodu::Generate() {
    std::string t;
    int n = kFirstLevelNo;
    for (int round = 0; round < kRounds; ++round) {
        // Down 2 here and up 1 three or four times below leaves the weapon sum 1 or 2 higher per
        // round, as long as no step is skipped.
        StepDown(silahlar);
        StepUp(katlar);
        raskele3veya4 = engine::Random::Range(3, 5);
        for (int k = 0; k < raskele3veya4; ++k) {
            StepUp(silahlar);
            Shuffle(katlar);
            Shuffle(silahlar);
            n += 1;
            t += Record(n, silahlar, katlar);
        }
    }
    return t;
}

void LevelOlusturemKodu::StepDown(std::array<int, 6>& values) {
    const int f = values[0];
    size_t index = 0;
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i] > f) index = i;
    values[index] -= 2;
}

void LevelOlusturemKodu::StepUp(std::array<int, 6>& values) {
    const int m = *std::min_element(values.begin(), values.end());
    int i = engine::Random::Range(0, 6);
    // Six values always leave one raisable (the smallest, or one just above it), so the search ends; the
    // bound only guards against an endless loop.
    for (int attempt = 0; attempt < 100000; ++attempt) {
        const int b = engine::Random::Range(3, 5);
        // With a smallest value of 1, b 3 lets values up to 2 rise and b 4 values up to 3.
        if (values[i] + 1 < m + b) {
            values[i] += 1;
            if (NoValueTooOften(values)) return;
            values[i] -= 1;
        }
        i = engine::Random::Range(0, 6);
    }
    engine::Log::Error("LevelOlusturemKodu: no value could be raised; the step is skipped");
}

void LevelOlusturemKodu::Shuffle(std::array<int, 6>& values) {
    for (int i = static_cast<int>(values.size()) - 1; i > 0; --i)
        std::swap(values[i], values[engine::Random::Range(0, i + 1)]);
}

std::string LevelOlusturemKodu::Record(int levelNo, const std::array<int, 6>& weapons,
                                       const std::array<int, 6>& floors) {
    return "{'LevelNo': " + std::to_string(levelNo) + ",\n'KatSayisi': 5,\n'Silahlar':[" + Joined(weapons) +
           "],\n'Katlar':[" + Joined(floors) + "]},";
}
