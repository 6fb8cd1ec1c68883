#include "mw/sdl/SdlRenderDevice.h"

#include "mw/FrameDamage.h"
#include "mw/Log.h"
#include "mw/Texture2D.h"
#include "mw/sdl/SdlTexture.h"
#include "SurfacePtr.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>

namespace mw::sdl {

namespace {

using PixelRect = SdlRenderDevice::PixelRect;

// How far from a right angle two edges may be and still count as a rectangle,
// as a fraction of the product of their lengths.
constexpr float kRightAngleTolerance = 1e-4f;
// Turns smaller than this (degrees) are none.
constexpr double kNoTurn = 1e-3;

float cross(const Vec2& a, const Vec2& b) { return a.x * b.y - a.y * b.x; }

int whole(double value) {
    constexpr double kLimit = 1 << 28;  // far beyond any output, and safe to add to
    return static_cast<int>(std::lround(std::clamp(value, -kLimit, kLimit)));
}

PixelRect intersection(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::max(a.x, b.x);
    const int y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w);
    const int y1 = std::min(a.y + a.h, b.y + b.h);
    return x1 > x0 && y1 > y0 ? PixelRect{x0, y0, x1 - x0, y1 - y0} : PixelRect{};
}

PixelRect unionOf(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::min(a.x, b.x);
    const int y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

bool contains(const PixelRect& outer, const PixelRect& inner) { return intersection(outer, inner) == inner; }

long areaOf(const PixelRect& r) { return r.isEmpty() ? 0 : static_cast<long>(r.w) * r.h; }

SDL_Rect sdlRect(const PixelRect& r) { return SDL_Rect{r.x, r.y, r.w, r.h}; }

// Joins overlapping rectangles until none overlap, then the pair that grows
// least until at most `most` are left.
void merge(std::vector<PixelRect>& rects, std::size_t most) {
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < rects.size() && !joined; ++i) {
            for (std::size_t j = i + 1; j < rects.size() && !joined; ++j) {
                if (!intersection(rects[i], rects[j]).isEmpty()) {
                    rects[i] = unionOf(rects[i], rects[j]);
                    rects.erase(rects.begin() + static_cast<long>(j));
                    joined = true;
                }
            }
        }
        if (!joined && rects.size() > most) {
            std::size_t bestI = 0;
            std::size_t bestJ = 1;
            long bestGrowth = std::numeric_limits<long>::max();
            for (std::size_t i = 0; i < rects.size(); ++i) {
                for (std::size_t j = i + 1; j < rects.size(); ++j) {
                    const long growth = areaOf(unionOf(rects[i], rects[j])) - areaOf(rects[i]) - areaOf(rects[j]);
                    if (growth < bestGrowth) {
                        bestGrowth = growth;
                        bestI = i;
                        bestJ = j;
                    }
                }
            }
            rects[bestI] = unionOf(rects[bestI], rects[bestJ]);
            rects.erase(rects.begin() + static_cast<long>(bestJ));
            joined = true;
        }
    }
}

const SdlTexture* handleOf(const Texture2D* texture) {
    return texture != nullptr ? dynamic_cast<const SdlTexture*>(texture->getHandle()) : nullptr;
}

SDL_Texture* sdlTextureOf(const Texture2D* texture) {
    const SdlTexture* handle = handleOf(texture);
    return handle != nullptr ? handle->get() : nullptr;
}

bool sameGeometry(const FrameInfo& a, const FrameInfo& b) {
    return a.frameSize == b.frameSize && a.visibleSize == b.visibleSize && a.visibleOrigin == b.visibleOrigin &&
           a.scaleX == b.scaleX && a.scaleY == b.scaleY && a.clearColor == b.clearColor;
}

} // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer) : renderer_(renderer), copies_(renderer) {}

Vec2 SdlRenderDevice::toOutput(const Vec2& p) const {
    const Vec2 framePixel((p.x - frame_.visibleOrigin.x) * frame_.scaleX,
                          frame_.frameSize.height - (p.y - frame_.visibleOrigin.y) * frame_.scaleY);
    return letterbox_.toOutput(framePixel);
}

