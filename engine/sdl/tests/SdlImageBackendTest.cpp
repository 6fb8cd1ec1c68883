// The SDL image backend on damaged and foreign picture bytes: each is refused
// with an empty picture, and none keeps the decoder reading forever.

#include "mw/HeadlessImageBackend.h"
#include "mw/ImageData.h"
#include "mw/testing/Crc32.h"
#include "mw/sdl/SdlImageBackend.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// A scratch file of this test process: the tests run as parallel processes.
std::string scratchPath(const char* extension)
{
    return (std::filesystem::temp_directory_path() / ("mw-sdl-image-test-" + std::to_string(getpid()) + extension))
        .string();
}

void putBigEndian(Bytes& bytes, std::size_t at, std::uint32_t word)
{
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<std::uint8_t>(word >> (8 * (3 - i)));
    }
}

class SdlImageBackendTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mw::ImageData picture;
        picture.width = 6;
        picture.height = 5;
        picture.rgba.assign(6 * 5 * 4, 0x80);
        const std::string path = scratchPath(".png");
        ASSERT_TRUE(backend.savePng(picture, path, false));
        png = readFile(path);
        std::filesystem::remove(path);
        ASSERT_GT(png.size(), 57u);
    }

    bool decodes(const Bytes& bytes)
    {
        mw::ImageData out;
        const bool decoded = backend.decode(bytes.data(), bytes.size(), out);
        EXPECT_EQ(decoded, !out.isEmpty());
        return decoded;
    }

    mw::sdl::SdlImageBackend backend{nullptr};
    Bytes png;
};

TEST_F(SdlImageBackendTest, AWholePngDecodes)
{
    mw::ImageData out;
    ASSERT_TRUE(backend.decode(png.data(), png.size(), out));
    EXPECT_EQ(out.width, 6);
    EXPECT_EQ(out.height, 5);
}

// An ancillary chunk after the header claims more bytes than the file has:
// SDL_image alone reads such a file forever.
TEST_F(SdlImageBackendTest, APngChunkRunningPastTheEndIsRefused)
{
    Bytes damaged(png.begin(), png.begin() + 33);
    const Bytes background = {0x00, 0x01, 0x00, 0x00, 'b', 'K', 'G', 'D', 0x00, 0xff, 0x00, 0xdf, 0x00, 0xff};
    damaged.insert(damaged.end(), background.begin(), background.end());
    damaged.insert(damaged.end(), png.begin() + 33, png.end());
    EXPECT_FALSE(decodes(damaged));
}

TEST_F(SdlImageBackendTest, PngsCutShortAreRefused)
{
    for (std::size_t length : {png.size() - 1, png.size() - 12, png.size() / 2, std::size_t{40}, std::size_t{9}}) {
        EXPECT_FALSE(decodes(Bytes(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(length)))) << length;
    }
}

// Only PNG and JPEG are read: a picture in another format is refused.
TEST_F(SdlImageBackendTest, PicturesInOtherFormatsAreRefused)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    const std::string path = scratchPath(".bmp");
    ASSERT_EQ(SDL_SaveBMP(surface, path.c_str()), 0);
    SDL_FreeSurface(surface);
    const Bytes bmp = readFile(path);
    std::filesystem::remove(path);
    EXPECT_FALSE(decodes(bmp));
}

// A header declaring more pixels than any picture may have is refused before
// anything is decoded.
TEST_F(SdlImageBackendTest, APngDeclaringAHugeSizeIsRefused)
{
    Bytes huge = png;
    putBigEndian(huge, 16, 60000);
    putBigEndian(huge, 20, 60000);
    putBigEndian(huge, 29, mw::testing::crc32Of(huge.data() + 12, 17));
    EXPECT_FALSE(decodes(huge));
}

// The limits a caller asks for are judged from the header, on each side and on
// the decoded bytes.
TEST_F(SdlImageBackendTest, APictureBeyondTheLimitsAskedForIsRefused)
{
    struct Case {
        mw::ImageLimits limits;
        bool decodes;
    };
    for (const Case& c : {Case{{6, 6 * 5 * 4}, true}, Case{{5, 6 * 5 * 4}, false}, Case{{6, 6 * 5 * 4 - 1}, false}}) {
        mw::ImageData out;
        EXPECT_EQ(backend.decode(png.data(), png.size(), out, c.limits), c.decodes)
            << c.limits.largestSide << " a side, " << c.limits.largestBytes << " bytes";
        EXPECT_EQ(out.isEmpty(), !c.decodes);
    }
}

