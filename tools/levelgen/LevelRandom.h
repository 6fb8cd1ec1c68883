#pragma once

#include <cstdint>
#include <utility>
#include <vector>

// LevelRandom is the level tool's own random source (a SplitMix64 sequence),
// seeded per level so every build writes the same maps. It never touches the
// game's random generator.
class LevelRandom {
public:
    explicit LevelRandom(std::uint64_t seed);

    std::uint64_t next();
    // A whole number in [0, n); 0 when n is not positive.
    int below(int n);
    // A number in [0, 1).
    double unit();
    bool chance(double probability);

    template <typename T>
    void shuffle(std::vector<T>& items)
    {
        for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) {
            std::swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(below(i + 1))]);
        }
    }

private:
    std::uint64_t _state;
};
