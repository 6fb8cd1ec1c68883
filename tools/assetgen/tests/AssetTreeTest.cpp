// Checks the asset tree that the build made (MW_ASSET_DIR) against the
// catalogue of names the game uses: every frame resolves in one of the four
// sheets, every file exists, the sheets agree with their textures, the
// effects are clean, the music tracks are long, bright, stereo and seamless
// as the mixer decodes them, the strings tables match, and a second run of
// the tool writes the same bytes.

#include "tools/assetgen/AssetCatalog.h"

#include "tests/support/SoundMeasures.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;
using assetgen::AssetCatalog;

namespace {

// An unset variable gives an empty path, which the fixture's SetUp reports as a failure before it
// loads a sheet.
fs::path assetDir()
{
    const char* dir = std::getenv("MW_ASSET_DIR");
    return dir != nullptr ? fs::path(dir) : fs::path();
}

// A file that cannot be opened gives an empty list, not an error, so callers check the size or
// that the file exists.
std::vector<unsigned char> readBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The value node that follows <key>name</key> in a plist dictionary.
pugi::xml_node dictValue(pugi::xml_node dict, const std::string& name)
{
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        if (name == key.text().get()) {
            // The next node of whatever type is the value, be it a string, a dict or a boolean. An
            // absent key yields a null node, which pugixml lets callers read on from: its text is
            // empty and its children are null, so lookups can be chained without checks.
            return key.next_sibling();
        }
    }
    return {};
}

// The nodes are handles into the document and hold no data of their own, so they are valid only
// while the document lives. That is why the three are kept together.
struct Sheet {
    std::map<std::string, pugi::xml_node> frames;
    pugi::xml_node metadata;
    pugi::xml_document document;
};

// Parses "{{x,y},{w,h}}" or "{w,h}" into its numbers.
std::vector<int> numbers(const std::string& text)
{
    std::vector<int> values;
    std::string digits;
    // The added comma ends a number that reaches the end of the text. "{{2,4},{72,64}}" gives 2,
    // 4, 72, 64; a text without digits gives an empty list, which then fails the callers'
    // comparisons.
    for (char c : text + ",") {
        if ((c >= '0' && c <= '9') || c == '-') {
            digits += c;
        } else if (!digits.empty()) {
            values.push_back(std::stoi(digits));
            digits.clear();
        }
    }
    return values;
}

// Reads the size from the header without decoding the picture. A PNG starts with an 8-byte
// signature, then the length and type of the IHDR chunk, 4 bytes each, so the width is at byte 16
// and the height at byte 20, both big-endian: 0, 0, 2, 0 means 512. A shorter or missing file
// gives {0, 0}.
std::pair<int, int> pngSize(const fs::path& path)
{
    const std::vector<unsigned char> bytes = readBytes(path);
    if (bytes.size() < 24) {
        return {0, 0};
    }
    auto word = [&](std::size_t at) {
        return (bytes[at] << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) | bytes[at + 3];
    };
    return {word(16), word(20)};
}

class AssetTree : public ::testing::Test {
protected:
    // Runs before each test of the fixture, so every one gets freshly parsed sheets. A failed
    // ASSERT here makes googletest skip the test's body, which can therefore rely on the frames
    // and metadata being there.
    void SetUp() override
    {
        ASSERT_FALSE(assetDir().empty()) << "MW_ASSET_DIR is not set";
        for (std::string_view file : AssetCatalog::spriteSheets()) {
            // A reference to the entry in the map, so the document is parsed in its final place
            // and the handles taken from it stay valid.
            Sheet& sheet = _sheets[std::string(file)];
            const fs::path path = assetDir() / file;
            ASSERT_TRUE(sheet.document.load_file(path.string().c_str())) << "cannot parse " << path;
            const pugi::xml_node root = sheet.document.child("plist").child("dict");
            const pugi::xml_node frames = dictValue(root, "frames");
            ASSERT_TRUE(frames) << file << " has no frames dictionary";
            for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key")) {
                sheet.frames[key.text().get()] = key.next_sibling("dict");
            }
            sheet.metadata = dictValue(root, "metadata");
            ASSERT_TRUE(sheet.metadata) << file << " has no metadata";
        }
    }

    std::map<std::string, Sheet> _sheets;
};

