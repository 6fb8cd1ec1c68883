/*
 * Keeps a map as a fixed-size record of a count and entry slots, and converts it to and from
 * bytes, files and lists of bubble placements. Reading stores the count and the entries as they
 * come, without judging them; the checks happen later, when placementsAmong turns slots into
 * placements. Both file methods go through the byte form, so the layout is set in one place. A
 * failed read leaves the record cleared.
 */
#include "puzzle/MapData.h"

#include "mw/BitCast.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace {

// Lowest byte first, whatever the machine's own order: bytes 01 02 00 00 give 513. The caller must
// make sure four bytes follow the offset. Each byte is widened before its shift, since shifting a
// promoted int by 24 could run into the sign bit.
std::uint32_t readWord(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    return static_cast<std::uint32_t>(bytes[offset]) | static_cast<std::uint32_t>(bytes[offset + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[offset + 2]) << 16 | static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
}

void writeWord(std::span<std::uint8_t> bytes, std::size_t offset, std::uint32_t word)
{
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[offset + i] = static_cast<std::uint8_t>(word >> (8 * i));
    }
}

// Takes over the bit pattern and does not convert the number: the word 0x3F800000 becomes 1.0.
float readFloat(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    return mw::bitCast<float>(readWord(bytes, offset));
}

void writeFloat(std::span<std::uint8_t> bytes, std::size_t offset, float value)
{
    writeWord(bytes, offset, mw::bitCast<std::uint32_t>(value));
}

// Truncates a stored component toward zero into result; false when the value
// is not finite or its whole number lies outside [low, high].
bool truncateInRange(float value, int low, int high, int& result)
{
    // NaN would pass both range comparisons below, and casting it to int is undefined.
    if (!std::isfinite(value)) {
        return false;
    }
    // Truncating before the range test means -0.9 counts as 0 and is accepted when low is 0, while
    // -1.0 is refused. The cast comes after the test because a float too large for int has no
    // defined result.
    const float whole = std::trunc(value);
    if (whole < static_cast<float>(low) || whole > static_cast<float>(high)) {
        return false;
    }
    result = static_cast<int>(whole);
    return true;
}

constexpr std::size_t CountOffset = 0;
constexpr std::size_t FirstEntryOffset = 4;
// Three four-byte floats in the order type, column, row; entry 2 therefore starts at 4 + 2 * 12 =
// 28.
constexpr std::size_t EntrySize = 12;

} // namespace

bool MapData::Entry::isEmpty() const
{
    return type == EmptyEntry.type && column == EmptyEntry.column && row == EmptyEntry.row;
}

MapData::MapData()
{
    ClearAllData();
}

// Unused slots have to hold EmptyEntry, because editorPlacements looks at the slots without regard
// to the count.
void MapData::ClearAllData()
{
    objectCount = 0;
    objects.fill(EmptyEntry);
}

void MapData::AddObject(int type, int column, int row)
{
    // The count may come unchecked from a file, so a negative one is refused as well as a full
    // record. The object is then dropped without notice.
    if (objectCount < 0 || objectCount >= Capacity) {
        return;
    }
    objects[static_cast<std::size_t>(objectCount)] =
        Entry{static_cast<float>(type), static_cast<float>(column), static_cast<float>(row)};
    ++objectCount;
}

// Bytes beyond FileSize are ignored; too few give false and a cleared record. The count is taken
// as stored, even if negative or above Capacity, so code that uses it must check it.
bool MapData::readFromBytes(std::span<const std::uint8_t> bytes)
{
    ClearAllData();
    if (bytes.size() < FileSize) {
        return false;
    }
    objectCount = static_cast<std::int32_t>(readWord(bytes, CountOffset));
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const std::size_t offset = FirstEntryOffset + EntrySize * i;
        objects[i] = Entry{readFloat(bytes, offset), readFloat(bytes, offset + 4), readFloat(bytes, offset + 8)};
    }
    return true;
}

std::array<std::uint8_t, MapData::FileSize> MapData::toBytes() const
{
    std::array<std::uint8_t, FileSize> bytes{};
    writeWord(bytes, CountOffset, static_cast<std::uint32_t>(objectCount));
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const std::size_t offset = FirstEntryOffset + EntrySize * i;
        writeFloat(bytes, offset, objects[i].type);
        writeFloat(bytes, offset + 4, objects[i].column);
        writeFloat(bytes, offset + 8, objects[i].row);
    }
    return bytes;
}

