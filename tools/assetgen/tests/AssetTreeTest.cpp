// Checks the asset tree that the build made (MW_ASSET_DIR) against the
// catalogue of names the game uses: every frame resolves in one of the four
// sheets, every file exists, the sheets agree with their textures, the sounds
// are clean 44.1 kHz 16-bit WAVs, the music loops are compact, soft and
// seamless as SDL decodes them, the strings tables match, and a second run of
// the tool writes the same bytes.

#include "tools/assetgen/AssetCatalog.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <pugixml.hpp>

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

fs::path assetDir()
{
    const char* dir = std::getenv("MW_ASSET_DIR");
    return dir != nullptr ? fs::path(dir) : fs::path();
}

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
            return key.next_sibling();
        }
    }
    return {};
}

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
    void SetUp() override
    {
        ASSERT_FALSE(assetDir().empty()) << "MW_ASSET_DIR is not set";
        for (std::string_view file : AssetCatalog::spriteSheets()) {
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
        bool listed = false;
        for (const assetgen::FramePattern& entry : AssetCatalog::framePatterns()) {
            if (entry.pattern == pattern) {
                listed = true;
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
        const double scale = dictValue(sheet.metadata, "scale").text().as_double(0);
        EXPECT_DOUBLE_EQ(scale, file == "Graphics/bubble-sd.plist" ? 2.0 : 1.0) << file;
        for (const auto& [name, frame] : sheet.frames) {
            const std::vector<int> rect = numbers(dictValue(frame, "frame").text().get());
            ASSERT_EQ(rect.size(), 4u) << name;
            EXPECT_TRUE(rect[0] >= 0 && rect[1] >= 0 && rect[0] + rect[2] <= width && rect[1] + rect[3] <= height)
                << "frame \"" << name << "\" lies outside " << texture;
            EXPECT_EQ(numbers(dictValue(frame, "sourceSize").text().get()), (std::vector<int>{rect[2], rect[3]}))
                << name;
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
        EXPECT_EQ(rect[2], 72) << name;
        EXPECT_EQ(rect[3], kind == 0 ? 64 : 72) << name;
    }
}

TEST(AssetFiles, EveryFileTheGameOpensExists)
{
    for (const std::string& file : AssetCatalog::allFiles()) {
        EXPECT_TRUE(fs::is_regular_file(assetDir() / file)) << "file \"" << file << "\" is missing";
    }
    // The fonts are the system's, under the game's names: links, not copies.
    for (std::string_view font : AssetCatalog::fontFiles()) {
        const fs::path link = assetDir() / font;
        EXPECT_TRUE(fs::is_symlink(link)) << font << " is not a link to a system font";
        EXPECT_EQ(fs::read_symlink(link).string().rfind("/usr/share/fonts/", 0), 0u) << font;
    }
}

TEST(AssetFiles, SoundsAreShortClean16BitWavs)
{
    for (std::string_view name : AssetCatalog::soundNames()) {
        const std::vector<unsigned char> wav = readBytes(assetDir() / AssetCatalog::soundFile(name));
        ASSERT_GT(wav.size(), 44u) << name;
        auto u16 = [&](std::size_t at) { return wav[at] | (wav[at + 1] << 8); };
        auto u32 = [&](std::size_t at) { return u16(at) | (u16(at + 2) << 16); };
        EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF") << name;
        EXPECT_EQ(u32(24), 44100) << name;
        EXPECT_EQ(u16(34), 16) << name;
        const std::size_t samples = u32(40) / 2;
        ASSERT_EQ(wav.size(), 44 + samples * 2) << name;
        EXPECT_LT(samples, 44100u * 4) << name << " is longer than four seconds";
        int peak = 0;
        for (std::size_t i = 0; i < samples; ++i) {
            const int value = static_cast<std::int16_t>(u16(44 + i * 2));
            peak = std::max(peak, std::abs(value));
        }
        EXPECT_GT(peak, 8000) << name << " is nearly silent";
        EXPECT_LT(peak, 32000) << name << " clips";
    }
}

// SDL's decoding of a WAV file, as the game's audio engine loads it; empty when SDL refuses it.
std::vector<std::int16_t> decodedBySdl(const fs::path& path, SDL_AudioSpec& spec)
{
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (SDL_LoadWAV(path.string().c_str(), &spec, &buffer, &bytes) == nullptr) {
        ADD_FAILURE() << path << ": " << SDL_GetError();
        return {};
    }
    std::vector<std::int16_t> samples(bytes / 2);
    std::copy_n(reinterpret_cast<const std::int16_t*>(buffer), samples.size(), samples.data());
    SDL_FreeWAV(buffer);
    return samples;
}

TEST(AssetFiles, MusicLoopsAreCompactSoftAndSeamless)
{
    std::uintmax_t totalBytes = 0;
    for (std::string_view name : AssetCatalog::musicNames()) {
        const fs::path file = assetDir() / AssetCatalog::soundFile(name);
        totalBytes += fs::file_size(file);
        SDL_AudioSpec spec{};
        const std::vector<std::int16_t> samples = decodedBySdl(file, spec);
        ASSERT_FALSE(samples.empty()) << name;
        EXPECT_EQ(spec.format, AUDIO_S16LSB) << name;
        EXPECT_EQ(spec.channels, 1) << name;
        const double seconds = static_cast<double>(samples.size()) / spec.freq;
        EXPECT_GT(seconds, 8) << name << " is too short a loop";
        EXPECT_LT(seconds, 40) << name;

        int peak = 0;
        double stepSum = 0;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
            if (i > 0) {
                stepSum += std::abs(samples[i] - samples[i - 1]);
            }
        }
        EXPECT_GT(peak, 6000) << name << " is nearly silent";
        EXPECT_LT(peak, 20000) << name << " is louder than music under the effects should be";
        // Played over and over, the last sample runs into the first: no step there may stand out.
        const double meanStep = stepSum / static_cast<double>(samples.size() - 1);
        const int seam = std::abs(samples.back() - samples.front());
        EXPECT_LT(seam, 4 * meanStep + 64) << name << " clicks at its loop point";
    }
    EXPECT_LE(totalBytes, 1'500'000u) << "the music takes too much of the installed size";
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
            EXPECT_STRNE(key.next_sibling("string").text().get(), "") << file << " " << key.text().get();
            keys.insert(key.text().get());
        }
        EXPECT_FALSE(keys.empty()) << file;
        keySets.push_back(keys);
    }
    ASSERT_EQ(keySets.size(), 2u);
    EXPECT_EQ(keySets[0], keySets[1]);
}

