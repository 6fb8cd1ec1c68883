#include "tools/assetgen/Preview.h"

#include "tools/assetgen/MockupStage.h"
#include "tools/assetgen/Paint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace assetgen {
namespace {

constexpr int kCellWidth = 160;
constexpr int kCellHeight = 150;
constexpr int kColumns = 10;
constexpr int kHeader = 48;

void checkerboard(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    for (int row = 0; row * 8 < h; ++row) {
        for (int col = 0; col * 8 < w; ++col) {
            const double shade = ((row + col) % 2 == 0) ? 0.86 : 0.74;
            cairo_set_source_rgb(cr, shade, shade, shade);
            cairo_rectangle(cr, x + col * 8, y + row * 8, 8, 8);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

}  // namespace

Preview::Preview(const std::vector<SpriteSheet>& sheets, const PictureList& pictures, const FontBook& fonts)
    : fonts_(fonts) {
    for (const SpriteSheet& sheet : sheets) {
        std::vector<Entry> group;
        for (const SpriteSheet::Frame& frame : sheet.frames()) {
            group.push_back({&frame.name, &frame.picture, sheet.scale()});
        }
        std::sort(group.begin(), group.end(), [](const Entry& a, const Entry& b) { return *a.name < *b.name; });
        entries_.insert(entries_.end(), group.begin(), group.end());
        groups_.emplace_back(sheet.plistFile(), std::move(group));
    }
    std::vector<Entry> files;
    for (const NamedPicture& picture : pictures) {
        files.push_back({&picture.name, &picture.picture, 1.0});
    }
    std::sort(files.begin(), files.end(), [](const Entry& a, const Entry& b) { return *a.name < *b.name; });
    entries_.insert(entries_.end(), files.begin(), files.end());
    groups_.emplace_back("picture files", std::move(files));
}

const Canvas* Preview::find(const std::string& name, double* scale) const {
    for (const Entry& entry : entries_) {
        if (*entry.name == name) {
            *scale = entry.scale;
            return entry.picture;
        }
    }
    return nullptr;
}

Canvas Preview::contactSheet(const std::vector<Entry>& entries, const std::string& title) const {
    const int rows = (static_cast<int>(entries.size()) + kColumns - 1) / kColumns;
    Canvas sheet(kCellWidth * kColumns, kHeader + rows * kCellHeight);
    cairo_t* cr = sheet.cr();
    cairo_set_source_rgb(cr, 0.16, 0.18, 0.22);
    cairo_paint(cr);
    centredText(cr, fonts_.body(), title, sheet.width() / 2.0, kHeader / 2.0, 22, {1, 1, 1}, {}, 0);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        const double x = static_cast<double>(i % kColumns) * kCellWidth;
        const double y = kHeader + static_cast<double>(i / kColumns) * kCellHeight;
        const double boxW = kCellWidth - 12;
        const double boxH = kCellHeight - 34;
        checkerboard(cr, x + 6, y + 6, boxW, boxH);
        const double fit = std::min({1.0, boxW / entry.picture->width(), boxH / entry.picture->height()});
        const double w = entry.picture->width() * fit;
        const double h = entry.picture->height() * fit;
        cairo_save(cr);
        cairo_translate(cr, x + 6 + (boxW - w) / 2, y + 6 + (boxH - h) / 2);
        cairo_scale(cr, fit, fit);
        entry.picture->paintOnto(cr, 0, 0);
        cairo_restore(cr);
        const double size = fittingSize(cr, fonts_.body(), *entry.name, 11, boxW);
        centredText(cr, fonts_.body(), *entry.name, x + kCellWidth / 2.0, y + kCellHeight - 20, size,
                    {1, 1, 1}, {}, 0);
        char dims[48];
        std::snprintf(dims, sizeof dims, "%dx%d px%s", entry.picture->width(), entry.picture->height(),
                      entry.scale != 1.0 ? " @2x" : "");
        centredText(cr, fonts_.body(), dims, x + kCellWidth / 2.0, y + kCellHeight - 8, 9, {0.7, 0.75, 0.8}, {},
                    0);
    }
    return sheet;
}

bool Preview::write(const std::filesystem::path& dir) const {
    std::filesystem::create_directories(dir);
    bool ok = contactSheet(entries_, "Marblewick assets: every frame and picture").writePng(dir / "contact-sheet.png");
    for (const auto& [name, group] : groups_) {
        std::string file = std::filesystem::path(name).stem().string();
        std::replace(file.begin(), file.end(), ' ', '-');
        ok = contactSheet(group, name).writePng(dir / ("contact-" + file + ".png")) && ok;
    }
    ok = titleMockup().writePng(dir / "mockup-title.png") && ok;
    ok = gameMockup().writePng(dir / "mockup-game.png") && ok;
    if (!ok) {
        std::fprintf(stderr, "assetgen: cannot write the previews in %s\n", dir.string().c_str());
    }
    return ok;
}

Canvas Preview::titleMockup() const {
    MockupStage stage(*this);
    return stage.finish();
}

Canvas Preview::gameMockup() const {
    MockupStage stage(*this);
    return stage.finish();
}

}  // namespace assetgen