// Only a regular file is read, and opening never waits: a FIFO or a device
// named like a map would block the frame loop for good.
bool MapData::readFromFile(const std::string& path)
{
    ClearAllData();
    const int file = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) {
        return false;
    }
    struct stat status {};
    std::array<std::uint8_t, FileSize> bytes{};
    std::size_t got = 0;
    // Checks the opened descriptor, not the path, so the file tested is the one that is read.
    if (fstat(file, &status) == 0 && S_ISREG(status.st_mode)) {
        ssize_t count = 0;
        // A read may deliver fewer bytes than asked for, so it repeats until the record is full;
        // end of file or an error stops it early.
        while (got < bytes.size() && (count = ::read(file, bytes.data() + got, bytes.size() - got)) > 0) {
            got += static_cast<std::size_t>(count);
        }
    }
    ::close(file);
    // A short file never reaches readFromBytes, so the record stays cleared.
    return got == bytes.size() && readFromBytes(bytes);
}

// A new file beside the map, written whole and synced, then renamed over the
// map's name: the name is replaced (a link there included), never a file it
// links to, and a failed write leaves the old map as it was.
bool MapData::writeToFile(const std::string& path) const
{
    std::string temporary = path + ".XXXXXX";
    // Fills in the X characters in place, so temporary holds the real name for the rename and
    // unlink below.
    const int file = mkostemp(temporary.data(), O_CLOEXEC);
    if (file < 0) {
        return false;
    }
    const auto bytes = toBytes();
    std::size_t written = 0;
    ssize_t count = 0;
    while (written < bytes.size() && (count = ::write(file, bytes.data() + written, bytes.size() - written)) > 0) {
        written += static_cast<std::size_t>(count);
    }
    // mkostemp creates the file for its owner only, so the mode is widened to 0644. The sync comes
    // before the rename so that the map's name does not point to data not yet on disk.
    const bool whole = written == bytes.size() && fchmod(file, 0644) == 0 && fsync(file) == 0;
    // Closed on its own line so that the descriptor is released even when writing failed.
    const bool closed = ::close(file) == 0;
    if (whole && closed && std::rename(temporary.c_str(), path.c_str()) == 0) {
        return true;
    }
    ::unlink(temporary.c_str());
    return false;
}

// Looks only at the slots the count covers, while editorPlacements goes through the whole record.
// With a count of 2 and slots 0, 1 and 5 filled, this gives at most two placements and the editor
// up to three.
std::vector<MapData::Placement> MapData::puzzlePlacements() const
{
    return placementsAmong(std::clamp<int>(objectCount, 0, Capacity));
}

std::vector<MapData::Placement> MapData::editorPlacements() const
{
    return placementsAmong(Capacity);
}

std::vector<MapData::Placement> MapData::placementsAmong(int slotCount) const
{
    std::array<bool, Columns * Rows> taken{};
    std::vector<Placement> placements;
    for (int i = 0; i < slotCount; ++i) {
        const Entry& entry = objects[static_cast<std::size_t>(i)];
        Placement placement{};
        // The order matters: the type must be in range before it is cast to a BubbleKind and
        // looked up.
        if (entry.isEmpty() || !truncateInRange(entry.type, 0, HighestType, placement.type) ||
            !BubbleKinds::info(static_cast<BubbleKind>(placement.type)).inMaps ||
            !truncateInRange(entry.column, 0, Columns - 1, placement.column) ||
            !truncateInRange(entry.row, 0, Rows - 1, placement.row)) {
            continue;
        }
        bool& cell = taken[static_cast<std::size_t>(placement.row * Columns + placement.column)];
        // The first valid entry for a cell wins. Rejected entries never get this far, so they do
        // not block a cell.
        if (cell) {
            continue;
        }
        cell = true;
        placements.push_back(placement);
    }
    return placements;
}

// Level indexes start at 0 and file numbers at 1, so level 0 gives maps/map-001.bsmap.
std::string MapData::fileNameForLevel(int levelIndex)
{
    char name[32];
    std::snprintf(name, sizeof name, "maps/map-%03d.bsmap", levelIndex + 1);
    return name;
}
