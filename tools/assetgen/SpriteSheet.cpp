/*
 * Collects named pictures, lays them out in one texture and writes that texture with a plist
 * describing it. Frames are added first; write() then packs them, paints them at the packed
 * positions, and saves the PNG before the plist. Packing reorders the stored frames and fills in
 * their positions, which stay at zero until then.
 */
#include "tools/assetgen/SpriteSheet.h"

#include "tools/assetgen/PlistDocument.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace assetgen {
namespace {

std::string rectText(int x, int y, int w, int h)
{
    return "{{" + std::to_string(x) + "," + std::to_string(y) + "},{" + std::to_string(w) + "," + std::to_string(h) +
           "}}";
}

std::string sizeText(int w, int h)
{
    return "{" + std::to_string(w) + "," + std::to_string(h) + "}";
}

} // namespace

SpriteSheet::SpriteSheet(std::string plistFile, double scale) : _plistFile(std::move(plistFile)), _scale(scale) {}

void SpriteSheet::add(std::string name, Canvas picture)
{
    _frames.push_back({std::move(name), std::move(picture)});
}

std::string SpriteSheet::textureFile() const
{
    // Only the extension changes, so the texture lands in the plist's own directory.
    return std::filesystem::path(_plistFile).replace_extension(".png").string();
}

std::pair<int, int> SpriteSheet::pack()
{
    // Sorting by height keeps similar frames on a shelf and wastes little space above them. Width
    // and then name break ties, so the layout does not depend on the order of adding as long as
    // names differ.
    std::sort(_frames.begin(), _frames.end(), [](const Frame& a, const Frame& b) {
        if (a.picture.height() != b.picture.height()) {
            return a.picture.height() > b.picture.height();
        }
        if (a.picture.width() != b.picture.width()) {
            return a.picture.width() > b.picture.width();
        }
        return a.name < b.name;
    });
    const long long area = std::accumulate(_frames.begin(), _frames.end(), 0LL, [](long long sum, const Frame& f) {
        return sum + static_cast<long long>(f.picture.width() + kPadding) * (f.picture.height() + kPadding);
    });
    int widest = 0;
    for (const Frame& frame : _frames) {
        widest = std::max(widest, frame.picture.width());
    }
    // Aims at a roughly square sheet with 20% spare area for gaps on the shelves.
    int limit = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(area) * 1.2)));
    // Room for the widest frame and a margin on both sides means that a frame always fits on a
    // fresh shelf.
    limit = std::max(limit, widest + 2 * kPadding);
    // Rounds the width up to a multiple of 64: 65 becomes 128, while 128 stays.
    limit = (limit + 63) / 64 * 64;

    int x = kPadding;
    int y = kPadding;
    int shelfHeight = 0;
    for (Frame& frame : _frames) {
        // Starts a new shelf below the tallest frame of the current one. With a limit of 128, a
        // 60-wide frame at x = 2 puts the next at 64; another 60-wide frame still fits, as 64 + 60
        // + 2 is 126.
        if (x + frame.picture.width() + kPadding > limit) {
            x = kPadding;
            y += shelfHeight + kPadding;
            shelfHeight = 0;
        }
        frame.x = x;
        frame.y = y;
        x += frame.picture.width() + kPadding;
        shelfHeight = std::max(shelfHeight, frame.picture.height());
    }
    return {limit, y + shelfHeight + kPadding};
}

bool SpriteSheet::write(const std::filesystem::path& assetRoot)
{
    // Must come first: it fixes both the texture size and the positions used for painting and for
    // the plist.
    const auto [width, height] = pack();
    Canvas texture(width, height);
    for (const Frame& frame : _frames) {
        frame.picture.paintOnto(texture.cr(), frame.x, frame.y);
    }
    const std::filesystem::path texturePath = assetRoot / textureFile();
    std::filesystem::create_directories(texturePath.parent_path());
    if (!texture.writePng(texturePath)) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", texturePath.string().c_str());
        return false;
    }

    // Sorts pointers rather than the frames, giving the plist name order without disturbing the
    // packed order.
    std::vector<const Frame*> byName;
    for (const Frame& frame : _frames) {
        byName.push_back(&frame);
    }
    std::sort(byName.begin(), byName.end(), [](const Frame* a, const Frame* b) { return a->name < b->name; });

    PlistDocument document;
    PlistDict framesDict = document.root().dict("frames");
    for (const Frame* frame : byName) {
        const int w = frame->picture.width();
        const int h = frame->picture.height();
        PlistDict entry = framesDict.dict(frame->name);
        entry.string("frame", rectText(frame->x, frame->y, w, h));
        // Frames are stored whole, so the offset is zero and the colour rectangle covers the full
        // source size.
        entry.string("offset", "{0,0}");
        entry.boolean("rotated", false);
        entry.string("sourceColorRect", rectText(0, 0, w, h));
        entry.string("sourceSize", sizeText(w, h));
    }
    PlistDict metadata = document.root().dict("metadata");
    metadata.integer("format", 2);
    metadata.real("scale", _scale);
    metadata.string("size", sizeText(width, height));
    metadata.string("textureFileName", std::filesystem::path(textureFile()).filename().string());
    const std::filesystem::path plistPath = assetRoot / _plistFile;
    if (!document.save(plistPath)) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", plistPath.string().c_str());
        return false;
    }
    return true;
}

} // namespace assetgen
