/*
 * Draws frames of quads through an SDL renderer and, when told to skip unchanged frames, repaints
 * as little as it can. beginFrame() empties the held list, drawQuad() works out where each quad
 * lands in output pixels and holds it, and painting waits until endFrame(). There the held quads'
 * keys are compared with those of the last drawn frame, and the frame is skipped, repainted in
 * damaged rectangles or redrawn whole. Scaled and turned pictures may come from cached copies,
 * asked for in drawQuad() and picked up by settle(). present() then shows what was drawn since the
 * last call.
 */
#include "mw/sdl/SdlRenderDevice.h"

#include "mw/Log.h"
#include "mw/Texture2D.h"
#include "mw/sdl/SdlTexture.h"
#include "PngFile.h"
#include "SurfacePtr.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

namespace mw::sdl {

namespace {

// How far from a right angle two edges may be and still count as a rectangle,
// as a fraction of the product of their lengths.
constexpr float kRightAngleTolerance = 1e-4f;
// Turns smaller than this (degrees) are none.
constexpr float kNoTurn = 1e-3f;
// Added to a picture's size in pixels before it is rounded: sizes of a whole
// and a half pixel are common (72 pixels at 0.4375), and the rounding errors
// of the transforms would otherwise round them one way or the other from one
// place to the next.
constexpr float kSizeBias = 1.0f / 64;

// In output pixels, where y points down, a positive result means b lies clockwise from a: (1, 0)
// and (0, 1) give 1.
float cross(const Vec2& a, const Vec2& b)
{
    return a.x * b.y - a.y * b.x;
}

// Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3. Clamping first keeps huge
// coordinates within int, also once a size or margin is added.
int whole(double value)
{
    constexpr double kLimit = 1 << 28; // far beyond any output, and safe to add to
    return static_cast<int>(std::lround(std::clamp(value, -kLimit, kLimit)));
}

SDL_Rect sdlRect(const PixelRect& r)
{
    return SDL_Rect{r.x, r.y, r.w, r.h};
}

// Joins overlapping rectangles until none overlap, then the pair that grows
// least until at most `most` are left.
void merge(std::vector<PixelRect>& rects, std::size_t most)
{
    // Each pass joins at most one pair and then starts again, because a grown rectangle may now
    // overlap one already checked. A join removes a rectangle, so the loop ends.
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < rects.size() && !joined; ++i) {
            for (std::size_t j = i + 1; j < rects.size() && !joined; ++j) {
                if (rects[i].intersects(rects[j])) {
                    rects[i] = rects[i].unionWith(rects[j]);
                    rects.erase(rects.begin() + static_cast<long>(j));
                    joined = true;
                }
            }
        }
        // Reached only when no two overlap. most must be at least 1, since joining needs a pair.
        if (!joined && rects.size() > most) {
            std::size_t bestI = 0;
            std::size_t bestJ = 1;
            long bestGrowth = std::numeric_limits<long>::max();
            for (std::size_t i = 0; i < rects.size(); ++i) {
                for (std::size_t j = i + 1; j < rects.size(); ++j) {
                    // The area the union adds beyond the two. Two 10 x 10 squares side by side
                    // with a gap of 10 have a union of 300, so the growth is 100.
                    const long growth = rects[i].unionWith(rects[j]).area() - rects[i].area() - rects[j].area();
                    if (growth < bestGrowth) {
                        bestGrowth = growth;
                        bestI = i;
                        bestJ = j;
                    }
                }
            }
            rects[bestI] = rects[bestI].unionWith(rects[bestJ]);
            rects.erase(rects.begin() + static_cast<long>(bestJ));
            joined = true;
        }
    }
}

// Null both for a quad without a texture and for a texture whose handle is not an SdlTexture.
// drawQuad() tells the two apart by looking at the texture pointer as well.
const SdlTexture* handleOf(const Texture2D* texture)
{
    return texture != nullptr ? dynamic_cast<const SdlTexture*>(texture->getHandle()) : nullptr;
}

// Compared exactly: any difference moves or recolours the picture as a whole, so endFrame() then
// redraws everything. The clear colour counts because it shows wherever no quad does.
bool sameGeometry(const FrameInfo& a, const FrameInfo& b)
{
    return a.frameSize == b.frameSize && a.visibleSize == b.visibleSize && a.visibleOrigin == b.visibleOrigin &&
           a.scaleX == b.scaleX && a.scaleY == b.scaleY && a.clearColor == b.clearColor;
}