SdlRenderDevice::PixelRect SdlRenderDevice::pictureRect() const {
    const Vec2 topLeft = letterbox_.toOutput(Vec2(0, 0));
    const Vec2 bottomRight = letterbox_.toOutput(Vec2(frame_.frameSize.width, frame_.frameSize.height));
    const int x = whole(topLeft.x);
    const int y = whole(topLeft.y);
    return {x, y, whole(bottomRight.x) - x, whole(bottomRight.y) - y};
}

SdlRenderDevice::PixelRect SdlRenderDevice::pixelClipOf(const std::optional<Rect>& clip) const {
    if (!clip) {
        return pictureRect();
    }
    const Vec2 topLeft = toOutput(Vec2(clip->getMinX(), clip->getMaxY()));
    const Vec2 bottomRight = toOutput(Vec2(clip->getMaxX(), clip->getMinY()));
    const int x = whole(topLeft.x);
    const int y = whole(topLeft.y);
    return intersection(pictureRect(), PixelRect{x, y, std::max(0, whole(bottomRight.x) - x),
                                                 std::max(0, whole(bottomRight.y) - y)});
}

SdlRenderDevice::Placement SdlRenderDevice::placementOf(const ClippedQuad& item) const {
    const RenderQuad& quad = item.quad;
    Placement place;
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
    const Vec2* corners = place.corners;
    Vec2 bottom = corners[1] - corners[0];
    const Vec2 side = corners[3] - corners[0];
    const Vec2 opposite = corners[2] - corners[0];
    const float lengths = bottom.length() * side.length();
    place.rectangle = lengths > 0 && std::fabs(bottom.dot(side)) <= kRightAngleTolerance * lengths &&
                      (bottom + side - opposite).lengthSquared() <= kRightAngleTolerance * lengths;
    place.clip = pixelClipOf(item.clip);
    if (!(minX <= maxX && minY <= maxY)) {
        return place;  // corners that are not numbers: nothing to draw
    }
    PixelRect bounds{whole(std::floor(minX)) - kDamageMargin, whole(std::floor(minY)) - kDamageMargin, 0, 0};
    bounds.w = whole(std::ceil(maxX)) + kDamageMargin - bounds.x;
    bounds.h = whole(std::ceil(maxY)) + kDamageMargin - bounds.y;
    if (place.rectangle) {
        // On screen (y down) a picture seen the right way round has its side edge
        // turning anticlockwise from its bottom edge; the other way is a mirror image.
        place.mirrored = cross(bottom, side) > 0;
        if (place.mirrored) {
            bottom = bottom * -1.0f;
        }
        const int width = whole(bottom.length());
        const int height = whole(side.length());
        const Vec2 centre = (corners[0] + corners[2]) * 0.5f;
        place.target = {whole(centre.x - width / 2.0), whole(centre.y - height / 2.0), width, height};
        const double angle = std::atan2(bottom.y, bottom.x) * 180.0 / std::numbers::pi;
        place.angle = std::fabs(angle) < kNoTurn ? 0.0 : angle;
        place.source = {whole(quad.source.origin.x), whole(quad.source.origin.y), whole(quad.source.size.width),
                        whole(quad.source.size.height)};
        bounds = unionOf(bounds, place.target);
    }
    place.bounds = intersection(bounds, place.clip);
    return place;
}

ScaledTextureCache::Key SdlRenderDevice::copyKeyOf(const RenderQuad& quad, const Placement& place) const {
    const SdlTexture* handle = handleOf(quad.texture);
    return {handle != nullptr ? handle->serial() : 0, place.source.x, place.source.y, place.source.w,
            place.source.h, place.target.w, place.target.h};
}

void SdlRenderDevice::askForCopy(const RenderQuad& quad, const Placement& place) {
    const SdlTexture* handle = handleOf(quad.texture);
    if (handle == nullptr || handle->get() == nullptr || !place.rectangle || place.target.isEmpty() ||
        place.bounds.isEmpty() || place.source.isEmpty() ||
        (place.source.w == place.target.w && place.source.h == place.target.h)) {
        return;
    }
    copies_.ask(copyKeyOf(quad, place), handle->get(), handle->isOpaque());
}

