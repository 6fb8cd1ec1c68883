#pragma once

// A mono sound written as an IMA ADPCM RIFF WAVE file: four bits a sample, a
// quarter of 16-bit PCM, which SDL's WAV reader decodes. Each block starts
// from the exact sample (its header), so errors never carry from one block to
// the next. The block length is chosen to divide the sound into whole blocks,
// so a loop decodes to exactly its own length; a length that no usable block
// divides is padded with silence to whole blocks. Samples are floats in
// [-1, 1]; writing clamps and rounds them.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace assetgen {

class AdpcmWavFile {
public:
    AdpcmWavFile(std::vector<float> samples, int sampleRate);

    // Samples a block holds: 1 from its header and 2 for each byte after it.
    int samplesPerBlock() const { return _samplesPerBlock; }
    bool write(const std::filesystem::path& path) const;

private:
    std::vector<std::uint8_t> encode() const;
    static int chooseSamplesPerBlock(std::size_t sampleCount);
    int blockAlign() const { return 4 + (_samplesPerBlock - 1) / 2; }

    std::vector<float> _samples;
    int _sampleRate;
    int _samplesPerBlock;
};

} // namespace assetgen
