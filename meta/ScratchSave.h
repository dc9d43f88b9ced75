#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "meta/PlayerModel.h"

// A save of its own for a simulated player (simulation, campaign, benchmarks): a fresh data folder (in
// memory where the system has one) with a preference store kept in memory, the first run done and, when
// given, `tower` stored as "Player.json". The folder is removed and the previous data folder restored when
// it goes.
class ScratchSave {
  public:
    explicit ScratchSave(std::string_view purpose, const std::optional<PlayerModel>& tower = std::nullopt);
    ~ScratchSave();
    ScratchSave(const ScratchSave&) = delete;
    ScratchSave& operator=(const ScratchSave&) = delete;

    // False when no folder could be made (the run then uses the previous one).
    bool ok() const { return !folder_.empty(); }

  private:
    std::string folder_;
    std::string previousFolder_;
};
