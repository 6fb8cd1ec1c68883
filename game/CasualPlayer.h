#pragma once

#include "game/AutoPlayer.h"

#include <array>
#include <optional>

// An automatic player that plays like a casual person: it traces the same
// shots as the strong AutoPlayer, but looks only at those that reach the board
// straight or off one wall, takes the best-looking few of them (one shot for
// each cell they end in), and picks one of those at random. It never thinks
// about the reserve bubble. Its random draws are lrand48's sequence for its
// own seed, kept apart from the game's generator (nrand48 on a state of its
// own), so the same seed on the same game gives the same shots and the game's
// own draws are untouched.
class CasualPlayer : public AutoPlayer {
public:
    // Shots with more wall bounces than this are not seen.
    static constexpr int kMostBanks = 1;
    // How many of the best-looking shots it picks among.
    static constexpr int kChoices = 3;

    explicit CasualPlayer(long seed);

protected:
    std::optional<Shot> choose(const Situation& situation) override;
    using AutoPlayer::choose;

private:
    std::array<unsigned short, 3> _state;
};
