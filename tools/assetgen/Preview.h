#pragma once

// The pictures people look at to judge the artwork: a contact sheet with every
// frame and picture file labelled by its name ("contact-sheet.png", plus one
// sheet per group for a closer look), and mock-up screenshots composed from
// the frames the way the game places them: the title screen with its main
// menu and with the game-type panel, a game board with the HUD, launcher and
// mascot, the same board under the pause panel and under the level-completed
// panel, and the level select ("mockup-*.png"; 480 x 800 design points drawn at
// 1 pixel per point).

#include "tools/assetgen/FontBook.h"
#include "tools/assetgen/NamedPicture.h"
#include "tools/assetgen/SpriteSheet.h"

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

class Preview {
public:
    Preview(const std::vector<SpriteSheet>& sheets, const PictureList& pictures, const FontBook& fonts);

    bool write(const std::filesystem::path& dir) const;

    // A frame or picture file by name, with the pixels per point of its sheet
    // (1 for files); null when there is none.
    const Canvas* find(const std::string& name, double* scale) const;

private:
    struct Entry {
        const std::string* name;
        const Canvas* picture;
        double scale;
    };

    Canvas contactSheet(const std::vector<Entry>& entries, const std::string& title) const;
    void drawTitle(class MockupStage& stage) const;
    void drawGame(class MockupStage& stage) const;
    Canvas titleMockup() const;
    Canvas gameTypeMockup() const;
    Canvas gameMockup() const;
    Canvas pauseMockup() const;
    Canvas levelDoneMockup() const;
    Canvas levelSelectMockup() const;

    std::vector<Entry> _entries;
    std::vector<std::pair<std::string, std::vector<Entry>>> _groups;
    const FontBook& _fonts;
};

} // namespace assetgen
