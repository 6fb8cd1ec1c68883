#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Reading and writing the harness's sample and scratch files.
class SampleFiles {
public:
    using Bytes = std::vector<std::uint8_t>;

    // The whole file; empty when it cannot be read.
    static Bytes read(const std::string& path);
    // Replaces the file; false when it cannot be written.
    static bool write(const std::string& path, const Bytes& bytes);
    // The regular files directly in directory whose names end in suffix, sorted.
    static std::vector<std::string> list(const std::string& directory, const std::string& suffix);
    // The files of list(), read, smallest first, at most limit of them and none above maxBytes.
    static std::vector<Bytes> readSmallest(const std::string& directory, const std::string& suffix, std::size_t limit,
                                           std::size_t maxBytes);
};
