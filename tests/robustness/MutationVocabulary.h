#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What the mutator knows about one input format, so that its damage reaches
// past the first syntax check. Every part may be empty: a format without
// texts has no tokens, one without nesting no nesting pair.
//   tokens        pieces of the format's syntax, inserted or written over bytes;
//   hugeNumbers   texts of numbers at and past the limits, written over a run of digits;
//   valueSlots    (opening, closing) pairs around one value, whose whole slot
//                 is replaced by a value of another type from wrongTypes;
//   nestOpen/nestClose  one level of nesting, stacked thousands deep;
//   wordOffsets   offsets of the binary 32-bit counts and lengths of a sample,
//                 overwritten with extreme values (big-endian when bigEndianWords);
//   repair        makes a mutated input pass the format's checksums again
//                 (run after every mutation when present).
struct MutationVocabulary {
    using Bytes = std::vector<std::uint8_t>;
    struct Slot {
        std::string open;
        std::string close;
    };

    std::vector<std::string> tokens;
    std::vector<std::string> hugeNumbers;
    std::vector<Slot> valueSlots;
    std::vector<std::string> wrongTypes;
    std::string nestOpen;
    std::string nestClose;
    std::function<std::vector<std::size_t>(const Bytes&)> wordOffsets;
    bool bigEndianWords = false;
    std::function<void(Bytes&)> repair;
};
