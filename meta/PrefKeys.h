#pragma once

// The game's preference keys, global to the installation. Coins and bonus stocks are floats.
struct PrefKeys {
    static constexpr const char* ilkkayit = "ilkkayit";      // int, first-run marker
    static constexpr const char* para = "para";              // float, coin balance
    static constexpr const char* koruma = "koruma";          // float, shield stock
    static constexpr const char* iksir = "iksir";            // float, potion stock
    static constexpr const char* dondurma = "dondurma";      // float, freeze stock
    static constexpr const char* bomba = "bomba";            // float, bomb stock
    static constexpr const char* levelcpu = "levelcpu";      // int, level to play (from 1)
    static constexpr const char* levelScrol = "levelScrol";  // float, level list scroll, 1 = top
    static constexpr const char* ses = "ses";                // int, effects on
    static constexpr const char* muzik = "muzik";            // int, music switch as shown
    static constexpr const char* zorluk = "zorluk";          // int, losses since the last win
    static constexpr const char* hard = "hard";              // int, copied into the difficulty by next level
    static constexpr const char* MusicPreference = "MusicPreference";  // int, absent reads as 1
    static constexpr const char* SoundPreference = "SoundPreference";  // int, absent reads as 1
    static constexpr const char* games = "games";                      // string, last more-games download
    static constexpr const char* dil = "dil";                          // string, language code

    // Fills engine::PrefKeyRegistry with the keys of every layer up to this one: the layers below add
    // theirs, then every key above (a new key goes into both lists). Once is enough; later calls do nothing.
    static void Register();
};