// The process's address space in bytes, as the kernel counts it for RLIMIT_AS.
std::size_t addressSpaceInUse()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// Runs work in a child process whose address space may grow by headroom
// bytes; true when the child ended normally with status 0 (work gave true).
bool succeedsInAChildWithHeadroom(std::size_t headroom, const std::function<bool()>& work)
{
    const pid_t child = fork();
    if (child == 0) {
        rlimit limit{};
        getrlimit(RLIMIT_AS, &limit);
        limit.rlim_cur = addressSpaceInUse() + headroom;
        setrlimit(RLIMIT_AS, &limit);
        _exit(work() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Short of memory, a picture fails to decode or to become a texture; no
// std::bad_alloc leaves the backend (it would end the game).
TEST_F(SdlImageBackendTest, NoMemoryForAPictureIsAFailedPicture)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than any limit leaves";
#endif
    constexpr int side = 2048;
    constexpr std::size_t pictureBytes = std::size_t{side} * side * 4;
    mw::ImageData large;
    large.width = side;
    large.height = side;
    large.rgba.assign(pictureBytes, 0x40);
    const std::string path = scratchPath("-large.png");
    ASSERT_TRUE(backend.savePng(large, path, false));
    const Bytes encoded = readFile(path);
    std::filesystem::remove(path);

    for (const std::size_t headroom : {pictureBytes / 2, pictureBytes * 3 / 2, pictureBytes * 5 / 2}) {
        EXPECT_TRUE(succeedsInAChildWithHeadroom(headroom,
                                                 [&] {
                                                     mw::ImageData out;
                                                     const bool decoded =
                                                         backend.decode(encoded.data(), encoded.size(), out);
                                                     return decoded == !out.isEmpty() &&
                                                            (!decoded || out.rgba.size() == pictureBytes);
                                                 }))
            << "decoding with " << headroom << " bytes to spare";
    }
    EXPECT_TRUE(
        succeedsInAChildWithHeadroom(pictureBytes / 2, [&] { return backend.createTexture(large) == nullptr; }));
}

} // namespace

// A JPEG that the decoder reads as a 64 x 48 picture, written by SDL_image.
Bytes jpegOf64By48()
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 200, 40, 40));
    const std::string path = scratchPath(".jpg");
    IMG_SaveJPG(surface, path.c_str(), 90);
    SDL_FreeSurface(surface);
    Bytes jpeg = readFile(path);
    std::filesystem::remove(path);
    return jpeg;
}

// After SOI: a restart marker (no length field), two stray bytes that a reader
// taking the marker for a segment reads as its length, and a comment that
// hides a frame header of 1 x 1 from the decoder. The decoder skips the
// marker, the stray bytes and the comment, and decodes the real frame.
Bytes withDecoyFrameAfter(std::uint8_t standaloneMarker, const Bytes& jpeg)
{
    Bytes decoy = {0xFF, 0xD8, 0xFF, standaloneMarker, 0x00, 0x0A, 0xFF, 0xFE, 0x00, 0x13, 'h', 'i', 'd', 'e'};
    const Bytes frame = {0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x00, 0x01, 0x00, 0x01, 0x01, 0x01, 0x11, 0x00};
    decoy.insert(decoy.end(), frame.begin(), frame.end());
    decoy.insert(decoy.end(), jpeg.begin() + 2, jpeg.end());
    return decoy;
}

// The header reader follows the decoder's marker grammar: whatever stands
// between SOI and the frame, it reads the size the decoder decodes, so the
// limits judged on the header hold.
TEST_F(SdlImageBackendTest, AJpegHeaderReadsTheFrameTheDecoderDecodes)
{
    const Bytes jpeg = jpegOf64By48();
    ASSERT_GT(jpeg.size(), 100u);
    for (const std::uint8_t marker : {0xD0, 0xD3, 0xD7, 0x01}) {
        SCOPED_TRACE(static_cast<int>(marker));
        const Bytes decoy = withDecoyFrameAfter(marker, jpeg);
        mw::ImageData decoded;
        ASSERT_TRUE(backend.decode(decoy.data(), decoy.size(), decoded));
        EXPECT_EQ(decoded.width, 64);
        EXPECT_EQ(decoded.height, 48);
        mw::ImageData header;
        ASSERT_TRUE(mw::HeadlessImageBackend().decode(decoy.data(), decoy.size(), header));
        EXPECT_EQ(header.width, 64);
        EXPECT_EQ(header.height, 48);
        mw::ImageData limited;
        EXPECT_FALSE(backend.decode(decoy.data(), decoy.size(), limited, mw::ImageLimits{32, 1 << 20}))
            << "a picture wider than the limit is refused from its header";
    }
}