TEST_F(AssetTree, EveryFrameNameTheGameUsesResolvesInOneSheet)
{
    for (const std::string& name : AssetCatalog::allFrameNames()) {
        int found = 0;
        for (const auto& [file, sheet] : _sheets) {
            // A map holds a name once at most, so this adds 0 or 1 per sheet and the total is the
            // number of sheets with that name. None means the frame is missing; two or more would
            // leave it open which picture is meant.
            found += static_cast<int>(sheet.frames.count(name));
        }
        EXPECT_EQ(found, 1) << "frame \"" << name << "\" is in " << found << " of the four sheets";
    }
}

TEST_F(AssetTree, PatternsCoverTheNumbersThePlayingCodeUses)
{
    // The frame counts the animations and menus play.
    const std::map<std::string, std::pair<int, int>> played = {
        {"bubble%d.png", {0, 14}},        {"attachPower_%d.png", {1, 5}}, {"gembreak_%d.png", {1, 6}},
        {"bombexplosion_%d.png", {1, 7}}, {"fire_%d.png", {1, 3}},        {"plasma_%d.png", {1, 3}},
        {"plasma_child_%d.png", {1, 4}},  {"trym%d.png", {1, 4}},         {"level_star_%03d.png", {1, 4}},
    };
    for (const auto& [pattern, range] : played) {
        // Without this flag a pattern absent from the catalogue would pass, since the range checks
        // inside the loop would not run for it.
        bool listed = false;
        for (const assetgen::FramePattern& entry : AssetCatalog::framePatterns()) {
            if (entry.pattern == pattern) {
                listed = true;
                // The catalogue may list a wider range than is played, but not a narrower one: for
                // {1, 5} it has to start at 1 or lower and end at 5 or higher.
                EXPECT_LE(entry.first, range.first) << pattern;
                EXPECT_GE(entry.last, range.second) << pattern;
            }
        }
        EXPECT_TRUE(listed) << "pattern \"" << pattern << "\" is not in the catalogue";
    }
    EXPECT_EQ(AssetCatalog::frameName({"level_star_%03d.png", 1, 4}, 4), "level_star_004.png");
}

TEST_F(AssetTree, SheetsDescribeTheirTexturesAndStayInsideThem)
{
    for (const auto& [file, sheet] : _sheets) {
        EXPECT_EQ(std::string(dictValue(sheet.metadata, "format").text().get()), "2") << file;
        const std::string texture = dictValue(sheet.metadata, "textureFileName").text().get();
        const fs::path texturePath = (assetDir() / file).parent_path() / texture;
        ASSERT_TRUE(fs::exists(texturePath)) << file << " names a missing texture " << texture;
        const auto [width, height] = pngSize(texturePath);
        EXPECT_EQ(numbers(dictValue(sheet.metadata, "size").text().get()), (std::vector<int>{width, height})) << file;
        // A missing scale reads as 0, which matches neither expected value.
        const double scale = dictValue(sheet.metadata, "scale").text().as_double(0);
        EXPECT_DOUBLE_EQ(scale, file == "Graphics/bubble-sd.plist" ? 2.0 : 1.0) << file;
        for (const auto& [name, frame] : sheet.frames) {
            const std::vector<int> rect = numbers(dictValue(frame, "frame").text().get());
            // Has to stop the test here, because the checks below index all four numbers: x, y,
            // width and height.
            ASSERT_EQ(rect.size(), 4u) << name;
            // The right and bottom edges are exclusive, so a frame may end exactly at the
            // texture's width or height.
            EXPECT_TRUE(rect[0] >= 0 && rect[1] >= 0 && rect[0] + rect[2] <= width && rect[1] + rect[3] <= height)
                << "frame \"" << name << "\" lies outside " << texture;
            // A source size equal to the packed size shows that no transparent border was trimmed
            // off.
            EXPECT_EQ(numbers(dictValue(frame, "sourceSize").text().get()), (std::vector<int>{rect[2], rect[3]}))
                << name;
            // A plist boolean is an empty element whose name is its value, so the node's name is
            // compared and not its text.
            EXPECT_TRUE(dictValue(frame, "rotated").name() == std::string("false")) << name;
        }
    }
}

