/*
 * Hands out fixed tables of asset names and builds the lists that need work. The table getters
 * return views of constant arrays that last for the whole program, so callers own nothing and may
 * keep the views. Frame names come from single names plus numbered patterns expanded through
 * frameName(), while allFiles() joins the file tables with names derived from the bubble kinds and
 * the sound rule. The class holds no state, so its methods can be called in any order.
 */
#include "tools/assetgen/AssetCatalog.h"

#include "board/BubbleKind.h"
#include "shell/SoundFiles.h"

#include <iterator>
#include <cstdio>

namespace assetgen {
namespace {

constexpr std::string_view kSheets[] = {
    "Graphics/buttons.plist",
    "Graphics/bubble-sd.plist",
    "Graphics/effects.plist",
    "Graphics/gameobjects.plist",
};

constexpr std::string_view kSingleFrames[] = {
    // Title menus.
    "play.png",
    "playclick.png",
    "installation.png",
    "installationclick.png",
    "morehome.png",
    "morehomeclick.png",
    "ratehome.png",
    "ratehomeclick.png",
    "dailyhome.png",
    "dailyhomeclick.png",
    "endlessmode.png",
    "endlessmodeclick.png",
    "mapmode.png",
    "mapmodeclick.png",
    "timemode.png",
    "timemodeclick.png",
    "easy.png",
    "easyclick.png",
    "normal.png",
    "normalclick.png",
    "hard.png",
    "hardclick.png",
    "chedo1.png",
    "chedo2.png",
    "chedo3.png",
    "continues.png",
    "continuesclick.png",
    "newgame.png",
    "newgameclick.png",
    "btn_soundon.png",
    "btn_soundoff.png",
    "btn_musicon.png",
    "btn_musicoff.png",
    "btn_back.png",
    "btn_backclick.png",
    // Game panels and HUD buttons.
    "time_pause.png",
    "time_pause_click.png",
    "next_btn.png",
    "next_btn_click.png",
    "btn_restart.png",
    "btn_restartclick.png",
    "btn_home.png",
    "btn_homeclick.png",
    "btn_rate.png",
    "btn_rate_click.png",
    "btn_more.png",
    "btn_moreclick.png",
    "btn_next.png",
    "btn_nextclick.png",
    "ic_star_gray.png",
    "ic_star_lighting.png",
    // Level select.
    "level_btn.png",
    "level_btn_click.png",
    "level_btn_lock.png",
    "tr_on.png",
    "tr_off.png",
    // Board, launcher and mascot.
    "thanhdoc.png",
    "co.png",
    "day.png",
    "ica.png",
    "sung1.png",
    "sung2.png",
    "sung3.png",
    "sung4.png",
    "soc_a.png",
    "soc_b.png",
    "soc_c.png",
    "chihuong.png",
    "socroi1.png",
    "socroi2.png",
    "ready.png",
    "go.png",
    "danger_edge.png",
    // HUD top bar.
    "top.png",
    "leaves_left.png",
    "leaves.png",
    "diem.png",
    "level.png",
    "time_d.png",
    "diem_a.png",
    "timebar_base.png",
    "timebar_rear.png",
    "timebar.png",
    "timebar_sphere.png",
    // Frames the code names one by one, although a pattern covers them too.
    "plasma_child_1.png",
    "trym1.png",
};

// Both ends of a range are included. The bubble range ends at kCount - 1, so it grows with the
// kind table, while the other ranges are literals that must agree with the code that draws the
// frames. For instance, BubbleArt::sheetFrames() makes attachPower 1 to 5, and
// ButtonArt::sheetFrames() makes level_star_001 to level_star_004.
constexpr FramePattern kPatterns[] = {
    {"bubble%d.png", 0, BubbleKinds::kCount - 1},       {"attachPower_%d.png", 1, 5},   {"fire_%d.png", 1, 3},
    {"gembreak_%d.png", 1, 6},     {"bombexplosion_%d.png", 1, 7}, {"plasma_%d.png", 1, 3},
    {"plasma_child_%d.png", 1, 4}, {"trym%d.png", 1, 4},           {"ic_normal_score_%03d.png", 1, 5},
    {"level_star_%03d.png", 1, 4}, {"countdown_%d.png", 1, 7},
};

// The editor's bubble pictures are absent here because editorBubblePictures() derives them from
// the kind table. Spaces inside names such as "completed 2.png" are part of the file name.
constexpr std::string_view kPictures[] = {
    "Graphics/background_gameplay.jpg",
    "Graphics/background_gameplay.png",
    "Graphics/background_home.png",
    "Graphics/blank.png",
    "Graphics/titleSquirrel.png",
    "Graphics/kieuchoi.png",
    "Graphics/chedo.png",
    "Graphics/options.png",
    "Graphics/continuePromt.png",
    "Graphics/pause.png",
    "Graphics/lightcompleted.png",
    "Graphics/target.png",
    "Graphics/completed.png",
    "Graphics/completed 2.png",
    "Graphics/game over.png",
    "Graphics/game over 2.png",
    "texts/lumora.png",
    "LumoraAd/bg.png",
    "LumoraAd/tieude.png",
    "LumoraAd/backoff.png",
    "LumoraAd/backon.png",
    "LumoraAd/load-more.png",
    "LumoraAd/load-more on.png",
    "LumoraAd/loading-small.png",
    "LumoraAd/loading.png",
    "LumoraAd/loading-img.png",
    "LumoraAd/border.png",
    "LumoraAd/buttonx.png",
    "LumoraAd/btn_top.png",
    "LumoraAd/btn_click.png",
    "LumoraAd/btn_free.png",
    "LumoraAd/star.png",
    "Editor/Button.png",
    "Editor/bubbledelete.png",
    // The textures of the four sheets, named by the sheets' metadata.
    "Graphics/buttons.png",
    "Graphics/bubble-sd.png",
    "Graphics/effects.png",
    "Graphics/gameobjects.png",
};

constexpr std::string_view kFonts[] = {
    "fonts/UVN Da Lat.ttf",
    "fonts/arial.ttf",
};

constexpr std::string_view kSystemFontName = "Arial";
// Kept apart from kFonts, so fontFiles() does not return it and allFiles() has to add it
// separately.
constexpr std::string_view kSystemFontFile = "fonts/system/Arial.ttf";

// Bare names without folder or extension; soundFile() turns them into paths.
constexpr std::string_view kSounds[] = {
    "Button", "Break",          "BubbleTouch", "Bomb",     "Spread",   "FireBall",  "ThunderBubble", "ArrowBubble",
    "Shoot",  "ReceiveSpecial", "BirdSound",   "ReadyGo1", "WinSound", "LoseSound", "DangerTick",
};

constexpr std::string_view kMusic[] = {"MenuMusic", "PlayMusic", "DangerMusic"};

constexpr std::string_view kStrings[] = {
    "texts/strings-en.plist",
    "texts/strings-vi.plist",
};

} // namespace

std::span<const std::string_view> AssetCatalog::spriteSheets()
{
    return kSheets;
}
std::span<const std::string_view> AssetCatalog::singleFrames()
{
    return kSingleFrames;
}
std::span<const FramePattern> AssetCatalog::framePatterns()
{
    return kPatterns;
}

// Formats in two passes, one to measure and one to write. The pattern is a run-time format string
// that the compiler cannot check against the argument, so it must hold exactly one integer
// conversion.
std::string AssetCatalog::frameName(const FramePattern& pattern, int number)
{
    // snprintf needs a terminated string, which a string_view does not promise, hence the copy.
    const std::string format(pattern.pattern);
    // With a null buffer of size 0, snprintf writes nothing and returns the length without the
    // terminator: "bubble%d.png" with 12 gives 12, the length of "bubble12.png".
    const int length = std::snprintf(nullptr, 0, format.c_str(), number);
    std::string name(static_cast<std::size_t>(length), '\0');
    // The size passed includes the string's own terminator slot. Passing size() alone would cut
    // off the last character.
    std::snprintf(name.data(), name.size() + 1, format.c_str(), number);
    return name;
}

// The result can hold duplicates: "plasma_child_1.png" and "trym1.png" are listed singly and also
// come out of their patterns. A caller that needs unique names must remove the repeats.
std::vector<std::string> AssetCatalog::allFrameNames()
{
    std::vector<std::string> names(std::begin(kSingleFrames), std::end(kSingleFrames));
    for (const FramePattern& pattern : kPatterns) {
        for (int n = pattern.first; n <= pattern.last; ++n) {
            names.push_back(frameName(pattern, n));
        }
    }
    return names;
}

std::span<const std::string_view> AssetCatalog::pictureFiles()
{
    return kPictures;
}
std::span<const std::string_view> AssetCatalog::fontFiles()
{
    return kFonts;
}
std::string_view AssetCatalog::systemFontName()
{
    return kSystemFontName;
}
std::string_view AssetCatalog::systemFontFile()
{
    return kSystemFontFile;
}
std::span<const std::string_view> AssetCatalog::soundNames()
{
    return kSounds;
}
std::span<const std::string_view> AssetCatalog::musicNames()
{
    return kMusic;
}

// Delegates to the game's own path rule, so the choice of folder and extension is made in one
// place for the tool and the game.
std::string AssetCatalog::soundFile(std::string_view name)
{
    return SoundFiles::path(name);
}

std::span<const std::string_view> AssetCatalog::stringsTables()
{
    return kStrings;
}

// BubbleArt::editorPictures() uses the same inEditor test and the same name function, so the files
// listed here match the pictures drawn there. Change both together.
std::vector<std::string> AssetCatalog::editorBubblePictures()
{
    std::vector<std::string> files;
    for (const BubbleKindInfo& kind : BubbleKinds::all()) {
        if (kind.inEditor) {
            files.push_back(editorBubblePicture(kind.kind));
        }
    }
    return files;
}

std::string AssetCatalog::editorBubblePicture(BubbleKind kind)
{
    return "Editor/" + BubbleKinds::frameName(kind);
}

std::vector<std::string> AssetCatalog::allFiles()
{
    std::vector<std::string> files;
    // The braces need elements of one type, which these four getters share. A list returned as a
    // vector cannot join this loop and is appended below.
    for (auto list : {spriteSheets(), pictureFiles(), fontFiles(), stringsTables()}) {
        files.insert(files.end(), list.begin(), list.end());
    }
    // Held in a variable because begin() and end() must come from the same vector; two calls would
    // return two separate ones.
    const std::vector<std::string> editor = editorBubblePictures();
    files.insert(files.end(), editor.begin(), editor.end());
    // The string constructor that takes a string_view is explicit, so emplace_back works here
    // where push_back would not compile.
    files.emplace_back(kSystemFontFile);
    for (auto list : {soundNames(), musicNames()}) {
        for (std::string_view sound : list) {
            files.push_back(soundFile(sound));
        }
    }
    return files;
}

} // namespace assetgen