bool SdlRenderDevice::isPlainCopy(const RenderQuad& quad, const Placement& place) const {
    if (!place.rectangle || place.angle != 0 || place.mirrored) {
        return false;
    }
    return sdlTextureOf(quad.texture) == nullptr ||
           (place.source.w == place.target.w && place.source.h == place.target.h) ||
           copies_.find(copyKeyOf(quad, place)) != nullptr;
}

bool SdlRenderDevice::drawnFromNewCopy(std::size_t k) const {
    return copies_.isNew(copyKeyOf(held_[k].quad, heldPlaces_[k]));
}

void SdlRenderDevice::checkOutputScale() {
    const float scaleX = frame_.scaleX * letterbox_.scale;
    const float scaleY = frame_.scaleY * letterbox_.scale;
    if (scaleX != outputScaleX_ || scaleY != outputScaleY_) {
        copies_.clear();
        outputScaleX_ = scaleX;
        outputScaleY_ = scaleY;
        invalid_ = true;
    }
}

void SdlRenderDevice::beginFrame(const FrameInfo& frame) {
    frame_ = frame;
    clip_.reset();
    held_.clear();
    heldPlaces_.clear();
    heldTextures_.clear();
    checkOutputScale();
    if (!skipUnchanged_) {
        clearFrame();
    }
}

void SdlRenderDevice::setRendererClip(const PixelRect& clip) {
    if (clip == rendererClip_) {
        return;
    }
    const SDL_Rect rect = sdlRect(clip);
    SDL_RenderSetClipRect(renderer_, &rect);
    rendererClip_ = clip;
}

void SdlRenderDevice::liftRendererClip() {
    SDL_RenderSetClipRect(renderer_, nullptr);
    rendererClip_ = PixelRect{};  // no clip drawn with is ever empty
}

void SdlRenderDevice::clearFrame() {
    liftRendererClip();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect picture = sdlRect(pictureRect());
    const Color4B& c = frame_.clearColor;
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(renderer_, &picture);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderDevice::drawQuad(const RenderQuad& quad) {
    const ClippedQuad item{quad, clip_};
    const Placement place = placementOf(item);
    askForCopy(quad, place);
    if (!skipUnchanged_) {
        drawNow(quad, place, place.clip);
        return;
    }
    held_.push_back(item);
    heldPlaces_.push_back(place);
    if (quad.texture != nullptr) {
        heldTextures_.emplace_back(const_cast<Texture2D*>(quad.texture));
    }
}

void SdlRenderDevice::drawNow(const RenderQuad& quad, const Placement& place, const PixelRect& clip) {
    if (quad.color.a == 0 || place.bounds.isEmpty() || clip.isEmpty()) {
        return;
    }
    if (quad.texture != nullptr && sdlTextureOf(quad.texture) == nullptr) {
        return;  // an empty texture draws nothing
    }
    setRendererClip(clip);
    if (place.rectangle) {
        drawRectangle(quad, place);
    } else {
        drawGeometry(quad, place);
    }
}

void SdlRenderDevice::drawRectangle(const RenderQuad& quad, const Placement& place) {
    if (place.target.isEmpty()) {
        return;
    }
    const Color4B& c = quad.color;
    const SDL_Rect target = sdlRect(place.target);
    const SdlTexture* handle = handleOf(quad.texture);
    if (handle == nullptr) {
        if (place.angle != 0) {
            drawGeometry(quad, place);
            return;
        }
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(renderer_, &target);
        return;
    }
    SDL_Texture* texture = handle->get();
    bool opaque = handle->isOpaque();
    SDL_Rect source = sdlRect(place.source);
    if (place.source.w != place.target.w || place.source.h != place.target.h) {
        if (const ScaledTextureCache::Copy* copy = copies_.find(copyKeyOf(quad, place))) {
            texture = copy->texture;
            opaque = copy->opaque;
            source = SDL_Rect{0, 0, place.target.w, place.target.h};
        }
    }
    // An opaque picture at full opacity is copied without blending, which
    // costs a software renderer far less and gives the same pixels.
    SDL_SetTextureBlendMode(texture, opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    if (place.angle == 0 && !place.mirrored) {
        SDL_RenderCopy(renderer_, texture, &source, &target);
    } else {
        SDL_RenderCopyEx(renderer_, texture, &source, &target, place.angle, nullptr,
                         place.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    }
}

void SdlRenderDevice::drawGeometry(const RenderQuad& quad, const Placement& place) {
    const SdlTexture* handle = handleOf(quad.texture);
    SDL_Texture* texture = handle != nullptr ? handle->get() : nullptr;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, handle->isOpaque() && quad.color.a == 255 ? SDL_BLENDMODE_NONE
                                                                                   : SDL_BLENDMODE_BLEND);
        const float w = static_cast<float>(quad.texture->getPixelsWide());
        const float h = static_cast<float>(quad.texture->getPixelsHigh());
        u0 = quad.source.getMinX() / w;
        u1 = quad.source.getMaxX() / w;
        v0 = quad.source.getMinY() / h;
        v1 = quad.source.getMaxY() / h;
    }
    const SDL_Color color{quad.color.r, quad.color.g, quad.color.b, quad.color.a};
    const Vec2* corners = place.corners;
    // bottom-left, bottom-right, top-right, top-left of the picture; the
    // source's top row is v0.
    const SDL_Vertex vertices[4] = {
        {{corners[0].x, corners[0].y}, color, {u0, v1}},
        {{corners[1].x, corners[1].y}, color, {u1, v1}},
        {{corners[2].x, corners[2].y}, color, {u1, v0}},
        {{corners[3].x, corners[3].y}, color, {u0, v0}},
    };
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture, vertices, 4, indices, 6);
}

