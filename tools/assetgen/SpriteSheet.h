#pragma once

// One sprite sheet: named frames packed into a single texture, written as the
// texture PNG and an XML plist beside it. The plist maps each frame name to its
// rectangle ("{{x,y},{w,h}}", untrimmed, never rotated) and carries metadata
// with format 2, the texture's file name and size, and `scale`: texture pixels
// per design point (2 for the bubble sheet, whose frames are drawn at twice
// their display size; 1 elsewhere). Frames are packed on shelves, tallest
// first, 2 pixels apart.

#include "tools/assetgen/Canvas.h"

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

class SpriteSheet {
public:
    struct Frame {
        std::string name;
        Canvas picture;
        int x = 0;
        int y = 0;
    };

    // `plistFile` relative to the asset root, e.g. "Graphics/buttons.plist".
    SpriteSheet(std::string plistFile, double scale);

    void add(std::string name, Canvas picture);
    // Packs the frames and writes the texture and the plist under `assetRoot`.
    bool write(const std::filesystem::path& assetRoot);

    const std::string& plistFile() const { return _plistFile; }
    std::string textureFile() const;
    double scale() const { return _scale; }
    const std::vector<Frame>& frames() const { return _frames; }

private:
    static constexpr int kPadding = 2;

    // Returns the texture size after placing every frame.
    std::pair<int, int> pack();

    std::string _plistFile;
    double _scale;
    std::vector<Frame> _frames;
};

} // namespace assetgen
