#pragma once

#include "board/BubbleKind.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// MapData is the record of one puzzle level: a count and 165 slots of
// (type, column, row) held as floats, one slot for each cell of the 11 x 15
// board. A map file is this record laid out byte for byte: the count as a
// little-endian signed 32-bit integer, then the 165 slots as little-endian
// IEEE floats, 1984 bytes in all, no header. Slots below the count hold the
// placed bubbles in placement order; every other slot is the empty slot
// (-1, 0, 0). Readers never trust the stored values: placements() turns the
// slots into whole-number cells and drops anything that could not be a bubble.
struct MapData {
    struct Entry {
        float type;
        float column;
        float row;

        bool isEmpty() const;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    // One bubble to put on the board: a type id 0..14 at a cell of the grid.
    struct Placement {
        int type;
        int column;
        int row;

        friend bool operator==(const Placement&, const Placement&) = default;
    };

    static constexpr int Capacity = 165;
    static constexpr std::size_t FileSize = 4 + Capacity * 12;
    static constexpr Entry EmptyEntry{-1.0f, 0.0f, 0.0f};
    static constexpr int Columns = 11;
    static constexpr int Rows = 15;
    static constexpr int HighestType = BubbleKinds::kCount - 1;

    std::int32_t objectCount;
    std::array<Entry, Capacity> objects;

    MapData();

    void ClearAllData();
    // Stores the object at the next slot; a full record ignores the call.
    void AddObject(int type, int column, int row);

    // Clears the record, then copies the first FileSize bytes over it. Fewer
    // bytes than that is a failed read and leaves the record cleared.
    bool readFromBytes(std::span<const std::uint8_t> bytes);
    std::array<std::uint8_t, FileSize> toBytes() const;

    // The map file of a path: read clears first and fails on a missing or
    // short file and on anything but a regular file (without waiting on a
    // FIFO); write puts a whole new file in its place (through a temporary
    // file beside it, renamed over the name, so a link there is replaced, not
    // followed) and reports whether it went out whole.
    bool readFromFile(const std::string& path);
    bool writeToFile(const std::string& path) const;

    // The bubbles a level starts with: the slots below the count (never more
    // than Capacity), and the bubbles the editor shows: every slot. Both skip
    // empty slots, truncate the components toward zero and keep a slot only when
    // every component is finite, the type is 0..14, the cell lies on the grid
    // and no earlier slot took the cell.
    std::vector<Placement> puzzlePlacements() const;
    std::vector<Placement> editorPlacements() const;

    // "maps/map-%03d.bsmap" for the 0-based level index (index 0 is file 1).
    static std::string fileNameForLevel(int levelIndex);

private:
    std::vector<Placement> placementsAmong(int slotCount) const;
};