TEST_F(AssetTree, BubblesShowAtTheirDisplaySizeAfterTheSheetScale)
{
    const Sheet& bubbles = _sheets.at("Graphics/bubble-sd.plist");
    for (int kind = 0; kind <= 14; ++kind) {
        const std::string name = "bubble" + std::to_string(kind) + ".png";
        ASSERT_TRUE(bubbles.frames.count(name)) << name;
        const std::vector<int> rect = numbers(dictValue(bubbles.frames.at(name), "frame").text().get());
        // Sizes in texture pixels: at the sheet's scale of 2, 72 pixels show as 36 points, and the
        // 64-pixel height of kind 0 as 32.
        EXPECT_EQ(rect[2], 72) << name;
        EXPECT_EQ(rect[3], kind == 0 ? 64 : 72) << name;
    }
}

TEST(AssetFiles, EveryFileTheGameOpensExists)
{
    for (const std::string& file : AssetCatalog::allFiles()) {
        // is_regular_file follows links, so a link counts when its target is a regular file.
        EXPECT_TRUE(fs::is_regular_file(assetDir() / file)) << "file \"" << file << "\" is missing";
    }
    // The fonts are the system's, under the game's names: links, not copies.
    for (std::string_view font : AssetCatalog::fontFiles()) {
        const fs::path link = assetDir() / font;
        EXPECT_TRUE(fs::is_symlink(link)) << font << " is not a link to a system font";
        // rfind with start position 0 can match only at the beginning, so this tests for the
        // prefix. The path compared is the one stored in the link, not a resolved one.
        EXPECT_EQ(fs::read_symlink(link).string().rfind("/usr/share/fonts/", 0), 0u) << font;
    }
}

// A sound file as the game's mixer decodes it: a WAV through SDL, an Ogg
// Vorbis file through libvorbisfile (as SDL_mixer does); empty when refused.
testsupport::Sound decoded(const fs::path& path)
{
    testsupport::Sound sound;
    if (path.extension() == ".ogg") {
        OggVorbis_File file;
        if (ov_fopen(path.string().c_str(), &file) != 0) {
            ADD_FAILURE() << path << " is not an Ogg Vorbis file";
            return sound;
        }
        const vorbis_info* info = ov_info(&file, -1);
        sound.channels = info->channels;
        sound.rate = static_cast<int>(info->rate);
        float** pcm = nullptr;
        int section = 0;
        // ov_read_float returns the number of frames read, 0 at the end and a negative value on an
        // error, so both of the latter end the loop. It hands out one array per channel; the inner
        // loops interleave them, giving the same sample order as the WAV branch.
        for (long frames; (frames = ov_read_float(&file, &pcm, 4096, &section)) > 0;) {
            for (long i = 0; i < frames; ++i) {
                for (int c = 0; c < sound.channels; ++c) {
                    sound.samples.push_back(pcm[c][i]);
                }
            }
        }
        // Closes the file too, and releases what info and pcm point to, so nothing may use them
        // after this.
        ov_clear(&file);
        return sound;
    }
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (SDL_LoadWAV(path.string().c_str(), &spec, &buffer, &bytes) == nullptr) {
        ADD_FAILURE() << path << ": " << SDL_GetError();
        return sound;
    }
    EXPECT_EQ(spec.format, AUDIO_S16LSB) << path;
    sound.channels = spec.channels;
    sound.rate = spec.freq;
    const auto* values = reinterpret_cast<const std::int16_t*>(buffer);
    // The length is in bytes and a sample takes two. Dividing by 32768 maps -32768 to exactly -1
    // and 32767 to just under 1.
    for (Uint32 i = 0; i < bytes / 2; ++i) {
        sound.samples.push_back(static_cast<float>(values[i]) / 32768.0f);
    }
    SDL_FreeWAV(buffer);
    return sound;
}

