#pragma once

// A sound of one or two channels written as an Ogg Vorbis file by
// libvorbisenc, at a variable bit rate of a given quality (-0.1 to 1, as
// vorbis_encode_init_vbr takes it). Samples are floats in [-1, 1],
// interleaved when there are two channels. The stream's serial number is
// fixed, so the same sound always gives the same bytes.

#include <filesystem>
#include <vector>

namespace assetgen {

class OggVorbisFile {
public:
    OggVorbisFile(std::vector<float> interleaved, int channels, int sampleRate, float quality)
        : _samples(std::move(interleaved)),
          _channels(channels),
          _sampleRate(sampleRate),
          _quality(quality)
    {
    }

    bool write(const std::filesystem::path& path) const;

private:
    std::vector<float> _samples;
    int _channels;
    int _sampleRate;
    float _quality;
};

} // namespace assetgen