// Copies the bit pattern, so keys compare exactly. 0.0 and -0.0 count as different, which costs a
// repaint but never leaves an old picture standing.
std::uint32_t bitsOf(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

std::uint32_t bitsOf(int value)
{
    return static_cast<std::uint32_t>(value);
}

} // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer) : _renderer(renderer), _copies(renderer)
{
    SDL_RendererInfo info{};
    // If the renderer's details cannot be read it counts as not software, and no scaled or turned
    // copies are asked for.
    _softwareRenderer = SDL_GetRendererInfo(renderer, &info) == 0 && std::strcmp(info.name, "software") == 0;
}

// Frame coordinates have y up, output pixels y down, hence the subtraction from the frame height.
// With a scale of 2, a frame 600 high and the origin at zero, (10, 50) becomes (20, 500) before
// the letterbox is applied.
Vec2 SdlRenderDevice::toOutput(const Vec2& p) const
{
    const Vec2 framePixel((p.x - _frame.visibleOrigin.x) * _frame.scaleX,
                          _frame.frameSize.height - (p.y - _frame.visibleOrigin.y) * _frame.scaleY);
    return _letterbox.toOutput(framePixel);
}

// The edges are rounded, not the size, so that the rectangle ends on the pixel its far edge rounds
// to. Edges at 10.4 and 20.6 give x 10 and width 11, though the exact width is 10.2.
PixelRect SdlRenderDevice::pictureRect() const
{
    const Vec2 topLeft = _letterbox.toOutput(Vec2(0, 0));
    const Vec2 bottomRight = _letterbox.toOutput(Vec2(_frame.frameSize.width, _frame.frameSize.height));
    const int x = whole(topLeft.x);
    const int y = whole(topLeft.y);
    return {x, y, whole(bottomRight.x) - x, whole(bottomRight.y) - y};
}

PixelRect SdlRenderDevice::pixelClipOf(const std::optional<Rect>& clip) const
{
    if (!clip) {
        return pictureRect();
    }
    // The top edge on screen is the clip's greatest y, as y turns over on the way. An inside-out
    // clip ends up empty, and no clip reaches past the picture into the letterbox's bars.
    const Vec2 topLeft = toOutput(Vec2(clip->getMinX(), clip->getMaxY()));
    const Vec2 bottomRight = toOutput(Vec2(clip->getMaxX(), clip->getMinY()));
    const int x = whole(topLeft.x);
    const int y = whole(topLeft.y);
    return pictureRect().intersection(
        PixelRect{x, y, std::max(0, whole(bottomRight.x) - x), std::max(0, whole(bottomRight.y) - y)});
}

// Maps the corners to output pixels and boxes them, then looks for a rectangle that can be snapped
// to whole pixels. bounds is what the quad may touch after clipping and drives the damage; target
// is where the picture lies before it is turned; covered feeds the count of painted pixels.
SdlRenderDevice::Placement SdlRenderDevice::placementOf(const RenderQuad& quad) const
{
    Placement place;
    place.clip = pixelClipOf(_clip);
    float minX = std::numeric_limits<float>::infinity();
    float minY = minX;
    float maxX = -minX;
    float maxY = -minX;
    for (std::size_t k = 0; k < 4; ++k) {
        place.corners[k] = toOutput(quad.corners[k]);
        minX = std::min(minX, place.corners[k].x);
        maxX = std::max(maxX, place.corners[k].x);
        minY = std::min(minY, place.corners[k].y);
        maxY = std::max(maxY, place.corners[k].y);
    }
    // std::min and std::max keep their first argument when the second is not a number. Four such
    // corners therefore leave the minimum at infinity and the maximum at minus infinity, and
    // bounds stays empty, so drawQuad() drops the quad.
    if (!(minX <= maxX && minY <= maxY)) {
        return place; // corners that are not numbers: nothing to draw
    }
    const Vec2* corners = place.corners;
    Vec2 bottom = corners[1] - corners[0];
    const Vec2 side = corners[3] - corners[0];
    const Vec2 opposite = corners[2] - corners[0];
    const float lengths = bottom.length() * side.length();
    // Two edges must be square to each other and the fourth corner must close the shape. For edges
    // of 100 and 50 the product is 5000, so the dot product and the squared gap may each be up to
    // 0.5. An edge of no length rules a rectangle out.
    place.rectangle = lengths > 0 && std::fabs(bottom.dot(side)) <= kRightAngleTolerance * lengths &&
                      (bottom + side - opposite).lengthSquared() <= kRightAngleTolerance * lengths;
    // Rounded outwards, so that partly touched pixels count: a span from 10.2 to 19.5 becomes x
    // 10, width 10.
    place.covered = {whole(std::floor(minX)), whole(std::floor(minY)), 0, 0};
    place.covered.w = whole(std::ceil(maxX)) - place.covered.x;
    place.covered.h = whole(std::ceil(maxY)) - place.covered.y;
    // The margin goes on all four sides, hence twice in the width and the height.
    PixelRect bounds{place.covered.x - kDamageMargin, place.covered.y - kDamageMargin,
                     place.covered.w + 2 * kDamageMargin, place.covered.h + 2 * kDamageMargin};
    if (place.rectangle) {
        // On screen (y down) a picture seen the right way round has its side edge
        // turning anticlockwise from its bottom edge; the other way is a mirror image.
        place.mirrored = cross(bottom, side) > 0;
        // Turning the bottom edge round gives the angle before mirroring; the flip is applied when
        // drawing. A bottom edge of (-100, 0) with a side of (0, -50) has a cross product of 5000,
        // so it is mirrored, and its angle comes out as 0 instead of 180.
        if (place.mirrored) {
            bottom = bottom * -1.0f;
        }
        // 72 pixels at 0.4375 are 31.5. Should the transforms yield 31.4999, the bias lifts it to
        // about 31.5155, which still rounds to 32.
        const int width = whole(bottom.length() + kSizeBias);
        const int height = whole(side.length() + kSizeBias);
        const Vec2 centre = (corners[0] + corners[2]) * 0.5f;
        // The size is rounded before the position, so a picture keeps one size wherever it stands
        // and can share a cached copy. With the centre at 50 and a width of 31, the left edge is
        // 34.5 and rounds to 35.
        place.target = {whole(centre.x - width / 2.0), whole(centre.y - height / 2.0), width, height};
        // With y down, atan2 gives clockwise degrees, which is what SDL_RenderCopyEx expects.
        const float angle = static_cast<float>(std::atan2(bottom.y, bottom.x) * 180.0 / std::numbers::pi);
        place.angle = std::fabs(angle) < kNoTurn ? 0.0f : angle;
        place.source = {whole(quad.source.origin.x), whole(quad.source.origin.y), whole(quad.source.size.width),
                        whole(quad.source.size.height)};
        bounds = bounds.unionWith(place.target);
        place.covered = place.angle == 0 ? place.target : place.covered.unionWith(place.target);
    }
    place.bounds = bounds.intersection(place.clip);
    return place;
}