void SdlRenderDevice::setClip(const Rect* rect) {
    clip_ = rect != nullptr ? std::optional<Rect>(*rect) : std::nullopt;
}

void SdlRenderDevice::endFrame() {
    if (!skipUnchanged_) {
        copies_.endFrame();
        liftRendererClip();
        ++framesDrawn_;
        drawnSincePresent_ = true;
        wholeSincePresent_ = true;
        repainted_.assign(1, pictureRect());
        return;
    }
    copies_.endFrame();
    bool copiesMade = false;
    for (std::size_t k = 0; k < held_.size() && !copiesMade; ++k) {
        copiesMade = drawnFromNewCopy(k);
    }
    if (!invalid_ && !copiesMade && heldFrameMatchesDrawn()) {
        return;
    }
    const bool whole = invalid_ || !damageOnly_ || !sameGeometry(frame_, drawnFrame_);
    std::vector<PixelRect> rects;
    if (!whole) {
        rects = damage();
        if (rects.empty()) {
            keepHeldFrame();  // only changes that cover no pixel (off the picture)
            return;
        }
    }
    long damaged = 0;
    for (const PixelRect& r : rects) {
        damaged += areaOf(r);
    }
    if (whole || static_cast<float>(damaged) > kMostOfTheFrame * static_cast<float>(areaOf(pictureRect()))) {
        drawWholeFrame();
    } else {
        drawDamage(rects);
    }
    keepHeldFrame();
    liftRendererClip();
    ++framesDrawn_;
    drawnSincePresent_ = true;
}

bool SdlRenderDevice::heldFrameMatchesDrawn() const {
    if (!sameGeometry(frame_, drawnFrame_) || held_.size() != drawn_.size()) {
        return false;
    }
    for (std::size_t i = 0; i < held_.size(); ++i) {
        if (!FrameDamage::same(held_[i], drawn_[i])) {
            return false;
        }
    }
    return true;
}

