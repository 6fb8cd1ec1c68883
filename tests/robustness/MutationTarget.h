#pragma once

#include "MutationVocabulary.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// One parser of outside input as the mutation harness drives it: valid
// samples made by the build, what the mutator should know of the format, and
// a check that feeds one input to the real parsing code. The check answers ""
// when the parser gave its documented failure or a valid result, otherwise a
// short text saying what was wrong; crashes, out-of-bounds reads and hangs are
// caught around it (sanitizers, watchdog).
struct MutationTarget {
    using Bytes = std::vector<std::uint8_t>;
    using Check = std::function<std::string(const Bytes& input)>;

    std::string name;
    std::vector<Bytes> samples;
    MutationVocabulary vocabulary;
    Check check;
};
