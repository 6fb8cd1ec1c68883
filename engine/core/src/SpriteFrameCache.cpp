/*
 * Reads sprite sheets and keeps their frames by name in one shared map. Loading goes from the
 * sheet's value map to the picture's file name, on to the texture cache, and then makes one frame
 * for each entry, with sizes turned from pixels into points. A sheet without a frame map or a
 * usable picture is refused as a whole, while a bad entry is only skipped. Sheets share the names,
 * so a later frame replaces an earlier one of the same name.
 */
#include "mw/SpriteFrameCache.h"

#include "mw/Director.h"
#include "mw/FileUtils.h"
#include "mw/Log.h"

#include <cmath>
#include <cstdio>
#include <optional>

namespace mw {

namespace {

// "{a,b}" as two finite floats.
std::optional<Vec2> parsePair(const std::string& text)
{
    float a = 0, b = 0;
    // A blank in the format matches any run of white space or none, so "{1,2}" and "{ 1 , 2 }"
    // both parse. The finite checks are needed because %f also accepts "inf" and "nan".
    if (std::sscanf(text.c_str(), " { %f , %f }", &a, &b) != 2 || !std::isfinite(a) || !std::isfinite(b))
        return std::nullopt;
    return Vec2(a, b);
}

// A size of two finite, non-negative floats.
std::optional<Size> parseSize(const std::string& text)
{
    std::optional<Vec2> pair = parsePair(text);
    if (!pair || pair->x < 0 || pair->y < 0) return std::nullopt;
    return Size(pair->x, pair->y);
}

// "{{x,y},{w,h}}" as a rectangle of finite values and a non-negative size.
std::optional<Rect> parseRect(const std::string& text)
{
    float x = 0, y = 0, w = 0, h = 0;
    // All four numbers must be read: "{{2,3},{16,8}}" gives x 2, y 3, width 16 and height 8.
    if (std::sscanf(text.c_str(), " { { %f , %f } , { %f , %f } }", &x, &y, &w, &h) != 4) return std::nullopt;
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(w) || !std::isfinite(h) || w < 0 || h < 0)
        return std::nullopt;
    return Rect(x, y, w, h);
}

// Keeps the last slash so that a file name can be appended directly: "ui/a.plist" gives "ui/", and
// a bare "a.plist" gives no folder.
std::string directoryOf(const std::string& path)
{
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Prefers the name in the metadata, taken relative to the sheet's folder. Otherwise it swaps the
// sheet's extension, so "ui/a.plist" leads to "ui/a.png".
std::string textureFileFor(const std::string& plist, const ValueMap& sheet)
{
    auto metadata = sheet.find("metadata");
    if (metadata != sheet.end()) {
        // Metadata of another type reads as an empty map here, which leads to the fallback name.
        const ValueMap& fields = metadata->second.asValueMap();
        auto name = fields.find("textureFileName");
        if (name != fields.end() && !name->second.asString().empty())
            return directoryOf(plist) + name->second.asString();
    }
    std::size_t dot = plist.find_last_of('.');
    return (dot == std::string::npos ? plist : plist.substr(0, dot)) + ".png";
}

// The sheet's texture pixels per design point (metadata "scale"); 1 when absent or unusable.
float pixelsPerPointOf(const ValueMap& sheet)
{
    auto metadata = sheet.find("metadata");
    if (metadata == sheet.end() || metadata->second.getType() != Value::Type::Map) return 1;
    const ValueMap& fields = metadata->second.asValueMap();
    auto scale = fields.find("scale");
    if (scale == fields.end()) return 1;
    const float value = scale->second.asFloat();
    return std::isfinite(value) && value > 0 ? value : 1;
}

// A missing key gives an empty text, which the parsers above reject, so absent and malformed
// fields are treated alike.
std::string textOf(const ValueMap& map, const char* key)
{
    auto found = map.find(key);
    return found == map.end() ? std::string() : found->second.asString();
}

} // namespace

SpriteFrameCache* SpriteFrameCache::getInstance()
{
    // Made on first use with new, so no destructor runs for it when the program's static objects
    // are destroyed.
    static SpriteFrameCache* instance = new SpriteFrameCache();
    return instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist)
{
    ValueMap sheet = FileUtils::getInstance()->getValueMapFromFile(plist);
    auto frames = sheet.find("frames");
    // The type is tested because asValueMap would give an empty map for any other type, and the
    // sheet would then seem loaded without a single frame.
    if (frames == sheet.end() || frames->second.getType() != Value::Type::Map) {
        log("sprite sheet unusable: %s", plist.c_str());
        return false;
    }
    std::string textureFile = textureFileFor(plist, sheet);
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(textureFile);
    if (!texture) {
        log("sprite sheet %s: picture %s unusable", plist.c_str(), textureFile.c_str());
        return false;
    }
    const float density = pixelsPerPointOf(sheet);
    for (const auto& [name, entry] : frames->second.asValueMap()) {
        const ValueMap& fields = entry.asValueMap();
        std::optional<Rect> rect = parseRect(textOf(fields, "frame"));
        std::optional<Vec2> offset = parsePair(textOf(fields, "offset"));
        std::optional<Size> sourceSize = parseSize(textOf(fields, "sourceSize"));
        // The count comes first because at throws for a missing key; an absent flag means not
        // rotated.
        bool rotated = fields.count("rotated") && fields.at("rotated").asBool();
        // Only the rectangle is required, as offset and source size have defaults below. Rotated
        // entries are left out because the frames made here are upright.
        if (!rect || rotated) {
            log("sprite sheet %s: frame %s skipped", plist.c_str(), name.c_str());
            continue;
        }
        // The sheet's sizes are in pixels; a frame measures them in points.
        const Size original = sourceSize.value_or(rect->size);
        const Vec2 shift = offset.value_or(Vec2::ZERO);
        // At density 2 an original size of 64 x 32 pixels becomes 32 x 16 points and an offset of
        // 6 becomes 3. The rectangle stays in pixels, as it addresses the texture; the frame
        // carries the density so that drawing can convert it.
        addSpriteFrame(SpriteFrame::createWithTexture(texture, *rect, false, Vec2(shift.x / density, shift.y / density),
                                                      Size(original.width / density, original.height / density),
                                                      density),
                       name);
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    // A null frame is ignored and leaves an entry of that name as it was.
    if (frame) _frames[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const
{
    auto found = _frames.find(name);
    if (found != _frames.end()) return found->second;
    // A miss is logged, so use hasSpriteFrame where a missing name is expected.
    log("sprite frame not found: %s", name.c_str());
    return nullptr;
}

bool SpriteFrameCache::hasSpriteFrame(const std::string& name) const
{
    return _frames.count(name) != 0;
}

void SpriteFrameCache::removeSpriteFrames()
{
    _frames.clear();
}

} // namespace mw