// The effects: the short ones as 16-bit PCM, whose clicks start at once, the
// long ones (a second or so and more) as Ogg Vorbis; all 44.1 kHz mono, loud
// enough and under full scale.
TEST(AssetFiles, EffectsAreShortWavsOrLongOggVorbisAndClean)
{
    for (std::string_view name : AssetCatalog::soundNames()) {
        const fs::path file = assetDir() / AssetCatalog::soundFile(name);
        const testsupport::Sound sound = decoded(file);
        ASSERT_FALSE(sound.samples.empty()) << name;
        EXPECT_EQ(sound.rate, 44100) << name;
        EXPECT_EQ(sound.channels, 1) << name;
        // The two limits meet at 0.8 seconds: an effect of exactly that length has to be Ogg
        // Vorbis.
        if (file.extension() == ".wav") {
            EXPECT_LT(sound.seconds(), 0.8) << name << " is long enough to be kept as Ogg Vorbis";
        } else {
            EXPECT_GE(sound.seconds(), 0.8) << name << " is short enough to be kept as PCM";
        }
        EXPECT_LT(sound.seconds(), 4) << name;
        const float peak = testsupport::peakOf(sound.samples);
        EXPECT_GT(peak, 0.25f) << name << " is nearly silent";
        EXPECT_LT(peak, 0.98f) << name << " clips";
    }
}

// The music: three stereo tracks of a minute or two at 44.1 kHz, mixed with
// room under the effects, bright enough (not all of it low and dull), not
// one short phrase over and over, and looping without a seam: at the loop
// point the level (over windows from 50 ms to a second) and the wave go on
// as they do everywhere else.
TEST(AssetFiles, MusicTracksAreLongBrightStereoAndLoopWithoutASeam)
{
    std::uintmax_t totalBytes = 0;
    ASSERT_EQ(AssetCatalog::musicNames().size(), 3u);
    for (std::string_view name : AssetCatalog::musicNames()) {
        const fs::path file = assetDir() / AssetCatalog::soundFile(name);
        EXPECT_EQ(file.extension(), ".ogg") << name;
        // Summed over all the tracks; the limit after the loop is for the music as a whole, so one
        // track may grow if another shrinks.
        totalBytes += fs::file_size(file);
        const testsupport::Sound sound = decoded(file);
        ASSERT_FALSE(sound.samples.empty()) << name;
        EXPECT_GE(sound.rate, 32000) << name;
        EXPECT_EQ(sound.channels, 2) << name;
        EXPECT_GE(sound.seconds(), 60) << name;
        EXPECT_LE(sound.seconds(), 120) << name;

        const float peak = testsupport::peakOf(sound.samples);
        EXPECT_GT(peak, 0.3f) << name << " is too soft";
        EXPECT_LT(peak, 0.6f) << name << " leaves the effects too little room";
        EXPECT_GT(testsupport::shareAbove(sound, 2000), 0.03) << name << " is dull: hardly anything above 2 kHz";

        // With the right channel negated, adding the channels gives left minus right, which is
        // zero for a mono track. The limit of 20 dB below the track itself corresponds to a tenth
        // of its amplitude.
        testsupport::Sound side = sound;
        for (std::size_t i = 0; i + 1 < side.samples.size(); i += 2) {
            side.samples[i + 1] = -side.samples[i + 1];
        }
        EXPECT_GT(testsupport::levelDb(side, 0, side.frames()), testsupport::levelDb(sound, 0, sound.frames()) - 20)
            << name << " is as good as mono";

        // Its first quarter and its second are not the same phrase again.
        const std::size_t quarter = sound.frames() / 4;
        testsupport::Sound difference = sound;
        // Samples are interleaved in stereo, so a quarter of the frames is twice as many samples,
        // and the same offset leads to the matching sample one quarter later. An exact repeat
        // would leave zeros; the 6 dB below ask for a difference of more than about half the
        // track's amplitude.
        for (std::size_t i = 0; i < quarter * 2; ++i) {
            difference.samples[i] = sound.samples[i] - sound.samples[i + quarter * 2];
        }
        EXPECT_GT(testsupport::levelDb(difference, 0, quarter), testsupport::levelDb(sound, 0, quarter) - 6)
            << name << " repeats itself within a minute";

        // These are three of the window lengths in StereoLoop::kSeamWindows, with the step
        // measured at frame 0, where the loop starts again.
        for (double seconds : {0.05, 0.25, 1.0}) {
            EXPECT_LT(std::fabs(testsupport::levelStepDb(sound, 0, seconds)), 1.0)
                << name << ": the level jumps at the loop point (windows of " << seconds << " s)";
        }
        const testsupport::Steps steps = testsupport::steps(sound);
        // The limit grows with the track's own average step: a mean of 0.01 allows 0.042 at the
        // loop point. The constant keeps a very smooth track from failing over a tiny step.
        EXPECT_LT(steps.atLoop, 4 * steps.mean + 0.002) << name << " clicks at its loop point";
    }
    EXPECT_LE(totalBytes, 1'600'000u) << "the music takes too much of the download";
}

