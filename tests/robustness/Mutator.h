#pragma once

#include "MutationVocabulary.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// Damages valid inputs the way files and answers from outside get damaged:
// flipped bits, cuts at every length class, duplicated and deleted ranges,
// foreign syntax, huge lengths and counts, values of the wrong type and
// nesting thousands deep. Each call stacks one to four such steps on a copy
// of the sample. Deterministic: the same seed gives the same inputs in the
// same order, on every machine (the mutator has a generator of its own and
// never touches the game's).
class Mutator {
public:
    using Bytes = std::vector<std::uint8_t>;

    enum class Step {
        FlipBits,
        SetByte,
        Truncate,
        DuplicateRange,
        DeleteRange,
        InsertToken,
        HugeNumber,
        WrongType,
        DeepNesting,
        LongRun,
    };
    static constexpr int kStepCount = 10;

    explicit Mutator(std::uint64_t seed);

    Bytes mutate(const Bytes& sample, const MutationVocabulary& vocabulary);
    static const char* stepName(Step step);

private:
    std::uint64_t next();
    std::size_t below(std::size_t bound);
    bool apply(Step step, Bytes& data, const MutationVocabulary& vocabulary);

    void flipBits(Bytes& data);
    void setByte(Bytes& data);
    void truncate(Bytes& data);
    void duplicateRange(Bytes& data);
    void deleteRange(Bytes& data);
    bool insertToken(Bytes& data, const MutationVocabulary& vocabulary);
    bool hugeNumber(Bytes& data, const MutationVocabulary& vocabulary);
    bool hugeWord(Bytes& data, const MutationVocabulary& vocabulary);
    bool wrongType(Bytes& data, const MutationVocabulary& vocabulary);
    bool deepNesting(Bytes& data, const MutationVocabulary& vocabulary);
    void longRun(Bytes& data);

    std::size_t rangeLength(std::size_t size);
    void insertAt(Bytes& data, std::size_t at, std::string_view text);

    std::uint64_t _state;
};
