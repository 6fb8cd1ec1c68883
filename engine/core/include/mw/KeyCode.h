#pragma once

namespace mw {

// The engine's key codes. Back is the Android back key (Escape on desktop); 44 and
// 45 are two spare keys the platform maps to keys of its own. The arrows, Enter and
// Space let desktop players aim and shoot; P and M are the desktop's pause and
// sound keys.
enum class KeyCode : int {
    None = 0,
    Back = 6,
    Escape = Back,
    Spare44 = 44,
    Spare45 = 45,
    LeftArrow = 100,
    RightArrow = 101,
    UpArrow = 102,
    DownArrow = 103,
    Enter = 104,
    Space = 105,
    P = 106,
    M = 107,
};

} // namespace mw
