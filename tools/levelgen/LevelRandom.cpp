/*
 * Advances a 64-bit state by a fixed step and scrambles a copy of it for each draw; the other
 * methods build on next().
 */
#include "tools/levelgen/LevelRandom.h"

LevelRandom::LevelRandom(std::uint64_t seed) : _state(seed) {}

std::uint64_t LevelRandom::next()
{
    _state += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = _state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int LevelRandom::below(int n)
{
    // A non-positive bound takes no draw, so the sequence stays where it was.
    if (n <= 0) {
        return 0;
    }
    return static_cast<int>(next() % static_cast<std::uint64_t>(n));
}

double LevelRandom::unit()
{
    // The top 53 bits fit a double exactly, which keeps the result below 1.
    return static_cast<double>(next() >> 11) / static_cast<double>(1ull << 53);
}

bool LevelRandom::chance(double probability)
{
    return unit() < probability;
}