// The pixels of a PNG as 8-bit RGBA, or an empty list when it cannot be read.
struct Rgba {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; // 0xAARRGGBB
};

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
        const bool allOpaque = std::all_of(picture.pixels.begin(), picture.pixels.end(),
                                           [](std::uint32_t p) { return (p >> 24) == 0xff; });
        EXPECT_EQ(allOpaque, icon.opaque) << icon.file;
    }
}

// A mask may cut everything outside the centred circle of 80 % of the width:
// there the maskable icon is the plain sky, and the bubbles lie inside.
TEST(WebIcons, TheMaskableIconKeepsItsBubblesInsideTheSafeCircle)
{
    const Rgba picture = readRgba(fs::path(MW_ICON_DIR) / "web/icon-maskable-512.png");
    ASSERT_EQ(picture.width, 512);
    const std::uint32_t sky = picture.pixels.front();
    int outsideOther = 0;
    int insideOther = 0;
    const double centre = picture.width / 2.0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const double distance = std::hypot(x + 0.5 - centre, y + 0.5 - centre);
            const bool other = picture.pixels[static_cast<std::size_t>(y * picture.width + x)] != sky;
            (distance > 0.4 * picture.width ? outsideOther : insideOther) += other ? 1 : 0;
        }
    }
    EXPECT_EQ(outsideOther, 0);
    EXPECT_GT(insideOther, picture.width * picture.width / 8);
}

TEST(AssetTool, ASecondRunWritesTheSameBytes)
{
    const fs::path again = fs::temp_directory_path() / ("mw_assetgen_again_" + std::to_string(::getpid()));
    fs::remove_all(again);
    const std::string command = std::string("\"") + MW_ASSETGEN_PATH + "\" --out \"" + again.string() +
                                "\" --title-font \"" + MW_TITLE_FONT + "\" --label-font \"" + MW_LABEL_FONT +
                                "\" --body-font \"" + MW_BODY_FONT + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (const std::string& file : AssetCatalog::allFiles()) {
        if (file.rfind("fonts/", 0) == 0) {
            continue; // copied by the build, not drawn by the tool
        }
        ASSERT_TRUE(fs::is_regular_file(again / file)) << "the second run made no " << file;
        EXPECT_TRUE(readBytes(again / file) == readBytes(assetDir() / file)) << file << " differs between two runs";
    }
    fs::remove_all(again);
}

} // namespace
