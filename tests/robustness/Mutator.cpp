/*
 * Turns a seed into a chain of random damage applied to a copy of a sample. mutate draws the
 * steps, apply passes each to its method, and a step that finds nothing to work on reports false
 * so that a bit flip takes its place. All randomness comes from one 64-bit state through next and
 * below, so the order and number of draws are part of the result: adding, removing or moving one
 * changes what existing seeds produce. The format's repair runs once at the end.
 */
#include "Mutator.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

// Words at and past the edges of what a 32-bit count, length or float holds:
// zero, one, the capacity of a map record and one past it, the signed and
// unsigned limits, infinities, a quiet NaN and a float too large for an int.
constexpr std::array<std::uint32_t, 14> kExtremeWords = {
    0u,          1u,          165u,        166u,        0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu,
    0xFFFFFFFEu, 0x7F800000u, 0xFF800000u, 0x7FC00000u, 0x4F000000u, 0x00010000u, 0x01000000u,
};

// Edges of unsigned and signed bytes, then characters that open markup, delimit text or end a
// line.
constexpr std::array<std::uint8_t, 8> kExtremeBytes = {0x00, 0xFF, 0x7F, 0x80, 0x01, '<', '"', '\n'};

// Each level adds both nesting texts, so 100,000 levels of a one-byte pair insert 200,000 bytes.
constexpr std::array<std::size_t, 4> kNestingDepths = {64, 1'000, 10'000, 100'000};

constexpr std::size_t kLongestRun = 256 * 1024;

bool isDigit(std::uint8_t byte)
{
    return byte >= '0' && byte <= '9';
}

// The first position at or after from where text starts, or npos.
std::size_t find(const Mutator::Bytes& data, std::string_view text, std::size_t from)
{
    // An empty text would match everywhere, so it counts as not found. The bound on from keeps the
    // iterator below inside the data.
    if (text.empty() || from >= data.size()) {
        return std::string_view::npos;
    }
    // The result counts from the start of data, not from the search position: "ab" in "xxabab"
    // searched from 3 is found at 4.
    const auto found =
        std::search(data.begin() + static_cast<std::ptrdiff_t>(from), data.end(), text.begin(), text.end());
    return found == data.end() ? std::string_view::npos : static_cast<std::size_t>(found - data.begin());
}

} // namespace

Mutator::Mutator(std::uint64_t seed) : _state(seed) {}

Mutator::Bytes Mutator::mutate(const Bytes& sample, const MutationVocabulary& vocabulary)
{
    Bytes data = sample;
    const std::size_t steps = 1 + below(4);
    for (std::size_t i = 0; i < steps; ++i) {
        // A step that finds nothing to work on in this input gives way to a bit flip.
        if (!apply(static_cast<Step>(below(kStepCount)), data, vocabulary)) {
            flipBits(data);
        }
    }
    // Comes after the last step, because any further damage would spoil the checksums again.
    if (vocabulary.repair) {
        vocabulary.repair(data);
    }
    return data;
}

const char* Mutator::stepName(Step step)
{
    switch (step) {
    case Step::FlipBits:
        return "flip bits";
    case Step::SetByte:
        return "set byte";
    case Step::Truncate:
        return "truncate";
    case Step::DuplicateRange:
        return "duplicate range";
    case Step::DeleteRange:
        return "delete range";
    case Step::InsertToken:
        return "insert token";
    case Step::HugeNumber:
        return "huge number";
    case Step::WrongType:
        return "wrong type";
    case Step::DeepNesting:
        return "deep nesting";
    case Step::LongRun:
        return "long run";
    }
    return "?";
}

