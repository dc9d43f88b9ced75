#pragma once

// The back key of the game's own screens: Escape on the desktop, the back key on a phone. A framework
// dialog that is open takes the press first (it closes itself when it allows that), so a screen reacts
// only while no dialog is open, and one press does one thing.
class BackKey {
  public:
    // True once in the frame the back key went down, when no dialog is open and nothing else took it.
    static bool Take();
};
