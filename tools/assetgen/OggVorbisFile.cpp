/*
 * Encodes interleaved float samples to Vorbis and writes them as a single Ogg stream. The write
 * sets up an encoder, sends the headers, feeds the samples in slices and ends with an empty slice.
 * Inside the encoder, samples become blocks, blocks become packets, packets gather into pages, and
 * finished pages go to the file. The headers must come before any samples, and nothing may be
 * encoded after the empty slice.
 */
#include "tools/assetgen/OggVorbisFile.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace assetgen {
namespace {

constexpr int kSerialNumber = 0x4d57; // "MW"
// Slices keep the encoder's input buffer small, where one call would need room for the whole
// sound.
constexpr std::size_t kFramesPerWrite = 1024;

// The encoder's state for one stream, released on every way out.
class Encoder {
public:
    Encoder(int channels, int sampleRate, float quality)
    {
        vorbis_info_init(&_info);
        _ready = vorbis_encode_init_vbr(&_info, channels, sampleRate, quality) == 0;
        vorbis_comment_init(&_comment);
        vorbis_comment_add_tag(&_comment, "ENCODER", "mw_assetgen");
        // The analysis state and block are built from the settings, so they are set up only if
        // those were accepted; the destructor checks the same flag.
        if (_ready) {
            vorbis_analysis_init(&_dsp, &_info);
            vorbis_block_init(&_dsp, &_block);
        }
        ogg_stream_init(&_stream, kSerialNumber);
    }
    ~Encoder()
    {
        ogg_stream_clear(&_stream);
        if (_ready) {
            // Released in reverse order of set-up, because the block refers to the analysis state
            // and that state to the info.
            vorbis_block_clear(&_block);
            vorbis_dsp_clear(&_dsp);
        }
        vorbis_comment_clear(&_comment);
        vorbis_info_clear(&_info);
    }
    // The library's structs hold pointers to memory they own, so a copy would release it twice.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    bool ready() const { return _ready; }

    void writeHeaders(std::ofstream& out)
    {
        ogg_packet identification;
        ogg_packet comments;
        ogg_packet codebooks;
        vorbis_analysis_headerout(&_dsp, &_comment, &identification, &comments, &codebooks);
        ogg_stream_packetin(&_stream, &identification);
        ogg_stream_packetin(&_stream, &comments);
        ogg_stream_packetin(&_stream, &codebooks);
        ogg_page page;
        // Flushing forces out pages that are not yet full, so the audio starts on a fresh page, as
        // Vorbis in Ogg requires.
        while (ogg_stream_flush(&_stream, &page) != 0) {
            writePage(out, page);
        }
    }

    // Hands `frames` frames of interleaved samples to the encoder (none ends the stream) and writes what is ready.
    void encode(std::ofstream& out, const float* samples, std::size_t frames, int channels)
    {
        if (frames > 0) {
            float** buffer = vorbis_analysis_buffer(&_dsp, static_cast<int>(frames));
            for (std::size_t frame = 0; frame < frames; ++frame) {
                for (int channel = 0; channel < channels; ++channel) {
                    // Separates the channels: in stereo, the right sample of frame 3 comes from
                    // index 7.
                    buffer[channel][frame] = samples[frame * static_cast<std::size_t>(channels) + channel];
                }
            }
        }
        // A count of zero tells the library that the stream is over, so an empty slice must come
        // last.
        vorbis_analysis_wrote(&_dsp, static_cast<int>(frames));
        ogg_packet packet;
        ogg_page page;
        // A slice may yield no block or several, as the library holds samples back until it has
        // enough.
        while (vorbis_analysis_blockout(&_dsp, &_block) == 1) {
            vorbis_analysis(&_block, nullptr);
            vorbis_bitrate_addblock(&_block);
            while (vorbis_bitrate_flushpacket(&_dsp, &packet) != 0) {
                ogg_stream_packetin(&_stream, &packet);
                // Gives out pages once they are full; the packet marked as the stream's last also
                // releases a partly filled one.
                while (ogg_stream_pageout(&_stream, &page) != 0) {
                    writePage(out, page);
                }
            }
        }
    }

private:
    static void writePage(std::ofstream& out, const ogg_page& page)
    {
        out.write(reinterpret_cast<const char*>(page.header), page.header_len);
        out.write(reinterpret_cast<const char*>(page.body), page.body_len);
    }

    vorbis_info _info{};
    vorbis_comment _comment{};
    vorbis_dsp_state _dsp{};
    vorbis_block _block{};
    ogg_stream_state _stream{};
    bool _ready = false;
};

} // namespace

bool OggVorbisFile::write(const std::filesystem::path& path) const
{
    Encoder encoder(_channels, _sampleRate, _quality);
    // Checked before the file is opened, so refused settings do not truncate an existing file.
    if (!encoder.ready()) {
        std::fprintf(stderr, "assetgen: libvorbisenc refuses %d channels at %d Hz\n", _channels, _sampleRate);
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        return false;
    }
    encoder.writeHeaders(out);
    // Whole frames only: seven samples in stereo make three frames, and the odd one is dropped.
    const std::size_t frames = _samples.size() / static_cast<std::size_t>(_channels);
    for (std::size_t done = 0; done < frames; done += kFramesPerWrite) {
        const std::size_t count = std::min(kFramesPerWrite, frames - done);
        encoder.encode(out, _samples.data() + done * static_cast<std::size_t>(_channels), count, _channels);
    }
    // Without this call the last samples and the end mark would stay in the encoder. It also runs
    // for an empty sound, which skips the loop.
    encoder.encode(out, nullptr, 0, _channels);
    return static_cast<bool>(out);
}

} // namespace assetgen
