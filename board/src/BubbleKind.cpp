/*
 * Holds the fixed table that says how each bubble kind meets the board, what it does on landing
 * and how it looks. The enum value doubles as id and table index, which makes info() a direct
 * lookup. Queries by integer id go through infoOf() and so share the range check in fromId().
 */
#include "board/BubbleKind.h"

#include <array>

namespace {

using enum BubbleKind;
using enum ContactRule;
using enum LandingRule;
using enum KindArt;

// A reach counts the landed bubble as its first step, so 4 takes in bubbles at most three cells
// away and 5 at most four.
constexpr int kSpreadReach = 4;
constexpr int kBombReach = 5;

constexpr BubbleKindInfo plain(BubbleKind kind, const char* name, std::uint32_t colour)
{
    return {kind, name, true, false, Settles, BurstsGroup, 0, false, true, true, PlainColour, colour};
}

constexpr std::array<BubbleKindInfo, BubbleKinds::kCount> kKinds{{
    {Blank, "blank", false, false, Settles, Nothing, 0, false, true, true, BlankStone, 0x9aa0a8},
    plain(Colour1, "colour 1", 0xe8322e),
    plain(Colour2, "colour 2", 0xff8a1c),
    plain(Colour3, "colour 3", 0xffcf1f),
    plain(Colour4, "colour 4", 0x38b443),
    plain(Colour5, "colour 5", 0x1ec3d6),
    plain(Colour6, "colour 6", 0x2f62e0),
    plain(Colour7, "colour 7", 0x8a4ad6),
    plain(Colour8, "colour 8", 0xff6cb4),
    plain(Colour9, "colour 9", 0xd5dbe4),
    {Spread, "spread", false, true, Settles, Recolours, kSpreadReach, true, true, true, SpreadSwirl, 0xb86ef0},
    {Fireball, "fireball", false, true, BurnsThrough, Nothing, 0, true, true, true, FireballFlame, 0xff6a1a},
    {Arrow, "arrow", false, true, StrikesOne, Nothing, 0, false, true, true, ArrowHead, 0xf4f0e6},
    {Thunder, "thunder", false, true, StrikesKind, Nothing, 0, true, true, true, ThunderBolt, 0xffe14a},
    {Bomb, "bomb", false, true, Settles, Destroys, kBombReach, false, true, true, BombFuse, 0x5a5f6a},
}};

// info() indexes by enum value, so an entry out of order would describe another kind; this stops
// the build instead.
static_assert([] {
    for (std::size_t i = 0; i < kKinds.size(); ++i) {
        if (static_cast<std::size_t>(kKinds[i].kind) != i) return false;
    }
    return true;
}(), "the kind table is in id order");

} // namespace

std::span<const BubbleKindInfo> BubbleKinds::all()
{
    return kKinds;
}

const BubbleKindInfo& BubbleKinds::info(BubbleKind kind)
{
    // There is no range check here, so a raw integer has to pass fromId() before it is used as a
    // kind.
    return kKinds[static_cast<std::size_t>(kind)];
}

std::optional<BubbleKind> BubbleKinds::fromId(int id)
{
    if (id < 0 || id >= kCount) {
        return std::nullopt;
    }
    return static_cast<BubbleKind>(id);
}

std::string BubbleKinds::frameName(BubbleKind kind)
{
    return "bubble" + std::to_string(id(kind)) + ".png";
}

BubbleKind BubbleKinds::special(int index)
{
    return static_cast<BubbleKind>(id(kFirstSpecial) + index);
}

const BubbleKindInfo* BubbleKinds::infoOf(int id)
{
    const std::optional<BubbleKind> kind = fromId(id);
    // An id out of range gives null, which the two queries below turn into false.
    return kind ? &info(*kind) : nullptr;
}

bool BubbleKinds::isPlainColour(int id)
{
    const BubbleKindInfo* found = infoOf(id);
    return found && found->plainColour;
}

bool BubbleKinds::isSpecial(int id)
{
    const BubbleKindInfo* found = infoOf(id);
    return found && found->special;
}