// SplitMix64: small, fast and the same everywhere.
std::uint64_t Mutator::next()
{
    // The state only moves on by an odd constant, which takes it through all 2^64 values before
    // repeating, so zero is as good a seed as any other. The mixing below works on a copy.
    std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Gives 0 to bound - 1. A bound of zero gives 0 without a draw, so callers that index with the
// result must rule out an empty container themselves.
std::size_t Mutator::below(std::size_t bound)
{
    return bound == 0 ? 0 : static_cast<std::size_t>(next() % bound);
}

// False means that the step left data as it was. Steps are drawn as numbers below kStepCount, so a
// new enumerator needs that constant raised as well as a case here.
bool Mutator::apply(Step step, Bytes& data, const MutationVocabulary& vocabulary)
{
    switch (step) {
    case Step::FlipBits:
        flipBits(data);
        return true;
    case Step::SetByte:
        setByte(data);
        return true;
    case Step::Truncate:
        truncate(data);
        return true;
    case Step::DuplicateRange:
        duplicateRange(data);
        return true;
    case Step::DeleteRange:
        deleteRange(data);
        return true;
    case Step::InsertToken:
        return insertToken(data, vocabulary);
    case Step::HugeNumber:
        return hugeNumber(data, vocabulary);
    case Step::WrongType:
        return wrongType(data, vocabulary);
    case Step::DeepNesting:
        return deepNesting(data, vocabulary);
    case Step::LongRun:
        longRun(data);
        return true;
    }
    return false;
}

void Mutator::flipBits(Bytes& data)
{
    if (data.empty()) {
        // With no bit to flip, one random byte is added, so the fallback also works on empty data.
        data.push_back(static_cast<std::uint8_t>(next()));
        return;
    }
    const std::size_t flips = 1 + below(8);
    for (std::size_t i = 0; i < flips; ++i) {
        // The right side of a compound assignment is evaluated first since C++17, so the bit is
        // drawn before the position with any compiler. Two flips may hit the same bit and cancel
        // out.
        data[below(data.size())] ^= static_cast<std::uint8_t>(1u << below(8));
    }
}

void Mutator::setByte(Bytes& data)
{
    // Empty data stays empty here and the step still counts as done, so no bit flip replaces it.
    if (data.empty()) {
        return;
    }
    data[below(data.size())] = kExtremeBytes[below(kExtremeBytes.size())];
}

// Cuts to one of the length classes: nothing, a few bytes, a power of two or
// one either side of it, half, all but a few, or anywhere.
void Mutator::truncate(Bytes& data)
{
    const std::size_t size = data.size();
    std::size_t length = 0;
    switch (below(6)) {
    case 0:
        length = below(9);
        break;
    case 1: {
        // Powers run from 1 to 2^20. A draw of 10 gives 1024, and the line below turns that into
        // 1023, 1024 or 1025.
        const std::size_t power = std::size_t{1} << below(21);
        length = power - 1 + below(3);
        break;
    }
    case 2:
        length = size / 2;
        break;
    case 3:
        // Taking the smaller value keeps the subtraction from wrapping: 5 bytes less a draw of 8
        // leaves 0.
        length = size - std::min(size, 1 + below(8));
        break;
    // Covers two of the six draws, so a cut anywhere is twice as likely as each other class.
    default:
        length = below(size + 1);
        break;
    }
    // The limit keeps this a cut; a longer length would make resize append zeros.
    data.resize(std::min(length, size));
}

// Picks between short, medium and size-related lengths, so large inputs get both small and
// sweeping damage. The result is at least 1 but can exceed the data, so callers cap it at what is
// left after their start.
std::size_t Mutator::rangeLength(std::size_t size)
{
    switch (below(3)) {
    case 0:
        return 1 + below(16);
    case 1:
        return 1 + below(256);
    default:
        return 1 + below(std::max<std::size_t>(size / 2, 1));
    }
}

void Mutator::duplicateRange(Bytes& data)
{
    if (data.empty()) {
        return;
    }
    const std::size_t start = below(data.size());
    const std::size_t length = std::min(rangeLength(data.size()), data.size() - start);
    // A copy is needed because a vector must not insert a range of its own elements, which the
    // insertion may move.
    const Bytes range(data.begin() + static_cast<std::ptrdiff_t>(start),
                      data.begin() + static_cast<std::ptrdiff_t>(start + length));
    // Three times in four a single copy, otherwise 1 to 64.
    const std::size_t copies = below(4) == 0 ? 1 + below(64) : 1;
    const std::size_t at = below(data.size() + 1);
    for (std::size_t i = 0; i < copies; ++i) {
        // The position stays valid as data grows, and the copies end up back to back.
        data.insert(data.begin() + static_cast<std::ptrdiff_t>(at), range.begin(), range.end());
    }
}

void Mutator::deleteRange(Bytes& data)
{
    if (data.empty()) {
        return;
    }
    const std::size_t start = below(data.size());
    // With 100 bytes, a start of 90 and a drawn length of 50, only the last 10 go.
    const std::size_t length = std::min(rangeLength(data.size()), data.size() - start);
    data.erase(data.begin() + static_cast<std::ptrdiff_t>(start),
               data.begin() + static_cast<std::ptrdiff_t>(start + length));
}

// A position past the end appends. The text must not point into data, whose storage the insertion
// may move.
void Mutator::insertAt(Bytes& data, std::size_t at, std::string_view text)
{
    data.insert(data.begin() + static_cast<std::ptrdiff_t>(std::min(at, data.size())), text.begin(), text.end());
}

bool Mutator::insertToken(Bytes& data, const MutationVocabulary& vocabulary)
{
    if (vocabulary.tokens.empty()) {
        return false;
    }
    const std::string& token = vocabulary.tokens[below(vocabulary.tokens.size())];
    const std::size_t at = below(data.size() + 1);
    // Half the time the token overwrites: as many bytes as it is long are removed first. Near the
    // end fewer remain, so a 4-byte token at offset 8 of 10 bytes removes 2 and leaves 12.
    if (below(2) == 0 && at < data.size()) {
        data.erase(data.begin() + static_cast<std::ptrdiff_t>(at),
                   data.begin() + static_cast<std::ptrdiff_t>(std::min(data.size(), at + token.size())));
    }
    insertAt(data, at, token);
    return true;
}

// Writes a number past the limits over a run of digits, or an extreme word
// over a binary count or length.
bool Mutator::hugeNumber(Bytes& data, const MutationVocabulary& vocabulary)
{
    // Formats without number texts always take the binary path; the others take it one time in
    // four.
    if (vocabulary.hugeNumbers.empty() || below(4) == 0) {
        return hugeWord(data, vocabulary);
    }
    if (data.empty()) {
        return false;
    }
    // Looks for a digit from a random place to the end, then from the front up to that place. A
    // start inside a run replaces only its tail: from offset 2 of "12345" the "12" stays.
    const std::size_t from = below(data.size());
    std::size_t start = from;
    while (start < data.size() && !isDigit(data[start])) {
        ++start;
    }
    if (start == data.size()) {
        start = 0;
        while (start < from && !isDigit(data[start])) {
            ++start;
        }
        // Both passes came up empty, so there is no digit anywhere and data is still untouched.
        if (start == from) {
            return false;
        }
    }
    std::size_t end = start;
    while (end < data.size() && isDigit(data[end])) {
        ++end;
    }
    const std::string& number = vocabulary.hugeNumbers[below(vocabulary.hugeNumbers.size())];
    data.erase(data.begin() + static_cast<std::ptrdiff_t>(start), data.begin() + static_cast<std::ptrdiff_t>(end));
    insertAt(data, start, number);
    return true;
}

bool Mutator::hugeWord(Bytes& data, const MutationVocabulary& vocabulary)
{
    // Asked about the data as it is now, because earlier steps may have changed its length.
    std::vector<std::size_t> offsets =
        vocabulary.wordOffsets ? vocabulary.wordOffsets(data) : std::vector<std::size_t>{};
    // An offset may reach past the end of damaged data; all four bytes have to fit for the write
    // below.
    std::erase_if(offsets, [&](std::size_t offset) { return offset + 4 > data.size(); });
    if (offsets.empty()) {
        if (data.size() < 4) {
            return false;
        }
        // Without known offsets any place will do, aligned or not. Exactly 4 bytes leave offset 0
        // as the only choice.
        offsets.push_back(below(data.size() - 3));
    }
    const std::size_t offset = offsets[below(offsets.size())];
    const std::uint32_t word = kExtremeWords[below(kExtremeWords.size())];
    for (std::size_t i = 0; i < 4; ++i) {
        // The word 0x00010000 is written as 00 01 00 00 when big-endian and as 00 00 01 00
        // otherwise.
        const std::size_t shift = vocabulary.bigEndianWords ? 8 * (3 - i) : 8 * i;
        data[offset + i] = static_cast<std::uint8_t>(word >> shift);
    }
    return true;
}

// Replaces one whole value slot (a text, a number element) by a value of
// another type.
bool Mutator::wrongType(Bytes& data, const MutationVocabulary& vocabulary)
{
    if (vocabulary.valueSlots.empty() || vocabulary.wrongTypes.empty()) {
        return false;
    }
    const MutationVocabulary::Slot& slot = vocabulary.valueSlots[below(vocabulary.valueSlots.size())];
    // The random start spreads the damage over the slots; the second search from the front catches
    // an opening that lies before it.
    std::size_t open = find(data, slot.open, below(data.size() + 1));
    if (open == std::string_view::npos) {
        open = find(data, slot.open, 0);
    }
    if (open == std::string_view::npos) {
        return false;
    }
    // With no closing text, the opening alone is replaced.
    std::size_t end = open + slot.open.size();
    if (!slot.close.empty()) {
        // Searching after the opening lets both ends be the same text. With quotes as the pair and
        // 7 as the new value, {"a":1} becomes {7:1}.
        const std::size_t close = find(data, slot.close, end);
        if (close == std::string_view::npos) {
            return false;
        }
        end = close + slot.close.size();
    }
    // Nothing is erased until both ends are known, so a slot without its closing leaves data
    // unchanged.
    data.erase(data.begin() + static_cast<std::ptrdiff_t>(open), data.begin() + static_cast<std::ptrdiff_t>(end));
    insertAt(data, open, vocabulary.wrongTypes[below(vocabulary.wrongTypes.size())]);
    return true;
}

// Stacks one level of nesting thousands deep at some place, closed again
// (or, one time in four, left open).
bool Mutator::deepNesting(Bytes& data, const MutationVocabulary& vocabulary)
{
    if (vocabulary.nestOpen.empty()) {
        return false;
    }
    const std::size_t depth = kNestingDepths[below(kNestingDepths.size())];
    const bool closed = below(4) != 0;
    std::string nest;
    nest.reserve(depth * (vocabulary.nestOpen.size() + vocabulary.nestClose.size()));
    for (std::size_t i = 0; i < depth; ++i) {
        nest += vocabulary.nestOpen;
    }
    for (std::size_t i = 0; closed && i < depth; ++i) {
        nest += vocabulary.nestClose;
    }
    // The place is random, so the nest may land inside a text or a number as well as between
    // values.
    insertAt(data, below(data.size() + 1), nest);
    return true;
}

// A long run of one byte: a huge text, name or line.
void Mutator::longRun(Bytes& data)
{
    // From 1 byte up to and including kLongestRun, which is 262,144.
    const std::size_t length = 1 + below(kLongestRun);
    // Half the runs repeat a capital letter, which can pass as ordinary text; the rest repeat an
    // arbitrary byte, zero included.
    const std::uint8_t byte =
        below(2) == 0 ? static_cast<std::uint8_t>('A' + below(26)) : static_cast<std::uint8_t>(next());
    data.insert(data.begin() + static_cast<std::ptrdiff_t>(below(data.size() + 1)), length, byte);
}
