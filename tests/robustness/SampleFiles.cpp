/*
 * Moves whole files between disk and byte vectors and picks sample files from a directory by name
 * ending and size, in an order that repeats from run to run.
 */
#include "SampleFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

SampleFiles::Bytes SampleFiles::read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

bool SampleFiles::write(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::vector<std::string> SampleFiles::list(const std::string& directory, const std::string& suffix)
{
    std::vector<std::string> paths;
    std::error_code error;
    // With the error code, a missing directory gives an empty list instead of an exception.
    for (const auto& entry : fs::directory_iterator(directory, error)) {
        const std::string name = entry.path().filename().string();
        // The length test comes first because the unsigned subtraction would wrap for a name
        // shorter than the suffix.
        if (entry.is_regular_file() && name.size() >= suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
            paths.push_back(entry.path().string());
        }
    }
    // Directory iteration has no specified order.
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::vector<SampleFiles::Bytes> SampleFiles::readSmallest(const std::string& directory, const std::string& suffix,
                                                          std::size_t limit, std::size_t maxBytes)
{
    std::vector<Bytes> samples;
    for (const std::string& path : list(directory, suffix)) {
        Bytes bytes = read(path);
        if (!bytes.empty() && bytes.size() <= maxBytes) {
            samples.push_back(std::move(bytes));
        }
    }
    // Stable, so files of equal size stay in path order.
    std::stable_sort(samples.begin(), samples.end(),
                     [](const Bytes& a, const Bytes& b) { return a.size() < b.size(); });
    // Without the minimum, resize would pad a short list with empty samples.
    samples.resize(std::min(samples.size(), limit));
    return samples;
}
