/*
 * Finds a picture's dimensions from its PNG or JPEG header without decoding pixels. decode tries
 * the PNG layout first, then walks the JPEG segments, and checks the size found against the
 * caller's limits before filling the output. Saving reports failure and texture creation gives
 * null.
 */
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

bool isStartOfFrame(std::uint8_t marker)
{
    // C4, C8 and CC lie in the same range but are not frame headers, so they hold no size.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool readJpegSize(const std::uint8_t* bytes, std::size_t size, ImageData& out)
{
    if (size < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return false;
    std::size_t at = 2;
    while (at + 4 <= size) {
        if (bytes[at] != 0xFF) return false;
        std::uint8_t marker = bytes[at + 1];
        // Extra FF bytes may pad a marker: move on one byte and look again.
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        std::uint32_t length = bigEndian16(bytes + at + 2);
        // The length counts its own two bytes, so a smaller value is malformed.
        if (length < 2) return false;
        if (isStartOfFrame(marker)) {
            // Marker, length and one precision byte take five bytes, then height and width two
            // each: nine in all.
            if (at + 9 > size) return false;
            std::uint32_t height = bigEndian16(bytes + at + 5);
            std::uint32_t width = bigEndian16(bytes + at + 7);
            if (width == 0 || height == 0) return false;
            out.width = static_cast<int>(width);
            out.height = static_cast<int>(height);
            return true;
        }
        // The length leaves out the two marker bytes: a segment at 2 with length 16 puts the next
        // marker at 20.
        at += 2 + length;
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
