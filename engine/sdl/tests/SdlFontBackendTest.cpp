// The SDL font backend on texts far larger than any label and on a font file
// whose glyphs are damaged.

#include "mw/FileUtils.h"
#include "mw/Log.h"
#include "mw/sdl/SdlFontBackend.h"
#include "mw/testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Runs an SDL font backend on a software renderer over a small in-memory surface, so its textures
// need no window. SetUp builds the surface, renderer and backend that the tests share and sends
// log lines into a string the tests can search; TearDown undoes this in reverse. Two tests take
// the expected size from the backend's own measureText instead of fixed numbers, so they hold
// whatever metrics the installed font has. The font at this path is both the working default and
// the source of the damaged and the renamed copy.
constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Joins four bytes, highest first: 00 00 01 2C gives 300. Going through unsigned char keeps a byte
// of 0x80 or more from being sign-extended over the higher bits. The caller must keep at + 3
// inside the string.
std::uint32_t bigEndian32(const std::string& bytes, std::size_t at)
{
    return std::uint32_t{static_cast<unsigned char>(bytes[at])} << 24 |
           std::uint32_t{static_cast<unsigned char>(bytes[at + 1])} << 16 |
           std::uint32_t{static_cast<unsigned char>(bytes[at + 2])} << 8 | static_cast<unsigned char>(bytes[at + 3]);
}

// The font file with every byte of its glyph outlines ('glyf' table) zeroed:
// it still opens, and each glyph is an outline of nothing.
std::string withBlankGlyphs(std::string font)
{
    const std::size_t tables = static_cast<unsigned char>(font[4]) << 8 | static_cast<unsigned char>(font[5]);
    // Directory entries of 16 bytes follow a 12-byte header, so 19 tables end at 12 + 16 * 19 =
    // 316. Within an entry the tag is at 0, the table's offset at 8 and its length at 12.
    for (std::size_t entry = 12; entry < 12 + 16 * tables; entry += 16) {
        if (font.compare(entry, 4, "glyf") == 0) {
            std::memset(font.data() + bigEndian32(font, entry + 8), 0, bigEndian32(font, entry + 12));
        }
    }
    return font;
}

class SdlFontBackendTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        canvas = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(canvas);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        backend = std::make_unique<mw::sdl::SdlFontBackend>(renderer, std::vector<std::string>{kFontFile});
        // The sink captures this, so it must be taken out before the fixture dies. The added
        // newline keeps a search from matching across two messages.
        mw::setLogSink([this](std::string_view line) { log += std::string(line) + "\n"; });
    }

    void TearDown() override
    {
        mw::setLogSink(nullptr);
        // The backend was built on the renderer and the renderer draws on the canvas, so each goes
        // before what it uses.
        backend.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(canvas);
        TTF_Quit();
    }

    static mw::FontDescription font(const std::string& path = kFontFile)
    {
        mw::FontDescription description;
        description.fontPath = path;
        description.size = 20;
        return description;
    }

    SDL_Surface* canvas = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<mw::sdl::SdlFontBackend> backend;
    std::string log;
};

TEST_F(SdlFontBackendTest, ATextPictureIsNeverLargerThanTheLimitAndDrawsWhatFits)
{
    struct Case {
        const char* name;
        std::string text;
        bool cut;
    };
    std::string manyLines;
    for (int line = 0; line < 5000; ++line) {
        manyLines += "line\n";
    }
    for (const Case& c : {Case{"short", "Pebble Garden", false}, Case{"a long line", std::string(100'000, 'W'), true},
                          Case{"many lines", manyLines, true}}) {
        SCOPED_TRACE(c.name);
        // Without this, the message from the long line would still be there and satisfy the check
        // for the many lines.
        log.clear();
        const mw::Size measured = backend->measureText(font(), c.text, 0);
        const mw::RenderedText rendered = backend->renderText(font(), c.text, 0, mw::TextHAlignment::Left);
        ASSERT_NE(rendered.texture, nullptr);
        EXPECT_EQ(rendered.width, std::min(static_cast<int>(measured.width), mw::sdl::SdlFontBackend::kLargestSide));
        EXPECT_EQ(rendered.height, std::min(static_cast<int>(measured.height), mw::sdl::SdlFontBackend::kLargestSide));
        // Comparing two truth values also fails the short text if it logs a cut.
        EXPECT_EQ(log.find("drawing the part that fits") != std::string::npos, c.cut) << log;
    }
}

// Such a font would leave every label blank without a word; the default font
// draws instead.
TEST_F(SdlFontBackendTest, AFontWhoseGlyphsDrawNothingIsLoggedAndTheDefaultDraws)
{
    std::ifstream in(kFontFile, std::ios::binary);
    const std::string damaged = withBlankGlyphs(std::string(std::istreambuf_iterator<char>(in), {}));
    const mw::testing::TemporaryFolder folder("mw-font-test");
    const std::string path = folder.path() + "/damaged.ttf";
    // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
    // closed before the backend opens it.
    std::ofstream(path, std::ios::binary) << damaged;

    // Measured with the default font at the same size of 20, so an equal width below shows which
    // font drew.
    const mw::Size expected = backend->measureText(font(), "Pebble", 0);
    const mw::RenderedText rendered = backend->renderText(font(path), "Pebble", 0, mw::TextHAlignment::Left);
    EXPECT_NE(log.find("font " + path + " opens but draws nothing"), std::string::npos) << log;
    EXPECT_NE(rendered.texture, nullptr);
    EXPECT_EQ(rendered.width, static_cast<int>(expected.width));
}

// Every default font gone (the system font the assets link to removed): text
// is still drawn with a font the game has.
TEST_F(SdlFontBackendTest, WithNoDefaultFontTextIsDrawnWithAnyFontTheGameHas)
{
    const mw::testing::TemporaryFolder assets("mw-font-assets");
    std::filesystem::create_directories(assets.path() + "/fonts/label");
    std::filesystem::copy_file(kFontFile, assets.path() + "/fonts/label/Any Name.ttf");
    mw::FileUtils* files = mw::FileUtils::getInstance();
    // A copy of the paths, put back below because the instance outlives this test.
    const std::vector<std::string> searchPaths = files->getSearchPaths();
    files->setSearchPaths({assets.path()});
    mw::sdl::SdlFontBackend withoutDefaults(renderer,
                                            {"/usr/share/fonts/truetype/missing/Gone.ttf", "fonts/arial.ttf"});
    const mw::RenderedText rendered = withoutDefaults.renderText(font("/usr/share/fonts/truetype/missing/Arial.ttf"),
                                                                 "Save", 0, mw::TextHAlignment::Left);
    files->setSearchPaths(searchPaths);
    EXPECT_NE(rendered.texture, nullptr);
    EXPECT_GT(rendered.width, 0);
}

} // namespace
