#pragma once

// The result of the latest decided battle of the process, for the command-line modes and the bot.
struct BattleOutcome {
    bool decided = false;
    bool won = false;
    int stars = 0;
    // Coins the result added to the balance.
    float coins = 0;
    float seconds = 0;

    static BattleOutcome& Last() {
        static BattleOutcome last;
        return last;
    }
};
