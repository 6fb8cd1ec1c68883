#include "game/CasualPlayer.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

bool sameOutcome(const AutoPlayer::Shot& a, const AutoPlayer::Shot& b)
{
    return a.target == b.target && a.score == b.score;
}

// One shot for each outcome among those with at most `mostBanks` bounces.
std::vector<AutoPlayer::Shot> distinctShots(const std::vector<AutoPlayer::Shot>& shots, int mostBanks)
{
    std::vector<AutoPlayer::Shot> seen;
    for (const AutoPlayer::Shot& shot : shots) {
        const bool newOutcome =
            std::none_of(seen.begin(), seen.end(), [&](const AutoPlayer::Shot& s) { return sameOutcome(s, shot); });
        if (shot.banks <= mostBanks && newOutcome) {
            seen.push_back(shot);
        }
    }
    return seen;
}

} // namespace

CasualPlayer::CasualPlayer(long seed)
    // The state srand48(seed) sets: the seed's low 32 bits above 0x330E.
    : _state{0x330E, static_cast<unsigned short>(seed & 0xFFFF), static_cast<unsigned short>((seed >> 16) & 0xFFFF)}
{
}

std::optional<AutoPlayer::Shot> CasualPlayer::choose(const Situation& situation)
{
    const std::vector<Shot> shots = loadedShots(situation);
    std::vector<Shot> seen = distinctShots(shots, kMostBanks);
    // With nothing in plain sight it shoots at whatever it can.
    if (seen.empty()) {
        seen = distinctShots(shots, std::numeric_limits<int>::max());
    }
    if (seen.empty()) {
        return std::nullopt;
    }
    // The straightest aim of each outcome stays first among equals.
    std::stable_sort(seen.begin(), seen.end(), [](const Shot& a, const Shot& b) { return a.score > b.score; });
    const long choices = std::min<long>(kChoices, static_cast<long>(seen.size()));
    return seen[static_cast<std::size_t>(nrand48(_state.data()) % choices)];
}