// Position and colour are left out: the same part of a picture at the same size shares one copy
// wherever it is drawn, and the tint is set at drawing time.
ScaledTextureCache::Key SdlRenderDevice::copyKeyOf(const Item& item) const
{
    const SdlTexture* handle = handleOf(item.quad.texture);
    const Placement& place = item.place;
    return {handle != nullptr ? handle->serial() : 0,
            place.source.x,
            place.source.y,
            place.source.w,
            place.source.h,
            place.target.w,
            place.target.h};
}

// fromCopy keeps a copy turned from the scaled picture apart from one turned straight from the
// texture.
ScaledTextureCache::Key SdlRenderDevice::turnedKeyOf(const Item& item, bool fromCopy) const
{
    ScaledTextureCache::Key key = copyKeyOf(item);
    key.turned = true;
    key.angle = item.place.angle;
    key.mirrored = item.place.mirrored;
    key.fromCopy = fromCopy;
    return key;
}

// Whether a turned copy draws the item as drawing it turned does: with SDL's
// software renderer, whenever SDL blends the turned picture onto the screen.
// It does not for an opaque picture with an alpha channel at full opacity:
// that is copied without blending, its turned edges too. scaled is the copy
// at the drawn size it is turned from, if any.
bool SdlRenderDevice::mayTurnInCopy(const Item& item, const ScaledTextureCache::Copy* scaled) const
{
    const SdlTexture* handle = handleOf(item.quad.texture);
    const Placement& place = item.place;
    if (!_softwareRenderer || handle == nullptr || !place.rectangle || (place.angle == 0 && !place.mirrored) ||
        place.target.isEmpty() || place.source.isEmpty()) {
        return false;
    }
    // Once there is a scaled copy, its own opacity decides. A quad whose alpha is below 255 passes
    // the last test in any case, because it is blended.
    const bool opaque = scaled != nullptr ? scaled->opaque : handle->isOpaque();
    const bool alphaChannel = scaled == nullptr || !scaled->opaque || _copies.opaqueCopiesHaveAlpha();
    return !(opaque && alphaChannel && item.quad.color.a == 255);
}

// Where the turned copy lands; empty when it would reach past the pixels the
// item may touch.
PixelRect SdlRenderDevice::turnedCopyRect(const Item& item, const ScaledTextureCache::Copy& copy) const
{
    // The copy's x and y are offsets from the target's corner. bounds is already clipped, so a
    // turned copy that the clip would cut is refused, and drawRectangle() turns the picture
    // itself.
    const PixelRect& target = item.place.target;
    const PixelRect rect{target.x + copy.x, target.y + copy.y, copy.width, copy.height};
    return item.place.bounds.contains(rect) ? rect : PixelRect{};
}

