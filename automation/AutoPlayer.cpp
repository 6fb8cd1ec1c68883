/*
 * Keeps the one automatic player in a static slot, set up on first use, which instance reads and
 * install replaces, destroying the previous player.
 */
#include "automation/AutoPlayer.h"

namespace {

// The game's automatic player, once it exists.
std::unique_ptr<AutoPlayer> makeGamePlayer() { return nullptr; }

struct Slot {
    std::unique_ptr<AutoPlayer> player = makeGamePlayer();
};

Slot& slot() {
    static Slot installed;
    return installed;
}

} // namespace

AutoPlayer* AutoPlayer::instance() { return slot().player.get(); }

void AutoPlayer::install(std::unique_ptr<AutoPlayer> player) { slot().player = std::move(player); }
