/*
 * Turns float samples into IMA ADPCM blocks and wraps them in a WAVE header. The constructor fixes
 * the block length and pads the samples to whole blocks; encode and write both rely on that. write
 * collects all of encode's output before the first header byte, because the chunk sizes depend on
 * it. Within a block, Channel keeps the same state a decoder will have: it picks a code, applies
 * it, and measures the next difference from the decoded value, so rounding errors do not pile up.
 */
#include "tools/assetgen/AdpcmWavFile.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace assetgen {
namespace {

// Bit 3 of a code is only the sign, so both halves are equal. Magnitudes 0 to 3 move the step
// index down one place, 4 to 7 move it up by two to eight.
constexpr int kIndexTable[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};
constexpr int kStepTable[89] = {
    7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
    31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
    130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
    544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
    2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
// Blocks between these lengths keep the header's share small and stay within
// what decoders expect of a block (at most 1024 bytes for a mono file). A
// block's bytes come in whole 4-byte words, so its length is 1 more than a
// multiple of 8.
constexpr int kLeastSamplesPerBlock = 129;
constexpr int kMostSamplesPerBlock = 2041;
constexpr std::uint16_t kImaAdpcmFormat = 0x11;

// The decoder's state between two samples.
struct Channel {
    int predictor = 0;
    int index = 0;

    // Applies a 4-bit code and gives the sample it stands for.
    int apply(int code)
    {
        const int step = kStepTable[index];
        // Each shift rounds down on its own, as a decoder does; one combined product would drift
        // from it. Code 7 at index 0 (step 7) gives 0 + 7 + 3 + 1 = 11 and moves the index to 8,
        // where the step is 16.
        int delta = step >> 3;
        if (code & 4) delta += step;
        if (code & 2) delta += step >> 1;
        if (code & 1) delta += step >> 2;
        predictor = std::clamp(predictor + ((code & 8) ? -delta : delta), -32768, 32767);
        index = std::clamp(index + kIndexTable[code], 0, 88);
        return predictor;
    }

    // The code whose decoding comes nearest to `sample`, applied.
    int encode(int sample)
    {
        int difference = sample - predictor;
        int code = 0;
        if (difference < 0) {
            code = 8;
            difference = -difference;
        }
        int step = kStepTable[index];
        // Takes the step, its half and its quarter in turn wherever they still fit. With predictor
        // 0 and index 0, sample 10 takes 7 (bit 4), then 3 (bit 2), leaving 0: code 6, which
        // decodes to exactly 10.
        for (int bit = 4; bit > 0; bit >>= 1) {
            if (difference >= step) {
                code |= bit;
                difference -= step;
            }
            step >>= 1;
        }
        apply(code);
        return code;
    }
};

std::int16_t pcm(float sample)
{
    // The clamp comes before the scaling so that the result fits 16 bits; -1 becomes -32767, and
    // 0.5 becomes 16384.
    return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

void put16(std::ofstream& out, std::uint16_t value)
{
    // Low byte first, as RIFF requires, whatever the byte order of the machine running the tool.
    const char bytes[2] = {static_cast<char>(value & 0xff), static_cast<char>(value >> 8)};
    out.write(bytes, 2);
}

void put32(std::ofstream& out, std::uint32_t value)
{
    put16(out, static_cast<std::uint16_t>(value & 0xffff));
    put16(out, static_cast<std::uint16_t>(value >> 16));
}

} // namespace

AdpcmWavFile::AdpcmWavFile(std::vector<float> samples, int sampleRate)
    : _samples(std::move(samples)),
      _sampleRate(sampleRate),
      _samplesPerBlock(chooseSamplesPerBlock(_samples.size()))
{
    // Rounds up to whole blocks, with at least one, so an empty sound becomes one silent block.
    // 3000 samples, which no usable length divides, become two blocks of 2041, or 4082 samples.
    const std::size_t blocks = (_samples.size() + _samplesPerBlock - 1) / _samplesPerBlock;
    _samples.resize(std::max<std::size_t>(blocks, 1) * _samplesPerBlock, 0.0f);
}

int AdpcmWavFile::chooseSamplesPerBlock(std::size_t sampleCount)
{
    // Goes from the longest block down, so the first match spends the least on headers. Steps of 8
    // keep every candidate one more than a multiple of 8: 5000 samples give 625, for 8 blocks.
    for (int length = kMostSamplesPerBlock; length >= kLeastSamplesPerBlock; length -= 8) {
        if (sampleCount % static_cast<std::size_t>(length) == 0) {
            return length;
        }
    }
    return kMostSamplesPerBlock;
}

std::vector<std::uint8_t> AdpcmWavFile::encode() const
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(_samples.size() / _samplesPerBlock * blockAlign());
    // The step size carries over from one block to the next, so a block
    // starts fitted to the sound's loudness.
    int index = 0;
    for (std::size_t start = 0; start < _samples.size(); start += _samplesPerBlock) {
        Channel channel;
        const std::int16_t first = pcm(_samples[start]);
        channel.predictor = first;
        channel.index = index;
        const auto header = static_cast<std::uint16_t>(first);
        bytes.push_back(static_cast<std::uint8_t>(header & 0xff));
        bytes.push_back(static_cast<std::uint8_t>(header >> 8));
        bytes.push_back(static_cast<std::uint8_t>(channel.index));
        bytes.push_back(0);
        // The header holds sample 0, which leaves an even number to code, so i + 1 stays inside
        // the block. The earlier sample goes into the low four bits.
        for (int i = 1; i < _samplesPerBlock; i += 2) {
            const int low = channel.encode(pcm(_samples[start + i]));
            const int high = channel.encode(pcm(_samples[start + i + 1]));
            bytes.push_back(static_cast<std::uint8_t>(low | (high << 4)));
        }
        index = channel.index;
    }
    return bytes;
}

bool AdpcmWavFile::write(const std::filesystem::path& path) const
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        return false;
    }
    const std::vector<std::uint8_t> data = encode();
    const auto dataBytes = static_cast<std::uint32_t>(data.size());
    const auto align = static_cast<std::uint32_t>(blockAlign());
    out.write("RIFF", 4);
    // Counts everything after this field: the WAVE tag and the three chunks, each with its 8-byte
    // head. One 1024-byte block gives 4 + 28 + 12 + 1032 = 1076. Blocks are multiples of 4 bytes,
    // so no chunk needs a pad byte.
    put32(out, 4 + (8 + 20) + (8 + 4) + (8 + dataBytes));
    out.write("WAVEfmt ", 8);
    put32(out, 20);
    put16(out, kImaAdpcmFormat);
    put16(out, 1); // mono
    put32(out, static_cast<std::uint32_t>(_sampleRate));
    // Average bytes per second. Multiplying before dividing keeps the precision: 44100 * 1024 /
    // 2041 gives 22125.
    put32(out, static_cast<std::uint32_t>(_sampleRate) * align / static_cast<std::uint32_t>(_samplesPerBlock));
    put16(out, static_cast<std::uint16_t>(align));
    put16(out, 4); // bits a sample
    put16(out, 2); // extra format bytes
    put16(out, static_cast<std::uint16_t>(_samplesPerBlock));
    out.write("fact", 4);
    put32(out, 4);
    put32(out, static_cast<std::uint32_t>(_samples.size()));
    out.write("data", 4);
    put32(out, dataBytes);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    return static_cast<bool>(out);
}

} // namespace assetgen