// The scaled copy is asked for first because the turned one is made from it. A null answer is no
// failure: settle() looks for the copy again later.
void SdlRenderDevice::askForCopy(Item& item)
{
    const SdlTexture* handle = handleOf(item.quad.texture);
    const Placement& place = item.place;
    if (handle == nullptr || !place.rectangle || place.target.isEmpty() || place.source.isEmpty()) {
        return;
    }
    const bool unscaled = place.source.w == place.target.w && place.source.h == place.target.h;
    // On the GPU a picture is scaled as it is drawn; a copy would read it back.
    if (!unscaled && _softwareRenderer) {
        item.scaled = _copies.ask(copyKeyOf(item), handle->get(), handle->isOpaque());
    }
    const ScaledTextureCache::Copy* scaled = item.scaled;
    if (!mayTurnInCopy(item, scaled) || (!unscaled && scaled == nullptr)) {
        return; // a picture drawn at another size is turned from its copy at that size
    }
    // The scaled copy holds just the source part at its drawn size, so it is taken whole, starting
    // at 0, 0. Without one, the source part of the texture itself is turned.
    if (scaled != nullptr) {
        item.turned =
            _copies.ask(turnedKeyOf(item, true), scaled->texture, SDL_Rect{0, 0, place.target.w, place.target.h},
                        scaled->opaque && !_copies.opaqueCopiesHaveAlpha());
    } else {
        item.turned = _copies.ask(turnedKeyOf(item, false), handle->get(), sdlRect(place.source), false);
    }
}

// Once the copies of the frame are made: whether the item comes from one, and
// whether it is a plain copy.
void SdlRenderDevice::settle(Item& item) const
{
    // Refers to the item's own placement, so the change to covered further down shows through it.
    const Placement& place = item.place;
    const bool unscaled = place.source.w == place.target.w && place.source.h == place.target.h;
    const bool copyable = place.rectangle && item.quad.texture != nullptr && !unscaled;
    if (copyable && item.scaled == nullptr) {
        item.scaled = _copies.find(copyKeyOf(item)); // made as the frame ended
    }
    // An item drawn at its own size never comes from a scaled copy. When none has been made, the
    // texture is scaled as it is drawn.
    item.fromCopy = copyable && item.scaled != nullptr;
    const SdlTexture* handle = handleOf(item.quad.texture);
    item.opaque = handle != nullptr && (item.fromCopy ? item.scaled->opaque : handle->isOpaque());
    item.turnedCopy = false;
    if (mayTurnInCopy(item, item.fromCopy ? item.scaled : nullptr)) {
        if (item.turned == nullptr) {
            item.turned = _copies.find(turnedKeyOf(item, item.fromCopy));
        }
        const PixelRect rect = item.turned != nullptr ? turnedCopyRect(item, *item.turned) : PixelRect{};
        item.turnedCopy = !rect.isEmpty();
        if (item.turnedCopy) {
            // Only the count of painted pixels uses this. bounds stays as it was, for the damage.
            item.place.covered = rect;
        }
    }
    // A plain copy lands pixel for pixel, so damage() may let it be cut anywhere. A 64 x 64
    // picture drawn upright at 32 x 32 is plain only when a scaled copy exists; an upright quad
    // without a texture is always plain.
    item.plainCopy =
        place.rectangle &&
        ((place.angle == 0 && !place.mirrored && (item.quad.texture == nullptr || unscaled || item.fromCopy)) ||
         item.turnedCopy);
}

