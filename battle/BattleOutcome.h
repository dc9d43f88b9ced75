#pragma once

// The result of a battle as its result controller (GameManagerButons) records it, for the headless runs.
struct BattleOutcome {
    bool decided = false;
    bool won = false;
    int stars = 0;
    // Coins the result added to the balance.
    float coins = 0;
    float seconds = 0;
};
