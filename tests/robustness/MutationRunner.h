#pragma once

#include "MutationTarget.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Feeds a target's parser its unchanged samples and then `count` mutated
// inputs, and tallies them. Input n of a run is made by a mutator of its own
// seeded from (seed, n), so any one input can be made again alone
// (inputFor). While an input runs, a watchdog ends the process with a note
// naming it when it takes longer than hangSeconds, and a sanitizer report or
// a crash is followed by the same note. Failing inputs are written to
// saveDirectory when one is given.
class MutationRunner {
public:
    struct Tally {
        std::string target;
        std::size_t tried = 0;
        std::size_t failed = 0;
        std::vector<std::string> failures; // the first few, each naming its input
    };

    static constexpr unsigned kDefaultHangSeconds = 60;

    explicit MutationRunner(std::string saveDirectory = {}, unsigned hangSeconds = kDefaultHangSeconds);

    Tally run(const MutationTarget& target, std::size_t count, std::uint64_t seed);
    static MutationTarget::Bytes inputFor(const MutationTarget& target, std::uint64_t seed, std::size_t index);

private:
    void record(Tally& tally, const MutationTarget& target, const std::string& inputName,
                const MutationTarget::Bytes& input, const std::string& problem) const;

    std::string _saveDirectory;
    unsigned _hangSeconds;
};