// Packs what decides how the quad looks into words, so that frames can be compared without keeping
// the quads. The rectangle flag in word 2 keeps the two layouts from word 7 on apart.
FrameDamage::Key SdlRenderDevice::paintKeyOf(const Item& item) const
{
    const RenderQuad& quad = item.quad;
    const Placement& place = item.place;
    const SdlTexture* handle = handleOf(quad.texture);
    const Color4B& c = quad.color;
    FrameDamage::Key key{};
    key[0] = static_cast<std::uint32_t>(handle != nullptr ? handle->serial() : 0);
    // One byte for each channel: red 255, green 128, blue 0 and alpha 255 give 0xFF8000FF.
    key[1] = std::uint32_t{c.r} << 24 | std::uint32_t{c.g} << 16 | std::uint32_t{c.b} << 8 | c.a;
    // Whether the quad comes from a scaled copy is part of the key, so it is repainted once such a
    // copy replaces scaling on the fly.
    key[2] = (place.rectangle ? 1u : 0u) | (place.mirrored ? 2u : 0u) | (item.fromCopy ? 4u : 0u);
    key[3] = bitsOf(place.clip.x);
    key[4] = bitsOf(place.clip.y);
    key[5] = bitsOf(place.clip.w);
    key[6] = bitsOf(place.clip.h);
    if (place.rectangle) {
        // Target and source fill words 7 to 14 and the angle word 15. The other layout below fills
        // words 7 to 18 with the exact corners and source.
        const int words[] = {place.target.x, place.target.y, place.target.w, place.target.h,
                             place.source.x, place.source.y, place.source.w, place.source.h};
        std::transform(std::begin(words), std::end(words), key.begin() + 7, [](int v) { return bitsOf(v); });
        key[15] = bitsOf(place.angle);
        return key;
    }
    const float words[] = {place.corners[0].x,   place.corners[0].y,   place.corners[1].x,     place.corners[1].y,
                           place.corners[2].x,   place.corners[2].y,   place.corners[3].x,     place.corners[3].y,
                           quad.source.origin.x, quad.source.origin.y, quad.source.size.width, quad.source.size.height};
    std::transform(std::begin(words), std::end(words), key.begin() + 7, [](float v) { return bitsOf(v); });
    return key;
}

// Copies are made for one drawn size, so a new scale makes the old ones useless. This must run
// after _held is emptied, as beginFrame() does, because held items point at copies.
void SdlRenderDevice::checkOutputScale()
{
    const float scaleX = _frame.scaleX * _letterbox.scale;
    const float scaleY = _frame.scaleY * _letterbox.scale;
    if (scaleX != _outputScaleX || scaleY != _outputScaleY) {
        _copies.clear();
        _outputScaleX = scaleX;
        _outputScaleY = scaleY;
        _invalid = true;
    }
}

void SdlRenderDevice::beginFrame(const FrameInfo& frame)
{
    _frame = frame;
    _clip.reset();
    _held.clear();
    checkOutputScale();
}

// _rendererClip has to mirror what SDL was last told, or the early return would keep a wrong clip.
// Change the renderer's clip only here and in liftRendererClip().
void SdlRenderDevice::setRendererClip(const PixelRect& clip)
{
    if (clip == _rendererClip) {
        return;
    }
    const SDL_Rect rect = sdlRect(clip);
    SDL_RenderSetClipRect(_renderer, &rect);
    _rendererClip = clip;
}

void SdlRenderDevice::liftRendererClip()
{
    SDL_RenderSetClipRect(_renderer, nullptr);
    _rendererClip = PixelRect{}; // no clip drawn with is ever empty
}

// pictureCovered says that an opaque picture will hide the whole background, which saves filling
// it. The clip left by earlier drawing has to go first, or it would cut the fill.
void SdlRenderDevice::clearFrame(bool pictureCovered)
{
    liftRendererClip();
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    const PixelRect picture = pictureRect();
    // An 800 x 600 picture centred in a 1000 x 600 output does not contain it, so everything is
    // cleared to black before the picture's area is filled.
    if (!picture.contains(PixelRect{0, 0, width, height})) {
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255); // the letterbox's bars
        SDL_RenderClear(_renderer);
        _statistics.paintedPixels += static_cast<unsigned long long>(std::max(0, width)) * std::max(0, height);
    }
    if (!pictureCovered) {
        fill(picture, _frame.clearColor);
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

// Fills area with colour, without blending.
void SdlRenderDevice::fill(const PixelRect& area, const Color4B& colour)
{
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, colour.r, colour.g, colour.b, colour.a);
    const SDL_Rect rect = sdlRect(area);
    SDL_RenderFillRect(_renderer, &rect);
    // Put back to blending because drawRectangle() fills plain translucent quads without setting
    // the mode itself.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    _statistics.paintedPixels += static_cast<unsigned long long>(area.area());
}

// Searches from the topmost quad down and returns the held count when no quad hides the
// background. With three quads held and an upright opaque picture over the area as the second, it
// returns 1 and the first quad is not painted.
std::size_t SdlRenderDevice::firstSeenIn(const PixelRect& area) const
{
    for (std::size_t k = _held.size(); k-- > 0;) {
        const Item& item = _held[k];
        if (item.opaque && item.plainCopy && item.quad.texture != nullptr && item.quad.color.a == 255 &&
            item.place.target.intersection(item.place.clip).contains(area)) {
            return k;
        }
    }
    return _held.size();
}

