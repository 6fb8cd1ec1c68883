#pragma once

// A mono 16-bit PCM sound, at 44,100 samples per second unless told, and its
// writing as a RIFF WAVE file. Samples are floats in [-1, 1]; writing clamps
// and rounds them.

#include <filesystem>
#include <vector>

namespace assetgen {

class WavFile {
public:
    static constexpr int kSampleRate = 44100;

    explicit WavFile(std::vector<float> samples, int sampleRate = kSampleRate)
        : _samples(std::move(samples)),
          _sampleRate(sampleRate)
    {
    }

    const std::vector<float>& samples() const { return _samples; }
    bool write(const std::filesystem::path& path) const;

private:
    std::vector<float> _samples;
    int _sampleRate;
};

} // namespace assetgen
