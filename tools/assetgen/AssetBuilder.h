#pragma once

// Makes the whole asset tree: draws every group of artwork (in parallel, each
// group on its own thread), packs the four sprite sheets, writes the picture
// files, the sound effects and the strings tables, checks that every name of
// the AssetCatalog was made, and writes the previews and the launcher icons. The output depends only
// on the code and the font files, so two runs write identical bytes.

#include "tools/assetgen/BubbleArt.h"
#include "tools/assetgen/FontBook.h"
#include "tools/assetgen/NamedPicture.h"
#include "tools/assetgen/SpriteSheet.h"

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

struct AssetOptions {
    std::filesystem::path assetDir;
    std::filesystem::path previewDir; // empty: no previews
    std::filesystem::path iconDir;    // empty: no launcher icons (the desktop's, and the page's under web/)
};

class AssetBuilder {
public:
    // `fonts` must outlive the builder.
    AssetBuilder(AssetOptions options, const FontBook& fonts) : _options(std::move(options)), _fonts(fonts) {}

    bool run();

private:
    bool writePictures() const;
    bool writeIcons(const BubbleArt& bubbles) const;
    bool writeSounds() const;
    bool writeStrings() const;
    // Every frame and file of the catalogue must have been made.
    bool coversCatalogue() const;

    AssetOptions _options;
    const FontBook& _fonts;
    std::vector<SpriteSheet> _sheets;
    PictureList _pictures;
};

} // namespace assetgen
