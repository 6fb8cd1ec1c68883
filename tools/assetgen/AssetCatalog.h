#pragma once

// The catalogue of every asset name the game asks for: the four sprite sheets,
// the sprite-frame names (single names and numbered patterns with the numbers
// the game plays), the picture files, the fonts, the sound effects, the music and
// the localized strings tables. It is plain data, shared by the asset tool (which
// must make all of it), by the asset tests and by the game's own resource code.
//
// Conventions: frame names carry no folder ("play.png"); file names are paths
// relative to the asset root ("Graphics/pause.png"); a pattern holds exactly one
// "%d" or "%03d" and is used for every number from `first` to `last`.

#include "board/BubbleKind.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

struct FramePattern {
    std::string_view pattern;
    int first;
    int last;
};

class AssetCatalog {
public:
    // "Graphics/buttons.plist", "Graphics/bubble-sd.plist", ... in loading order.
    static std::span<const std::string_view> spriteSheets();
    static std::span<const std::string_view> singleFrames();
    static std::span<const FramePattern> framePatterns();
    // Every frame name: the single names and each pattern expanded over its numbers.
    static std::vector<std::string> allFrameNames();
    static std::string frameName(const FramePattern& pattern, int number);

    static std::span<const std::string_view> pictureFiles();
    // The map editor's palette pictures, "Editor/bubble%d.png" for every kind it places.
    static std::vector<std::string> editorBubblePictures();
    static std::string editorBubblePicture(BubbleKind kind);
    static std::span<const std::string_view> fontFiles();
    // The family name that the game asks the system for ("Arial") and where the
    // asset tree keeps the font that stands in for it.
    static std::string_view systemFontName();
    static std::string_view systemFontFile();

    static std::span<const std::string_view> soundNames();
    // The looping music tracks: "MenuMusic", "PlayMusic" and "DangerMusic".
    static std::span<const std::string_view> musicNames();
    // The game's own rule (SoundFiles::path): "Audio/" + name + ".ogg" for the
    // music and the long effects, ".wav" for the short effects.
    static std::string soundFile(std::string_view name);

    // "texts/strings-en.plist" and "texts/strings-vi.plist".
    static std::span<const std::string_view> stringsTables();
    // Every file above that is read by name: sheets, pictures, fonts (with the
    // system font), sounds and strings tables.
    static std::vector<std::string> allFiles();
};

} // namespace assetgen
