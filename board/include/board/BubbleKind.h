#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

// The kinds of bubble and, in one table, everything that differs between
// them: the id a map file and the sprite frame "bubble%d.png" use, where the
// editor and the maps accept it, whether it is a plain colour or a special,
// what it does when a shot of it meets the board and when it settles, and
// what the artwork draws for it. Code asks the table instead of testing ids.
enum class BubbleKind : int {
    Blank = 0,
    Colour1,
    Colour2,
    Colour3,
    Colour4,
    Colour5,
    Colour6,
    Colour7,
    Colour8,
    Colour9,
    Spread,
    Fireball,
    Arrow,
    Thunder,
    Bomb,
};

// What a shot of a kind does when it meets a board bubble.
enum class ContactRule {
    Settles,      // snaps into a free cell and joins the board
    BurnsThrough, // destroys every bubble it touches and flies on
    StrikesOne,   // destroys the bubble it meets and is spent
    StrikesKind,  // destroys every board bubble of the kind it meets and is spent
};

// What a bubble of a kind does once it has settled.
enum class LandingRule {
    Nothing,
    BurstsGroup, // a group of its colour of at least kMinimumGroup bursts
    Recolours,   // the bubbles within `reach` search levels take one colour
    Destroys,    // the bubbles within `reach` search levels burst
};

// What the artwork draws for a kind.
enum class KindArt { BlankStone, PlainColour, SpreadSwirl, FireballFlame, ArrowHead, ThunderBolt, BombFuse };

struct BubbleKindInfo {
    BubbleKind kind;
    const char* name;
    bool plainColour;
    bool special;
    ContactRule contact;
    LandingRule landing;
    // Search levels of a recolouring or destroying landing (the landed bubble is level 1).
    int reach;
    // Loaded into the launcher, it spins until shot.
    bool spinsWhenLoaded;
    // Placed by the map editor and accepted in a map file.
    bool inEditor;
    bool inMaps;
    KindArt art;
    // The colour its picture is painted in (0xRRGGBB); what stands for the kind
    // elsewhere on screen, the aiming guide's dots, takes it too.
    std::uint32_t colour;
};

class BubbleKinds {
public:
    static constexpr int kCount = 15;
    static constexpr int kPlainColourCount = 9;
    static constexpr int kSpecialCount = 5;
    static constexpr int kMinimumGroup = 3;
    static constexpr BubbleKind kFirstSpecial = BubbleKind::Spread;

    // Every kind, in id order.
    static std::span<const BubbleKindInfo> all();
    static const BubbleKindInfo& info(BubbleKind kind);
    // The kind of an id, none outside 0..14.
    static std::optional<BubbleKind> fromId(int id);
    static constexpr int id(BubbleKind kind) { return static_cast<int>(kind); }
    // "bubble%d.png" for the kind's id.
    static std::string frameName(BubbleKind kind);
    // The picture a game's palette, turned by `shift` (0..7, drawn once a
    // game), deals for plain colour `number`: (shift + number) mod 9 + 1.
    static int dealtColour(int number, int shift) { return (shift + number) % kPlainColourCount + 1; }
    // The special `index` places after the first special (0..4).
    static BubbleKind special(int index);

    // The table asked by id; ids outside 0..14 are neither plain nor special.
    static bool isPlainColour(int id);
    static bool isSpecial(int id);
    static const BubbleKindInfo* infoOf(int id);
};