TEST(AssetFiles, StringsTablesHoldTheSameKeysWithTexts)
{
    std::vector<std::set<std::string>> keySets;
    for (std::string_view file : AssetCatalog::stringsTables()) {
        pugi::xml_document document;
        ASSERT_TRUE(document.load_file((assetDir() / file).string().c_str())) << file;
        const pugi::xml_node dict = document.child("plist").child("dict");
        std::set<std::string> keys;
        for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
            // A null node's text is empty as well, so a key with no string after it fails like one
            // with an empty text.
            EXPECT_STRNE(key.next_sibling("string").text().get(), "") << file << " " << key.text().get();
            keys.insert(key.text().get());
        }
        EXPECT_FALSE(keys.empty()) << file;
        keySets.push_back(keys);
    }
    // Both tables have to be there before the sets are indexed. Comparing them whole finds a key
    // missing from either language.
    ASSERT_EQ(keySets.size(), 2u);
    EXPECT_EQ(keySets[0], keySets[1]);
}

// The pixels of a PNG as 8-bit RGBA, or an empty list when it cannot be read.
struct Rgba {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; // 0xAARRGGBB
};

// On failure the size stays 0 by 0, which the callers' ASSERT on the width turns into a test
// failure. The conversion makes a new surface, so the loaded one is freed at once and the
// converted one after its pixels are copied.
Rgba readRgba(const fs::path& path)
{
    Rgba picture;
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (loaded == nullptr) {
        return picture;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (argb == nullptr) {
        return picture;
    }
    picture.width = argb->w;
    picture.height = argb->h;
    for (int y = 0; y < argb->h; ++y) {
        // The pitch is the length of a row in bytes and can exceed 4 * w, so the row's start is
        // worked out on a byte pointer. Copying w pixels from there drops the padding, and the
        // list can be indexed by y * width + x.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(argb->pixels) +
                                                                  y * argb->pitch);
        picture.pixels.insert(picture.pixels.end(), row, row + argb->w);
    }
    SDL_FreeSurface(argb);
    return picture;
}