std::vector<SdlRenderDevice::PixelRect> SdlRenderDevice::damage() const {
    const FrameDamage::Changes changes = FrameDamage::between(drawn_, held_);
    std::vector<PixelRect> rects;
    for (std::size_t i : changes.gone) {
        if (!drawnPlaces_[i].bounds.isEmpty()) {
            rects.push_back(drawnPlaces_[i].bounds);
        }
    }
    for (std::size_t j : changes.came) {
        if (!heldPlaces_[j].bounds.isEmpty()) {
            rects.push_back(heldPlaces_[j].bounds);
        }
    }
    // Quads now drawn from a copy just made look a little different.
    for (std::size_t k = 0; k < held_.size(); ++k) {
        if (!heldPlaces_[k].bounds.isEmpty() && drawnFromNewCopy(k)) {
            rects.push_back(heldPlaces_[k].bounds);
        }
    }
    // A quad not drawn as a plain copy must be drawn whole, never cut by a
    // damaged rectangle: a scaled or turned copy cut short samples its
    // picture differently.
    for (bool widened = true; widened && !rects.empty();) {
        merge(rects, kMaxDamageRects);
        widened = false;
        for (std::size_t k = 0; k < held_.size(); ++k) {
            const PixelRect& bounds = heldPlaces_[k].bounds;
            if (bounds.isEmpty() || isPlainCopy(held_[k].quad, heldPlaces_[k])) {
                continue;
            }
            const bool touched = std::any_of(rects.begin(), rects.end(), [&](const PixelRect& r) {
                return !intersection(r, bounds).isEmpty();
            });
            const bool inside =
                std::any_of(rects.begin(), rects.end(), [&](const PixelRect& r) { return contains(r, bounds); });
            if (touched && !inside) {
                rects.push_back(bounds);
                widened = true;
            }
        }
    }
    return rects;
}

void SdlRenderDevice::drawWholeFrame() {
    clearFrame();
    for (std::size_t k = 0; k < held_.size(); ++k) {
        drawNow(held_[k].quad, heldPlaces_[k], heldPlaces_[k].clip);
    }
    repainted_.assign(1, pictureRect());
    wholeSincePresent_ = true;
    invalid_ = false;
}

void SdlRenderDevice::drawDamage(const std::vector<PixelRect>& rects) {
    const Color4B& c = frame_.clearColor;
    for (const PixelRect& r : rects) {
        setRendererClip(r);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        const SDL_Rect area = sdlRect(r);
        SDL_RenderFillRect(renderer_, &area);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        for (std::size_t k = 0; k < held_.size(); ++k) {
            const Placement& place = heldPlaces_[k];
            if (!intersection(place.bounds, r).isEmpty()) {
                drawNow(held_[k].quad, place, intersection(place.clip, r));
            }
        }
    }
    repainted_ = rects;
    unpresented_.insert(unpresented_.end(), rects.begin(), rects.end());
}

void SdlRenderDevice::keepHeldFrame() {
    drawnFrame_ = frame_;
    drawn_.swap(held_);
    drawnPlaces_.swap(heldPlaces_);
    drawnTextures_.swap(heldTextures_);
}

void SdlRenderDevice::setLetterbox(const Letterbox& letterbox) {
    if (letterbox.scale != letterbox_.scale || !(letterbox.offset == letterbox_.offset)) {
        invalid_ = true;
    }
    letterbox_ = letterbox;
}

void SdlRenderDevice::present() {
    if (skipUnchanged_ && !drawnSincePresent_) {
        return;
    }
    bool presented = false;
    if (partialWindow_ != nullptr && !wholeSincePresent_ && !unpresented_.empty()) {
        std::vector<SDL_Rect> rects;
        for (const PixelRect& r : unpresented_) {
            rects.push_back(sdlRect(r));
        }
        presented = SDL_RenderFlush(renderer_) == 0 &&
                    SDL_UpdateWindowSurfaceRects(partialWindow_, rects.data(), static_cast<int>(rects.size())) == 0;
    }
    if (!presented) {
        SDL_RenderPresent(renderer_);
    }
    unpresented_.clear();
    drawnSincePresent_ = false;
    wholeSincePresent_ = false;
}

bool SdlRenderDevice::saveScreenshot(const std::string& path) const {
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0 || width <= 0 || height <= 0) {
        mw::log("screenshot %s: no picture to read (%s)", path.c_str(), SDL_GetError());
        return false;
    }
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        mw::log("screenshot %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) != 0 ||
        IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        mw::log("screenshot %s could not be written: %s", path.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

} // namespace mw::sdl
