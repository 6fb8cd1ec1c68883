#include "MutationTargets.h"
#include "SampleFiles.h"

#include "mw/Director.h"
#include "mw/testing/Crc32.h"
#include "mw/HeadlessImageBackend.h"
#include "mw/Image.h"
#include "mw/sdl/SdlImageBackend.h"

#include <memory>

namespace {

using Bytes = MutationTarget::Bytes;

constexpr std::size_t kPngSignatureSize = 8;
constexpr std::size_t kLargestSample = 40 * 1024;
constexpr std::size_t kSamplesPerFolder = 4;

std::uint32_t bigEndian32(const Bytes& data, std::size_t at)
{
    return std::uint32_t{data[at]} << 24 | std::uint32_t{data[at + 1]} << 16 | std::uint32_t{data[at + 2]} << 8 |
           data[at + 3];
}

// Calls visit(offset of the length, length) for every whole chunk.
template <typename Visit>
void forEachPngChunk(const Bytes& data, Visit visit)
{
    std::size_t at = kPngSignatureSize;
    while (at + 12 <= data.size()) {
        const std::uint32_t length = bigEndian32(data, at);
        if (length > data.size() - at - 12) {
            return;
        }
        visit(at, length);
        at += 12 + length;
    }
}

// The chunk lengths, and the width and height in the header.
std::vector<std::size_t> pngWords(const Bytes& data)
{
    std::vector<std::size_t> offsets = {16, 20};
    forEachPngChunk(data, [&](std::size_t at, std::uint32_t) { offsets.push_back(at); });
    return offsets;
}

// Mends every chunk's checksum, so that damage inside a chunk reaches the decoder.
void repairPngChecksums(Bytes& data)
{
    forEachPngChunk(data, [&](std::size_t at, std::uint32_t length) {
        const std::uint32_t crc = mw::testing::crc32Of(data.data() + at + 4, length + 4);
        const std::size_t crcAt = at + 8 + length;
        for (std::size_t i = 0; i < 4; ++i) {
            data[crcAt + i] = static_cast<std::uint8_t>(crc >> (8 * (3 - i)));
        }
    });
}

// The segment lengths up to the scan, and the height and width of a frame header.
std::vector<std::size_t> jpegWords(const Bytes& data)
{
    std::vector<std::size_t> offsets;
    std::size_t at = 2;
    while (at + 4 <= data.size() && data[at] == 0xFF && data[at + 1] != 0xDA) {
        const std::uint8_t marker = data[at + 1];
        offsets.push_back(at + 2);
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            offsets.push_back(at + 5);
            offsets.push_back(at + 7);
        }
        at += 2 + (std::size_t{data[at + 2]} << 8 | data[at + 3]);
    }
    return offsets;
}

bool usableSize(const mw::ImageData& image)
{
    return image.width > 0 && image.height > 0 && image.width <= mw::ImageLimits{}.largestSide &&
           image.height <= mw::ImageLimits{}.largestSide;
}

// Decodes through mw::Image on the SDL backend, and reads the size through
// the headless backend: each either fails and leaves the picture empty, or
// gives a picture of a usable size (with all its pixels, for SDL). The limits
// are judged on the header before decoding, so a decoded picture must have
// the very size its header was read as.
std::string checkPicture(const Bytes& input)
{
    mw::Image* image = new mw::Image();
    const bool decoded = image->initWithImageData(input.data(), input.size());
    const mw::ImageData data = image->getData();
    image->release();
    if (!decoded && !data.isEmpty()) {
        return "a failed decode left pixels behind";
    }
    if (decoded && (!usableSize(data) || data.rgba.size() != static_cast<std::size_t>(data.width) * data.height * 4)) {
        return "a decoded picture has an unusable size or too few pixels";
    }
    mw::HeadlessImageBackend headless;
    mw::ImageData header;
    const bool sized = headless.decode(input.data(), input.size(), header);
    if (sized ? header.width <= 0 || header.height <= 0 : !header.isEmpty()) {
        return "the headless backend read an unusable size";
    }
    if (decoded && (!sized || header.width != data.width || header.height != data.height)) {
        return "the header was read as another size than the decoder decoded";
    }
    return "";
}

// The SDL backend, without a renderer (decoding needs none), serves every
// picture the harness decodes.
void useSdlImageBackend()
{
    mw::Director::getInstance()->setImageBackend(std::make_unique<mw::sdl::SdlImageBackend>(nullptr));
}

std::vector<Bytes> smallSamples(const MutationTargets::Sources& sources, const std::string& suffix)
{
    std::vector<Bytes> samples;
    for (const char* folder : {"/Graphics", "/LumoraAd", "/Editor"}) {
        for (Bytes& sample :
             SampleFiles::readSmallest(sources.assetDir + folder, suffix, kSamplesPerFolder, kLargestSample)) {
            samples.push_back(std::move(sample));
        }
    }
    return samples;
}

} // namespace

MutationTarget MutationTargets::pngPicture(const Sources& sources)
{
    useSdlImageBackend();
    MutationTarget target;
    target.name = "png-picture";
    target.samples = smallSamples(sources, ".png");
    target.vocabulary.tokens = {"IHDR", "IDAT", "IEND", "PLTE", "tRNS", "zTXt", "iCCP", "gAMA", "\x89PNG\r\n\x1a\n"};
    target.vocabulary.wordOffsets = pngWords;
    target.vocabulary.bigEndianWords = true;
    target.vocabulary.repair = repairPngChecksums;
    target.check = checkPicture;
    return target;
}

MutationTarget MutationTargets::jpegPicture(const Sources& sources)
{
    useSdlImageBackend();
    MutationTarget target;
    target.name = "jpeg-picture";
    target.samples =
        SampleFiles::readSmallest(sources.assetDir + "/Graphics", ".jpg", kSamplesPerFolder, std::size_t{1} << 20);
    target.vocabulary.tokens = {"\xFF\xD8", "\xFF\xD9", "\xFF\xC0", "\xFF\xC2",
                                "\xFF\xC4", "\xFF\xDA", "\xFF\xDB", std::string("\xFF\xDD\x00\x04\x00\x00", 6),
                                "\xFF\xFE", "\xFF\xE1"};
    target.vocabulary.wordOffsets = jpegWords;
    target.vocabulary.bigEndianWords = true;
    target.check = checkPicture;
    return target;
}
