// The SDL image backend on damaged and foreign picture bytes: each is refused
// with an empty picture, and none keeps the decoder reading forever.

#include "mw/ImageData.h"
#include "mw/testing/Crc32.h"
#include "mw/sdl/SdlImageBackend.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}


// A scratch file of this test process: the tests run as parallel processes.
std::string scratchPath(const char* extension) {
    return (std::filesystem::temp_directory_path() /
            ("mw-sdl-image-test-" + std::to_string(getpid()) + extension)).string();
}

void putBigEndian(Bytes& bytes, std::size_t at, std::uint32_t word) {
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<std::uint8_t>(word >> (8 * (3 - i)));
    }
}

class SdlImageBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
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

    bool decodes(const Bytes& bytes) {
        mw::ImageData out;
        const bool decoded = backend.decode(bytes.data(), bytes.size(), out);
        EXPECT_EQ(decoded, !out.isEmpty());
        return decoded;
    }

    mw::sdl::SdlImageBackend backend{nullptr};
    Bytes png;
};

TEST_F(SdlImageBackendTest, AWholePngDecodes) {
    mw::ImageData out;
    ASSERT_TRUE(backend.decode(png.data(), png.size(), out));
    EXPECT_EQ(out.width, 6);
    EXPECT_EQ(out.height, 5);
}

// An ancillary chunk after the header claims more bytes than the file has:
// SDL_image alone reads such a file forever.
TEST_F(SdlImageBackendTest, APngChunkRunningPastTheEndIsRefused) {
    Bytes damaged(png.begin(), png.begin() + 33);
    const Bytes background = {0x00, 0x01, 0x00, 0x00, 'b', 'K', 'G', 'D', 0x00, 0xff, 0x00, 0xdf, 0x00, 0xff};
    damaged.insert(damaged.end(), background.begin(), background.end());
    damaged.insert(damaged.end(), png.begin() + 33, png.end());
    EXPECT_FALSE(decodes(damaged));
}

TEST_F(SdlImageBackendTest, PngsCutShortAreRefused) {
    for (std::size_t length : {png.size() - 1, png.size() - 12, png.size() / 2, std::size_t{40}, std::size_t{9}}) {
        EXPECT_FALSE(decodes(Bytes(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(length)))) << length;
    }
}

// Only PNG and JPEG are read: a picture in another format is refused.
TEST_F(SdlImageBackendTest, PicturesInOtherFormatsAreRefused) {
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
TEST_F(SdlImageBackendTest, APngDeclaringAHugeSizeIsRefused) {
    Bytes huge = png;
    putBigEndian(huge, 16, 60000);
    putBigEndian(huge, 20, 60000);
    putBigEndian(huge, 29, mw::testing::crc32Of(huge.data() + 12, 17));
    EXPECT_FALSE(decodes(huge));
}

} // namespace
