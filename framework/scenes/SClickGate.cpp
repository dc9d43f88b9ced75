/*
 * Remembers the last accepted click per key in one process-wide map and tests each new click
 * against that entry.
 */
#include "framework/scenes/SClickGate.h"

#include <cstdint>
#include <map>

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace {
struct LastClick {
    uint64_t world = 0;
    double time = 0;
};

std::map<std::string, LastClick>& LastClicks() {
    static std::map<std::string, LastClick> clicks;
    return clicks;
}
}  // namespace

bool SClickGate::Accept(const std::string& key, float clickInterval) {
    const uint64_t world = engine::World::HasCurrent() ? engine::World::Current().serial() : 0;
    const double now = engine::Time::unscaledTimeAsDouble();
    auto [it, first] = LastClicks().try_emplace(key, LastClick{world, now});
    if (first) return true;
    LastClick& last = it->second;
    // A refused click leaves the entry untouched: with 0.3 and a click accepted at 10.0, one at
    // 10.2 is refused and one at 10.35 passes.
    if (clickInterval > 0 && last.world == world && now >= last.time && now - last.time < clickInterval)
        return false;
    last = {world, now};
    return true;
}

void SClickGate::Reset() {
    LastClicks().clear();
}