// Quads are held in the order they arrive, which is also the order of painting. Their textures are
// used again in endFrame(), so they must stay alive until then.
void SdlRenderDevice::drawQuad(const RenderQuad& quad)
{
    if (quad.color.a == 0 || (quad.texture != nullptr && handleOf(quad.texture) == nullptr)) {
        return; // fully transparent, or an empty texture: nothing to paint
    }
    Item item{quad, placementOf(quad)};
    if (item.place.bounds.isEmpty()) {
        return; // no pixel of the picture
    }
    askForCopy(item);
    if (!_skipUnchanged) {
        settle(item); // from the copies made up to the frame before, as every frame drawn whole
    }
    _held.push_back(item);
}

void SdlRenderDevice::drawNow(const Item& item, const PixelRect& clip)
{
    if (clip.isEmpty()) {
        return;
    }
    setRendererClip(clip);
    // Counts only the part inside the clip: a 100 x 50 quad cut to half its width adds 2500.
    _statistics.paintedPixels += static_cast<unsigned long long>(item.place.covered.intersection(clip).area());
    if (item.place.rectangle) {
        drawRectangle(item);
    } else {
        drawGeometry(item);
    }
}

// Picks the cheapest way that fits: a fill for an upright quad without a texture, a ready turned
// copy, or a copy by SDL from the scaled copy or the texture. Mirroring is ignored without a
// texture, since one colour looks the same either way.
void SdlRenderDevice::drawRectangle(const Item& item)
{
    const RenderQuad& quad = item.quad;
    const Placement& place = item.place;
    if (place.target.isEmpty()) {
        return;
    }
    const Color4B& c = quad.color;
    const SDL_Rect target = sdlRect(place.target);
    const SdlTexture* handle = handleOf(quad.texture);
    if (handle == nullptr) {
        if (place.angle != 0) {
            // SDL_RenderFillRect cannot turn a rectangle, so its corners are drawn as triangles.
            drawGeometry(item);
            return;
        }
        SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(_renderer, &target);
        return;
    }
    if (item.turnedCopy) {
        drawTurnedCopy(item);
        return;
    }
    SDL_Texture* texture = handle->get();
    bool opaque = handle->isOpaque();
    SDL_Rect source = sdlRect(place.source);
    if (item.fromCopy) {
        const ScaledTextureCache::Copy* copy = item.scaled;
        texture = copy->texture;
        opaque = copy->opaque;
        source = SDL_Rect{0, 0, place.target.w, place.target.h};
    }
    // An opaque picture at full opacity is copied without blending, which
    // costs a software renderer far less and gives the same pixels.
    SDL_SetTextureBlendMode(texture, opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // Tint and opacity stay on the SDL texture between draws. They are set each time, or a quad
    // would inherit those of the last quad drawn with the same texture.
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    if (place.angle == 0 && !place.mirrored) {
        SDL_RenderCopy(_renderer, texture, &source, &target);
    } else {
        // A null centre makes SDL turn about the middle of the target, which placementOf() put on
        // the middle of the quad.
        SDL_RenderCopyEx(_renderer, texture, &source, &target, place.angle, nullptr,
                         place.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    }
}

// The turn and the mirroring are already in the copy's pixels, so it needs no angle or flip. Call
// it only when settle() has set turnedCopy, which means the copy exists and its rectangle is not
// empty.
void SdlRenderDevice::drawTurnedCopy(const Item& item)
{
    const ScaledTextureCache::Copy* copy = item.turned;
    const Color4B& c = item.quad.color;
    const SDL_Rect target = sdlRect(turnedCopyRect(item, *copy));
    SDL_SetTextureBlendMode(copy->texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(copy->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(copy->texture, c.a);
    SDL_RenderCopy(_renderer, copy->texture, nullptr, &target);
}

void SdlRenderDevice::drawGeometry(const Item& item)
{
    const RenderQuad& quad = item.quad;
    const SdlTexture* handle = handleOf(quad.texture);
    SDL_Texture* texture = handle != nullptr ? handle->get() : nullptr;
    float u0 = 0;
    float v0 = 0;
    float u1 = 1;
    float v1 = 1;
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture,
                                handle->isOpaque() && quad.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        // The tint travels in the vertex colours below, so the texture's own is set to neutral.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        const float w = static_cast<float>(quad.texture->getPixelsWide());
        const float h = static_cast<float>(quad.texture->getPixelsHigh());
        // Texture coordinates are fractions of the whole texture: a source from 32 to 64 in a
        // texture 128 wide gives 0.25 to 0.5.
        u0 = quad.source.getMinX() / w;
        u1 = quad.source.getMaxX() / w;
        v0 = quad.source.getMinY() / h;
        v1 = quad.source.getMaxY() / h;
    }
    const SDL_Color color{quad.color.r, quad.color.g, quad.color.b, quad.color.a};
    const Vec2* corners = item.place.corners;
    // bottom-left, bottom-right, top-right, top-left of the picture; the
    // source's top row is v0.
    const SDL_Vertex vertices[4] = {
        {{corners[0].x, corners[0].y}, color, {u0, v1}},
        {{corners[1].x, corners[1].y}, color, {u1, v1}},
        {{corners[2].x, corners[2].y}, color, {u1, v0}},
        {{corners[3].x, corners[3].y}, color, {u0, v0}},
    };
    // Two triangles that share the diagonal from corner 0 to corner 2.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(_renderer, texture, vertices, 4, indices, 6);
}

// The rectangle is copied, so the caller's may go away. It holds for quads drawn after this call,
// since placementOf() stores the clip with each quad; beginFrame() drops it.
void SdlRenderDevice::setClip(const Rect* rect)
{
    _clip = rect != nullptr ? std::optional<Rect>(*rect) : std::nullopt;
}

void SdlRenderDevice::endFrame()
{
    if (!_skipUnchanged) {
        drawWholeFrame();
        _copies.endFrame();
        liftRendererClip();
        countFrame(true);
        return;
    }
    // Runs before the items settle, so that copies asked for during this frame can already be
    // found. The path above draws first and leaves new copies to the next frame.
    _copies.endFrame();
    _heldKeys.clear();
    for (Item& item : _held) {
        settle(item);
        _heldKeys.push_back(paintKeyOf(item));
    }
    const bool sameFrame = sameGeometry(_frame, _drawnFrame);
    // Nothing is painted and _drawnSincePresent stays as it was, so present() has nothing new to
    // show either.
    if (!_invalid && sameFrame && _heldKeys == _drawnKeys) {
        return;
    }
    std::vector<PixelRect> rects;
    // Single rectangles help only if the old pixels are still there and still right: the device
    // must be set to redraw damage only, the geometry must match and nothing may have marked the
    // picture invalid.
    const bool whole = _invalid || !_damageOnly || !sameFrame;
    if (!whole) {
        rects = damage();
    }
    long damaged = 0;
    for (const PixelRect& r : rects) {
        damaged += r.area();
    }
    // The rectangles no longer overlap, so their areas add up to the damaged pixels. Past the set
    // share of the picture, one whole redraw replaces them.
    const bool drawnWhole =
        whole || static_cast<float>(damaged) > kMostOfTheFrame * static_cast<float>(pictureRect().area());
    if (drawnWhole) {
        drawWholeFrame();
    } else {
        drawDamage(rects);
    }
    keepHeldFrame();
    liftRendererClip();
    countFrame(drawnWhole);
}

// _repainted must already describe this frame. It counts each refreshed pixel once, while
// paintedPixels also counts pixels painted over again, so the two together show the overdraw.
void SdlRenderDevice::countFrame(bool whole)
{
    ++_statistics.frames;
    _statistics.wholeFrames += whole ? 1 : 0;
    for (const PixelRect& r : _repainted) {
        _statistics.repaintedPixels += static_cast<unsigned long long>(r.area());
    }
    _drawnSincePresent = true;
}

// Both sides of a change count: a quad that moved damages the place it left, taken from
// _drawnBounds, and the place it now stands.
std::vector<PixelRect> SdlRenderDevice::damage() const
{
    const FrameDamage::Changes changes = FrameDamage::between(_drawnKeys, _heldKeys);
    std::vector<PixelRect> rects;
    for (std::size_t i : changes.gone) {
        rects.push_back(_drawnBounds[i]);
    }
    for (std::size_t j : changes.came) {
        rects.push_back(_held[j].place.bounds);
    }
    // A quad not drawn as a plain copy must be drawn whole, never cut by a
    // damaged rectangle: a scaled or turned picture cut short samples its
    // source differently.
    for (bool widened = true; widened && !rects.empty();) {
        // Widening can make rectangles overlap again or exceed the limit, so they are merged and
        // all the quads checked again. Rectangles only grow, so a quad once inside one stays
        // inside, and the loop ends.
        merge(rects, kMaxDamageRects);
        widened = false;
        for (const Item& item : _held) {
            const PixelRect& bounds = item.place.bounds;
            if (item.plainCopy) {
                continue;
            }
            const bool touched =
                std::any_of(rects.begin(), rects.end(), [&](const PixelRect& r) { return r.intersects(bounds); });
            const bool inside =
                std::any_of(rects.begin(), rects.end(), [&](const PixelRect& r) { return r.contains(bounds); });
            // Adding the quad's whole bounds lets the next merge join them with the rectangle they
            // overlap, which then holds the quad uncut.
            if (touched && !inside) {
                rects.push_back(bounds);
                widened = true;
            }
        }
    }
    return rects;
}

void SdlRenderDevice::drawWholeFrame()
{
    // Nothing under an opaque picture covering the whole area is seen: the
    // painting starts with it.
    const std::size_t first = firstSeenIn(pictureRect());
    clearFrame(first < _held.size());
    for (std::size_t k = first < _held.size() ? first : 0; k < _held.size(); ++k) {
        drawNow(_held[k], _held[k].place.clip);
    }
    _repainted.assign(1, pictureRect());
    // Makes the next present() show everything, even if later frames before it repaint only parts.
    _wholeSincePresent = true;
    _invalid = false;
}

// Paints each rectangle like a small frame of its own: background first unless a picture hides it,
// then the quads that touch it, bottom to top, clipped to it.
void SdlRenderDevice::drawDamage(const std::vector<PixelRect>& rects)
{
    for (const PixelRect& r : rects) {
        setRendererClip(r);
        std::size_t first = firstSeenIn(r);
        if (first == _held.size()) {
            fill(r, _frame.clearColor);
            first = 0;
        }
        for (std::size_t k = first; k < _held.size(); ++k) {
            const Item& item = _held[k];
            if (item.place.bounds.intersects(r)) {
                drawNow(item, item.place.clip.intersection(r));
            }
        }
    }
    _repainted = rects;
    // Added to, not replaced, because several frames may be drawn before one present().
    _unpresented.insert(_unpresented.end(), rects.begin(), rects.end());
}

// FrameDamage reports quads by index, so _drawnBounds must keep the order of _drawnKeys. The swap
// leaves old keys in _heldKeys, which the next endFrame() clears.
void SdlRenderDevice::keepHeldFrame()
{
    _drawnFrame = _frame;
    _drawnKeys.swap(_heldKeys);
    _drawnBounds.clear();
    for (const Item& item : _held) {
        _drawnBounds.push_back(item.place.bounds);
    }
}

// A new offset alone also shifts the picture, so pixels drawn earlier no longer fit. Set it before
// beginFrame(), so that one frame is not placed with two letterboxes.
void SdlRenderDevice::setLetterbox(const Letterbox& letterbox)
{
    if (letterbox.scale != _letterbox.scale || !(letterbox.offset == _letterbox.offset)) {
        _invalid = true;
    }
    _letterbox = letterbox;
}

void SdlRenderDevice::present()
{
    if (_skipUnchanged && !_drawnSincePresent) {
        return;
    }
    bool presented = false;
    // Only when each drawing since the last present was partial can the window be updated by
    // rectangles; otherwise the whole picture is shown.
    if (_partialWindow != nullptr && !_wholeSincePresent && !_unpresented.empty()) {
        std::vector<SDL_Rect> rects;
        for (const PixelRect& r : _unpresented) {
            rects.push_back(sdlRect(r));
        }
        // The flush makes SDL carry out its queued drawing on the surface before parts of it are
        // sent to the window. If either step fails, the full present below takes over.
        presented = SDL_RenderFlush(_renderer) == 0 &&
                    SDL_UpdateWindowSurfaceRects(_partialWindow, rects.data(), static_cast<int>(rects.size())) == 0;
    }
    if (!presented) {
        SDL_RenderPresent(_renderer);
    }
    _unpresented.clear();
    _drawnSincePresent = false;
    _wholeSincePresent = false;
}

// Reads the whole output, the letterbox's bars included, as one 32-bit word a pixel, so a row
// takes width * 4 bytes. A failure gives a picture without pixels, which saveScreenshot() checks
// for.
SdlRenderDevice::Picture SdlRenderDevice::readPicture() const
{
    Picture picture;
    if (SDL_GetRendererOutputSize(_renderer, &picture.width, &picture.height) != 0 || picture.width <= 0 ||
        picture.height <= 0) {
        log("picture: nothing to read (%s)", SDL_GetError());
        return {};
    }
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, picture.pixels.data(), picture.width * 4) !=
        0) {
        log("picture: cannot read it: %s", SDL_GetError());
        return {};
    }
    return picture;
}

bool SdlRenderDevice::saveScreenshot(const std::string& path) const
{
    Picture picture = readPicture();
    if (picture.pixels.empty()) {
        log("screenshot %s: no picture to read", path.c_str());
        return false;
    }
    // The surface uses picture's pixels without copying them, so picture has to outlive it.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(picture.pixels.data(), picture.width, picture.height, 32,
                                                          picture.width * 4, SDL_PIXELFORMAT_ARGB8888));
    if (!surface || !savePngFile(surface.get(), path)) {
        log("screenshot %s could not be written: %s", path.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

} // namespace mw::sdl