TEST(WebIcons, TheHomeScreenSizesAndTheirBackgrounds)
{
    const fs::path web = fs::path(MW_ICON_DIR) / "web";
    struct Case {
        const char* file;
        int size;
        bool opaque;
    };
    for (const Case& icon : {Case{"icon-192.png", 192, false}, Case{"icon-512.png", 512, false},
                             Case{"icon-maskable-512.png", 512, true}, Case{"apple-touch-icon.png", 180, true},
                             Case{"favicon.png", 32, false}}) {
        const Rgba picture = readRgba(web / icon.file);
        ASSERT_EQ(picture.width, icon.size) << icon.file;
        ASSERT_EQ(picture.height, icon.size) << icon.file;
        // The alpha is the top byte. The size checks come first because all_of is true for an
        // empty list, so an unreadable picture would otherwise count as opaque.
        const bool allOpaque = std::all_of(picture.pixels.begin(), picture.pixels.end(),
                                           [](std::uint32_t p) { return (p >> 24) == 0xff; });
        // Works both ways: an icon listed as not opaque needs at least one pixel that is at least
        // partly transparent.
        EXPECT_EQ(allOpaque, icon.opaque) << icon.file;
    }
}

// A mask may cut everything outside the centred circle of 80 % of the width:
// there the maskable icon is the plain sky, and the bubbles lie inside.
TEST(WebIcons, TheMaskableIconKeepsItsBubblesInsideTheSafeCircle)
{
    const Rgba picture = readRgba(fs::path(MW_ICON_DIR) / "web/icon-maskable-512.png");
    ASSERT_EQ(picture.width, 512);
    // The top left corner stands for the sky. It lies about 361 pixels from the centre, well
    // outside the circle's radius of 0.4 * 512 = 204.8, and the comparison is exact, so the sky
    // has to be one flat colour out there.
    const std::uint32_t sky = picture.pixels.front();
    int outsideOther = 0;
    int insideOther = 0;
    const double centre = picture.width / 2.0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // The half pixel measures from the pixel's middle, which makes the test symmetrical
            // about the centre at 256.
            const double distance = std::hypot(x + 0.5 - centre, y + 0.5 - centre);
            const bool other = picture.pixels[static_cast<std::size_t>(y * picture.width + x)] != sky;
            (distance > 0.4 * picture.width ? outsideOther : insideOther) += other ? 1 : 0;
        }
    }
    EXPECT_EQ(outsideOther, 0);
    // 512 * 512 / 8 is 32,768 pixels, about a quarter of the circle's area, so an icon of nearly
    // plain sky fails.
    EXPECT_GT(insideOther, picture.width * picture.width / 8);
}

TEST(AssetTool, ASecondRunWritesTheSameBytes)
{
    // The process id keeps test runs going on at the same time out of each other's directory, and
    // the removal clears leftovers of an earlier process with the same id.
    const fs::path again = fs::temp_directory_path() / ("mw_assetgen_again_" + std::to_string(::getpid()));
    fs::remove_all(again);
    // The quotes keep paths with spaces in one piece when the shell splits the command.
    const std::string command = std::string("\"") + MW_ASSETGEN_PATH + "\" --out \"" + again.string() +
                                "\" --title-font \"" + MW_TITLE_FONT + "\" --label-font \"" + MW_LABEL_FONT +
                                "\" --body-font \"" + MW_BODY_FONT + "\"";
    // The tool exits with 0 on success, 1 when building fails and 2 for wrong options, so any
    // trouble shows here.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (const std::string& file : AssetCatalog::allFiles()) {
        if (file.rfind("fonts/", 0) == 0) {
            continue; // copied by the build, not drawn by the tool
        }
        // Needed before the comparison, since readBytes gives an empty list for a missing file.
        ASSERT_TRUE(fs::is_regular_file(again / file)) << "the second run made no " << file;
        // Comparing inside EXPECT_TRUE keeps the bytes themselves out of the failure message.
        EXPECT_TRUE(readBytes(again / file) == readBytes(assetDir() / file)) << file << " differs between two runs";
    }
    // A failed ASSERT above returns before this and leaves the directory in place.
    fs::remove_all(again);
}

} // namespace
