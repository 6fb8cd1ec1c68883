#include "mw/HeadlessImageBackend.h"

#include "mw/Log.h"

#include <array>
#include <cstring>

namespace mw {

namespace {

std::uint32_t bigEndian32(const std::uint8_t* p)
{
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

std::uint32_t bigEndian16(const std::uint8_t* p)
{
    return (std::uint32_t{p[0]} << 8) | p[1];
}

bool readPngSize(const std::uint8_t* bytes, std::size_t size, ImageData& out)
{
    static const std::array<std::uint8_t, 8> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Signature, then the IHDR chunk: length, "IHDR", width, height.
    if (size < 24 || std::memcmp(bytes, signature.data(), signature.size()) != 0) return false;
    if (std::memcmp(bytes + 12, "IHDR", 4) != 0) return false;
    std::uint32_t width = bigEndian32(bytes + 16);
    std::uint32_t height = bigEndian32(bytes + 20);
    // The bound of 65536 a side also keeps the conversion to int in range.
    if (width == 0 || height == 0 || width > 1u << 16 || height > 1u << 16) return false;
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    return true;
}

// The JPEG markers as the decoder (libjpeg) reads them up to the frame
// header: which carry a length, which stand alone, which end the search.
enum class JpegMarker { FrameHeader, Segment, Standalone, Refused };

JpegMarker kindOf(std::uint8_t marker)
{
    switch (marker) {
    case 0xC0: // baseline, extended, progressive, arithmetic: the frames the decoder reads
    case 0xC1:
    case 0xC2:
    case 0xC9:
    case 0xCA:
        return JpegMarker::FrameHeader;
    case 0xC4: // tables, restart interval, line count, comment
    case 0xCC:
    case 0xDB:
    case 0xDC:
    case 0xDD:
    case 0xFE:
        return JpegMarker::Segment;
    case 0x01: // TEM and RST0 to RST7 have no length
    case 0xD0:
    case 0xD1:
    case 0xD2:
    case 0xD3:
    case 0xD4:
    case 0xD5:
    case 0xD6:
    case 0xD7:
        return JpegMarker::Standalone;
    default:
        // APP0 to APP15 are segments; anything else (a second SOI, EOI, a scan
        // before the frame, other frame kinds, unknown markers) the decoder refuses.
        return marker >= 0xE0 && marker <= 0xEF ? JpegMarker::Segment : JpegMarker::Refused;
    }
}

// The next marker from at, as the decoder finds it: bytes up to an 0xFF are
// skipped, then fill bytes, and a stuffed 0xFF 0x00 is skipped too. Leaves
// at after the marker; false at the end of the data.
bool nextJpegMarker(const std::uint8_t* bytes, std::size_t size, std::size_t& at, std::uint8_t& marker)
{
    for (;;) {
        while (at < size && bytes[at] != 0xFF) ++at;
        while (at < size && bytes[at] == 0xFF) ++at;
        if (at >= size) return false;
        marker = bytes[at++];
        if (marker != 0x00) return true;
    }
}

// The size in the frame header, read with the decoder's marker grammar so
// that no byte sequence makes this reader and the decoder see different frames.
bool readJpegSize(const std::uint8_t* bytes, std::size_t size, ImageData& out)
{
    if (size < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return false;
    std::size_t at = 2;
    std::uint8_t marker = 0;
    while (nextJpegMarker(bytes, size, at, marker)) {
        const JpegMarker kind = kindOf(marker);
        if (kind == JpegMarker::Standalone) continue;
        if (kind == JpegMarker::Refused || at + 2 > size) return false;
        const std::uint32_t length = bigEndian16(bytes + at);
        if (length < 2 || length > size - at) return false;
        if (kind == JpegMarker::FrameHeader) {
            // Length, precision, height, width, component count.
            if (length < 8) return false;
            const std::uint32_t height = bigEndian16(bytes + at + 3);
            const std::uint32_t width = bigEndian16(bytes + at + 5);
            if (width == 0 || height == 0) return false;
            out.width = static_cast<int>(width);
            out.height = static_cast<int>(height);
            return true;
        }
        at += length;
    }
    return false;
}

} // namespace

bool HeadlessImageBackend::decode(const std::uint8_t* bytes, std::size_t size, ImageData& out,
                                  const ImageLimits& limits)
{
    // Cleared first, so a failed decode leaves an empty picture, not an earlier one.
    out = ImageData{};
    if (!bytes) return false;
    ImageData found;
    if (!readPngSize(bytes, size, found) && !readJpegSize(bytes, size, found)) return false;
    if (!limits.admits(found.width, found.height)) {
        log("image: %d x %d pixels is beyond the limit of %d pixels a side and %zu bytes", found.width, found.height,
            limits.largestSide, limits.largestBytes);
        return false;
    }
    out = found;
    return true;
}

bool HeadlessImageBackend::savePng(const ImageData&, const std::string&, bool)
{
    return false;
}

std::unique_ptr<TextureHandle> HeadlessImageBackend::createTexture(const ImageData&)
{
    return nullptr;
}

} // namespace mw
