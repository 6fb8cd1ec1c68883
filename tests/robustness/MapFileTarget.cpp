/*
 * The check hands one byte string to the map record's byte reader and file reader and returns the
 * first disagreement as text. Length alone decides whether a read must succeed: FileSize bytes or
 * more have to be accepted, fewer refused. A record read whole must then write back the bytes it
 * came from, and its two placement lists must fit the grid and each other. mapFile ties this check
 * to the samples and to a single scratch path, so two checks sharing a work directory must not run
 * at once.
 */
#include "MutationTargets.h"
#include "SampleFiles.h"

#include "puzzle/MapData.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

using Placement = MapData::Placement;

// "" when every placement is a bubble type on a free cell of the grid.
std::string checkPlacements(const std::vector<Placement>& placements, const char* reader)
{
    // One flag for each cell, row by row, all false at the start.
    std::array<bool, MapData::Columns * MapData::Rows> taken{};
    for (const Placement& p : placements) {
        // The range test has to come before the index is formed: column Columns of row 0 would
        // otherwise pass for the first cell of row 1.
        if (p.type < 0 || p.type > MapData::HighestType || p.column < 0 || p.column >= MapData::Columns || p.row < 0 ||
            p.row >= MapData::Rows) {
            return std::string(reader) + " read gave a bubble off the grid or of no type";
        }
        bool& cell = taken[static_cast<std::size_t>(p.row * MapData::Columns + p.column)];
        if (cell) {
            return std::string(reader) + " read put two bubbles on one cell";
        }
        cell = true;
    }
    return "";
}

std::string checkMapBytes(const std::string& scratchFile, const MutationTarget::Bytes& input)
{
    // Input longer than a record still counts as whole; the comparison below looks only at as many
    // bytes as the record writes.
    const bool whole = input.size() >= MapData::FileSize;
    MapData record;
    if (record.readFromBytes(input) != whole) {
        return whole ? "a whole record was refused" : "a short record was accepted";
    }
    const auto bytes = record.toBytes();
    // memcmp runs only for whole input, since it reads bytes.size() bytes from it. Comparing bytes
    // instead of floats also lets a NaN in the record equal itself.
    if (whole ? std::memcmp(bytes.data(), input.data(), bytes.size()) != 0 : record.objectCount != 0) {
        return whole ? "the record differs from its bytes" : "a failed read left objects behind";
    }
    const std::vector<Placement> puzzle = record.puzzlePlacements();
    const std::vector<Placement> editor = record.editorPlacements();
    for (const std::string& problem : {checkPlacements(puzzle, "puzzle"), checkPlacements(editor, "editor")}) {
        if (!problem.empty()) {
            return problem;
        }
    }
    // The size test comes first because std::equal walks the editor list for as long as the puzzle
    // list lasts.
    if (puzzle.size() > editor.size() || !std::equal(puzzle.begin(), puzzle.end(), editor.begin())) {
        return "the puzzle read is not the start of the editor read";
    }
    // The editor's read goes through a file of its own.
    MapData fromFile;
    if (!SampleFiles::write(scratchFile, input)) {
        return "cannot write the scratch file";
    }
    // After a refusal the two records must also match, so both readers have to leave the same
    // state behind.
    if (fromFile.readFromFile(scratchFile) != whole || fromFile.toBytes() != bytes) {
        return "the file read differs from the byte read";
    }
    return "";
}

// Every 32-bit word of the record is a count or a float of an entry.
std::vector<std::size_t> everyWord(const MutationTarget::Bytes& data)
{
    std::vector<std::size_t> offsets;
    // Written as a sum because size() - 4 would wrap round for data under four bytes. Ten bytes
    // give offsets 0 and 4; the last two bytes are left out.
    for (std::size_t offset = 0; offset + 4 <= data.size(); offset += 4) {
        offsets.push_back(offset);
    }
    return offsets;
}

} // namespace

MutationTarget MutationTargets::mapFile(const Sources& sources)
{
    MutationTarget target;
    target.name = "map-file";
    for (const std::string& path : SampleFiles::list(sources.assetDir + "/maps", ".bsmap")) {
        target.samples.push_back(SampleFiles::read(path));
    }
    target.vocabulary.wordOffsets = everyWord;
    const std::string scratchFile = sources.workDir + "/map.bsmap";
    // The path is captured by value, as the check is called after this function has returned.
    target.check = [scratchFile](const MutationTarget::Bytes& input) { return checkMapBytes(scratchFile, input); };
    return target;
}
