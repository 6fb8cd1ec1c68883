/*
 * Pins down the 1984-byte map record: a 32-bit count, then 165 entries of three floats (type,
 * column, row), all little-endian. Hand-built bytes are fed to the reader, and the writer's output
 * is checked word by word. A loaded record is looked at in two ways: the puzzle's view stops at
 * the count, while the editor's goes on past it. The later tests cover reads that fail, which must
 * leave the record cleared, and the trip through a file on disk.
 */
#include "puzzle/MapData.h"

#include "mw/testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <ostream>
#include <vector>

#include <unistd.h>

namespace {

using Placement = MapData::Placement;

// Joins the bytes by shifts, so the result does not depend on the byte order of the host. There is
// no bounds check: the last offset that fits is 1980.
std::uint32_t wordAt(const std::array<std::uint8_t, MapData::FileSize>& bytes, std::size_t offset)
{
    // Each byte is widened before its shift. Left as a promoted int, a top byte such as 0xBF
    // shifted by 24 would run into the sign bit.
    return static_cast<std::uint32_t>(bytes[offset]) | static_cast<std::uint32_t>(bytes[offset + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[offset + 2]) << 16 | static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
}

// Raw file contents built by hand, so the reader is checked against the byte
// layout rather than against the writer.
class MapBytes {
public:
    // All-zero bytes would read as type 0 at column 0, row 0, so each entry is given type -1, the
    // mark of an empty one. The count stays 0 until count() is called.
    MapBytes() : _bytes(MapData::FileSize, 0)
    {
        for (int i = 0; i < MapData::Capacity; ++i) {
            setEntry(i, -1.0f, 0.0f, 0.0f);
        }
    }

    // Signed, so that a test can store a count below zero. setEntry does not raise it, so a test
    // must set both for the puzzle to see an entry.
    MapBytes& count(std::int32_t value)
    {
        putWord(0, static_cast<std::uint32_t>(value));
        return *this;
    }

    MapBytes& setEntry(int index, float type, float column, float row)
    {
        // Entry 164 starts at 4 + 12 * 164 = 1972 and ends with byte 1983, the last of the record.
        const std::size_t offset = 4 + 12 * static_cast<std::size_t>(index);
        putFloat(offset, type);
        putFloat(offset + 4, column);
        putFloat(offset + 8, row);
        return *this;
    }

    std::vector<std::uint8_t>& bytes() { return _bytes; }

    // Uses EXPECT because gtest's ASSERT macros return without a value, which does not compile in
    // a function that returns one.
    std::vector<Placement> puzzlePlacements() const
    {
        MapData map;
        EXPECT_TRUE(map.readFromBytes(_bytes));
        return map.puzzlePlacements();
    }

private:
    void putWord(std::size_t offset, std::uint32_t word)
    {
        for (std::size_t i = 0; i < 4; ++i) {
            _bytes[offset + i] = static_cast<std::uint8_t>(word >> (8 * i));
        }
    }

    void putFloat(std::size_t offset, float value)
    {
        std::uint32_t word;
        // Copies the bit pattern; a conversion to an integer would lose fractions and has no
        // result for NaN or infinity.
        std::memcpy(&word, &value, sizeof word);
        putWord(offset, word);
    }

    std::vector<std::uint8_t> _bytes;
};

TEST(MapDataFormat, EmptyGridIsCountZeroThenEmptyEntries)
{
    const MapData map;
    const auto bytes = map.toBytes();
    ASSERT_EQ(bytes.size(), 1984u);
    EXPECT_EQ(wordAt(bytes, 0), 0u);
    for (std::size_t i = 0; i < 165; ++i) {
        EXPECT_EQ(wordAt(bytes, 4 + 12 * i), 0xBF800000u) << "type of entry " << i;
        EXPECT_EQ(wordAt(bytes, 8 + 12 * i), 0u) << "column of entry " << i;
        EXPECT_EQ(wordAt(bytes, 12 + 12 * i), 0u) << "row of entry " << i;
    }
    MapData loaded;
    ASSERT_TRUE(loaded.readFromBytes(bytes));
    EXPECT_TRUE(loaded.puzzlePlacements().empty());
    EXPECT_TRUE(loaded.editorPlacements().empty());
}

TEST(MapDataFormat, ObjectsAreStoredInPlacementOrderAsLittleEndianFloats)
{
    MapData map;
    map.AddObject(3, 10, 14);
    map.AddObject(0, 2, 7);
    const auto bytes = map.toBytes();
    EXPECT_EQ(wordAt(bytes, 0), 2u);
    EXPECT_EQ(bytes[4], 0x00);
    EXPECT_EQ(bytes[7], 0x40); // 3.0f is 0x40400000, high byte last
    EXPECT_EQ(wordAt(bytes, 4), 0x40400000u);
    EXPECT_EQ(wordAt(bytes, 8), 0x41200000u);  // 10.0f
    EXPECT_EQ(wordAt(bytes, 12), 0x41600000u); // 14.0f
    // Entry 1 begins at 4 + 12 = 16. The zero word is type 0, a real bubble, not an empty slot.
    EXPECT_EQ(wordAt(bytes, 16), 0u);
    EXPECT_EQ(wordAt(bytes, 20), 0x40000000u); // 2.0f
    EXPECT_EQ(wordAt(bytes, 24), 0x40E00000u); // 7.0f
    EXPECT_EQ(wordAt(bytes, 28), 0xBF800000u); // the third entry is still empty
}

TEST(MapDataFormat, FullRecordIgnoresFurtherObjects)
{
    MapData map;
    // Fills 11 columns a row from row 0 up. The last one that fits is i = 164, at column 10 and
    // row 14; the five after it must change nothing.
    for (int i = 0; i < 170; ++i) {
        map.AddObject(1, i % 11, i / 11);
    }
    EXPECT_EQ(map.objectCount, 165);
    EXPECT_EQ(map.puzzlePlacements().size(), 165u);
    EXPECT_EQ(map.puzzlePlacements().back(), (Placement{1, 10, 14}));
}

TEST(MapDataFormat, CountAbove165UsesOnly165Entries)
{
    MapBytes file;
    // Trusting this count would read far beyond the record, so it has to be capped at the
    // capacity.
    file.count(100000);
    for (int i = 0; i < 165; ++i) {
        file.setEntry(i, 2.0f, static_cast<float>(i % 11), static_cast<float>(i / 11));
    }
    EXPECT_EQ(file.puzzlePlacements().size(), 165u);
}

TEST(MapDataFormat, NegativeCountPlacesNothingInPuzzleButEditorSeesEveryEntry)
{
    MapBytes file;
    // Uses the first and the last entry, so an editor scan that stops early at either end is
    // noticed.
    file.count(-5).setEntry(0, 4.0f, 1.0f, 14.0f).setEntry(164, 5.0f, 2.0f, 14.0f);
    MapData map;
    ASSERT_TRUE(map.readFromBytes(file.bytes()));
    EXPECT_TRUE(map.puzzlePlacements().empty());
    EXPECT_EQ(map.editorPlacements(), (std::vector<Placement>{{4, 1, 14}, {5, 2, 14}}));
}

TEST(MapDataFormat, PuzzleVisitsOnlyEntriesBelowTheCount)
{
    MapBytes file;
    file.count(1).setEntry(0, 4.0f, 1.0f, 14.0f).setEntry(1, 5.0f, 2.0f, 14.0f);
    EXPECT_EQ(file.puzzlePlacements(), (std::vector<Placement>{{4, 1, 14}}));
}

TEST(MapDataFormat, EmptyEntryInsideTheCountIsSkipped)
{
    MapBytes file;
    // Entry 1 keeps the type -1 from the constructor: the count covers slots, not bubbles, and a
    // hole must not end the scan.
    file.count(3).setEntry(0, 1.0f, 0.0f, 14.0f).setEntry(2, 2.0f, 1.0f, 14.0f);
    EXPECT_EQ(file.puzzlePlacements(), (std::vector<Placement>{{1, 0, 14}, {2, 1, 14}}));
}

TEST(MapDataFormat, ComponentsTruncateTowardZero)
{
    MapBytes file;
    // Column -0.5 becomes 0 and is accepted, where rounding down would give -1 and lose the
    // bubble. Likewise 14.9 is still kind 14 and 10.99 still column 10.
    file.count(3).setEntry(0, 3.0f, 4.0f, 14.0f).setEntry(1, 3.7f, -0.5f, 13.0f).setEntry(2, 14.9f, 10.99f, 14.5f);
    EXPECT_EQ(file.puzzlePlacements(), (std::vector<Placement>{{3, 4, 14}, {3, 0, 13}, {14, 10, 14}}));
}

struct RejectedEntry {
    const char* what;
    float type;
    float column;
    float row;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of
// RejectedEntry. Failures then show the name of the case.
void PrintTo(const RejectedEntry& entry, std::ostream* out)
{
    *out << entry.what;
}

class MapDataRejects : public ::testing::TestWithParam<RejectedEntry> {};

// The bad entry sits between two good ones, so the exact list shows both that it is dropped and
// that the scan goes on. In the cases for a taken cell, the earlier bubble keeps it.
TEST_P(MapDataRejects, EntryPlacesNoBubbleAndLeavesTheOthers)
{
    const RejectedEntry& bad = GetParam();
    MapBytes file;
    file.count(3)
        .setEntry(0, 1.0f, 0.0f, 14.0f)
        .setEntry(1, bad.type, bad.column, bad.row)
        .setEntry(2, 2.0f, 1.0f, 14.0f);
    EXPECT_EQ(file.puzzlePlacements(), (std::vector<Placement>{{1, 0, 14}, {2, 1, 14}}));
}

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

// NaN, infinity, 1e30 and -3e9 have no int value, and converting them is undefined in C++, so they
// must be ruled out while still floats. The last case truncates from (0.6, 14.2) to (0, 14), the
// cell of entry 0. The names become part of the test names and must be unique.
INSTANTIATE_TEST_SUITE_P(
    BadEntries, MapDataRejects,
    ::testing::Values(RejectedEntry{"nan_type", NaN, 3.0f, 13.0f}, RejectedEntry{"nan_column", 1.0f, NaN, 13.0f},
                      RejectedEntry{"nan_row", 1.0f, 3.0f, NaN}, RejectedEntry{"inf_type", Inf, 3.0f, 13.0f},
                      RejectedEntry{"minus_inf_column", 1.0f, -Inf, 13.0f}, RejectedEntry{"inf_row", 1.0f, 3.0f, Inf},
                      RejectedEntry{"type_15", 15.0f, 3.0f, 13.0f}, RejectedEntry{"type_minus_1", -1.0f, 3.0f, 13.0f},
                      RejectedEntry{"huge_type", 1e30f, 3.0f, 13.0f}, RejectedEntry{"column_11", 1.0f, 11.0f, 13.0f},
                      RejectedEntry{"column_minus_1", 1.0f, -1.0f, 13.0f}, RejectedEntry{"row_15", 1.0f, 3.0f, 15.0f},
                      RejectedEntry{"row_minus_1", 1.0f, 3.0f, -1.0f}, RejectedEntry{"huge_row", 1.0f, 3.0f, -3e9f},
                      RejectedEntry{"cell_already_taken", 5.0f, 0.0f, 14.0f},
                      RejectedEntry{"same_cell_after_truncation", 5.0f, 0.6f, 14.2f}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(MapDataRead, ShortDataIsAFailedReadAndLeavesTheRecordCleared)
{
    MapData map;
    // Gives the failed read something to clear; on a fresh record the checks below would pass
    // anyway.
    map.AddObject(1, 0, 14);
    MapBytes file;
    file.count(1).setEntry(0, 1.0f, 0.0f, 14.0f);
    std::vector<std::uint8_t> shortData(file.bytes().begin(), file.bytes().end() - 1);
    EXPECT_FALSE(map.readFromBytes(shortData));
    EXPECT_EQ(map.objectCount, 0);
    EXPECT_EQ(map.toBytes(), MapData().toBytes());
    EXPECT_FALSE(map.readFromBytes({}));
}

TEST(MapDataRead, LongerDataUsesItsFirst1984Bytes)
{
    MapBytes file;
    file.count(1).setEntry(0, 6.0f, 5.0f, 12.0f);
    file.bytes().resize(3000, 0xFF);
    EXPECT_EQ(file.puzzlePlacements(), (std::vector<Placement>{{6, 5, 12}}));
}

TEST(MapDataFile, ValidMapSurvivesWriteAndReadUnchanged)
{
    const mw::testing::TemporaryFolder folder{"mw-map"};
    const std::string path = folder.file("valid.bsmap");
    MapData map;
    // Includes the lowest and highest kinds, 0 and 14, and is not sorted by cell, so a change of
    // order shows as well.
    const std::vector<Placement> placed{{0, 5, 14}, {14, 0, 0}, {9, 10, 14}, {1, 3, 7}, {10, 4, 6}};
    for (const Placement& p : placed) {
        map.AddObject(p.type, p.column, p.row);
    }
    ASSERT_TRUE(map.writeToFile(path));
    EXPECT_EQ(std::filesystem::file_size(path), 1984u);

    MapData loaded;
    // A leftover object that the read must replace, not add to.
    loaded.AddObject(2, 2, 2);
    ASSERT_TRUE(loaded.readFromFile(path));
    EXPECT_EQ(loaded.toBytes(), map.toBytes());
    EXPECT_EQ(loaded.puzzlePlacements(), placed);
    EXPECT_EQ(loaded.editorPlacements(), placed);
}

TEST(MapDataFile, ShortOrMissingFileIsAFailedReadAndLeavesTheRecordCleared)
{
    const mw::testing::TemporaryFolder folder{"mw-map"};
    const std::string path = folder.file("short.bsmap");
    {
        // The inner scope closes the stream, so the 1000 bytes are on disk before the file is
        // read.
        MapBytes bytes;
        bytes.count(1).setEntry(0, 1.0f, 0.0f, 14.0f);
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.bytes().data()), 1000);
    }
    MapData map;
    map.AddObject(1, 0, 14);
    EXPECT_FALSE(map.readFromFile(path));
    EXPECT_EQ(map.objectCount, 0);
    EXPECT_TRUE(map.editorPlacements().empty());

    // Added again because the failed read above has already emptied the record.
    map.AddObject(1, 0, 14);
    EXPECT_FALSE(map.readFromFile(path + ".missing"));
    EXPECT_EQ(map.objectCount, 0);
}

TEST(MapDataFile, WriteToAnUnwritablePathReportsFailure)
{
    EXPECT_FALSE(MapData().writeToFile("/nonexistent-dir/map-001.bsmap"));
}

TEST(MapDataFile, LevelIndexNamesTheFileNumberedOneHigher)
{
    // Level indices count from 0 and file numbers from 1, padded to three digits.
    EXPECT_EQ(MapData::fileNameForLevel(0), "maps/map-001.bsmap");
    EXPECT_EQ(MapData::fileNameForLevel(41), "maps/map-042.bsmap");
    EXPECT_EQ(MapData::fileNameForLevel(99), "maps/map-100.bsmap");
}

} // namespace
