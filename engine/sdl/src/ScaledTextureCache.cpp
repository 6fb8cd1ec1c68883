/*
 * Keeps finished scaled or turned copies of texture parts, so that a picture drawn the same way
 * frame after frame is not worked out anew. ask returns a copy that exists, or null after noting
 * the request; endFrame then makes the copies whose requests have lasted beyond one frame, as far
 * as kMaxBytes allows, and drops those no longer asked for. Requests and copies share the same Key
 * and the same frame count, which only endFrame moves on, so it has to run once a frame, after the
 * asking.
 */
#include "mw/sdl/ScaledTextureCache.h"

#include "mw/Log.h"
#include "mw/sdl/PictureResampler.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace mw::sdl {

namespace {

// How many frames a request waits for being asked again: none for a size
// (two frames running), kRecurringFrames for a turn, which an animation
// (a launcher sweeping to its aim and back) comes back to.
unsigned long keptFrames(const ScaledTextureCache::Key& key)
{
    // Zero makes a size due only when asked for in two frames running: asked in frames 5 and 6 it
    // is made at the end of 6, but asked in 5 and 7 it is dropped at the end of 6 and starts again
    // in 7.
    return key.turned ? ScaledTextureCache::kRecurringFrames : 0;
}

std::size_t bytesOf(int width, int height)
{
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

// The size of the copy key asks for.
ScaledTextureCache::Box boxOf(const ScaledTextureCache::Key& key)
{
    if (key.turned) {
        return ScaledTextureCache::turnedBox(key.width, key.height, key.angle);
    }
    return {0, 0, key.width, key.height};
}

void rotate(double x, double y, double sine, double cosine, double centreX, double centreY, double& outX, double& outY)
{
    x -= centreX;
    y -= centreY;
    outX = cosine * x - sine * y + centreX;
    outY = sine * x + cosine * y + centreY;
}

// The pixels of part of a texture, read back through a scratch target texture
// (works for every renderer that can draw into textures).
std::vector<std::uint32_t> readPixels(SDL_Renderer* renderer, SDL_Texture* source, const SDL_Rect& part)
{
    SDL_Texture* scratch =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, part.w, part.h);
    if (scratch == nullptr) {
        return {};
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(part.w) * part.h);
    // Colour and alpha are to arrive unblended and untinted, so whatever was set on the source is
    // overridden. The settings stay on it afterwards: code that draws the source with a tint or
    // blending has to set them again.
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    const bool read = SDL_SetRenderTarget(renderer, scratch) == 0 &&
                      SDL_RenderCopy(renderer, source, &part, nullptr) == 0 &&
                      SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), part.w * 4) == 0;
    SDL_SetRenderTarget(renderer, previous);
    SDL_DestroyTexture(scratch);
    if (!read) {
        return {};
    }
    return pixels;
}

} // namespace

// SDL's software renderer turns a picture of w x h pixels about the centre
// (w / 2, h / 2) by rotating the centres of its corner pixels and taking the
// whole pixels around them; a multiple of a right angle keeps (or swaps) the
// sides exactly. This follows it step for step, in the same arithmetic.
ScaledTextureCache::Box ScaledTextureCache::turnedBox(int w, int h, double angle)
{
    const double centreX = static_cast<float>(w) / 2.0f;
    const double centreY = static_cast<float>(h) / 2.0f;
    const double radians = angle * (M_PI / 180.0);
    const double sine = std::sin(radians);
    const double cosine = std::cos(radians);
    // Centres of the corner pixels, not the outer corners. For 4 x 2 at 90 degrees they land at x
    // 1.5 to 2.5 and y -0.5 to 2.5, which gives a box at (1, -1) of 2 x 4 pixels.
    const double cornersX[] = {0.5, w - 0.5, 0.5, w - 0.5};
    const double cornersY[] = {0.5, 0.5, h - 0.5, h - 0.5};
    double minX = std::numeric_limits<double>::infinity();
    double minY = minX;
    double maxX = -minX;
    double maxY = -minX;
    for (int k = 0; k < 4; ++k) {
        double x = 0;
        double y = 0;
        rotate(cornersX[k], cornersY[k], sine, cosine, centreX, centreY, x, y);
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    Box box{static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)), 0, 0};
    box.width = static_cast<int>(std::ceil(maxX)) - box.x;
    box.height = static_cast<int>(std::ceil(maxY)) - box.y;
    // At a right angle the centres can fall on whole numbers, where rounding outward adds nothing:
    // 3 x 2 at 90 degrees spans y 0 to 2, a height of 2 instead of 3. So the sides are taken from
    // w and h, and only the box's x and y stay as computed.
    const int quarters = static_cast<int>(angle / 90);
    if (quarters == angle / 90) {
        // Adding 4 keeps the remainder from being negative: -90 degrees gives -1, then 3, which is
        // odd and so sideways.
        const bool sideways = (quarters % 4 + 4) % 4 % 2 == 1;
        box.width = sideways ? h : w;
        box.height = sideways ? w : h;
    }
    return box;
}

ScaledTextureCache::ScaledTextureCache(SDL_Renderer* renderer)
    : _renderer(renderer),
      _outputFormat(SDL_PIXELFORMAT_ARGB8888)
{
}

// The copies are textures of the renderer, so the cache has to go before the renderer does.
ScaledTextureCache::~ScaledTextureCache()
{
    clear();
}

bool ScaledTextureCache::opaqueCopiesHaveAlpha() const
{
    return SDL_ISPIXELFORMAT_ALPHA(_outputFormat);
}

// Only looks: it neither notes a request nor renews lastAsked, so a copy reached through find
// alone still ages out.
const ScaledTextureCache::Copy* ScaledTextureCache::find(const Key& key) const
{
    const auto found = _copies.find(key);
    return found != _copies.end() ? &found->second.copy : nullptr;
}

const ScaledTextureCache::Copy* ScaledTextureCache::ask(const Key& key, SDL_Texture* source, bool opaque)
{
    return ask(key, source, SDL_Rect{key.x, key.y, key.w, key.h}, opaque);
}

// The pointer leads into _copies and must not be kept past endFrame or clear, which may destroy
// the entry. For a scaled copy the part has to be key.w by key.h, because makeScaled reads the
// part but gives the resampler the key's size.
const ScaledTextureCache::Copy* ScaledTextureCache::ask(const Key& key, SDL_Texture* source, const SDL_Rect& part,
                                                        bool opaque)
{
    if (const auto found = _copies.find(key); found != _copies.end()) {
        found->second.lastAsked = _frame;
        return &found->second.copy;
    }
    auto [at, added] = _requests.try_emplace(key);
    Request& request = at->second;
    if (added || request.lastFrame + keptFrames(key) + 1 < _frame) {
        request.firstFrame = _frame; // not asked for in the frames before: start again
    }
    // The latest asking wins. endFrame uses the source only in the frame it was last passed in, so
    // the texture has to live until that endFrame and no longer.
    request.source = source;
    request.x = part.x;
    request.y = part.y;
    request.w = part.w;
    request.h = part.h;
    request.opaque = opaque;
    request.lastFrame = _frame;
    return nullptr;
}

void ScaledTextureCache::endFrame()
{
    const unsigned long madeBefore = _made;
    for (auto it = _requests.begin(); it != _requests.end();) {
        const Request& request = it->second;
        if (request.lastFrame + keptFrames(it->first) < _frame) {
            it = _requests.erase(it); // no longer asked for
            continue;
        }
        const bool due = request.lastFrame == _frame && request.firstFrame < _frame;
        const Box box = due ? boxOf(it->first) : Box{};
        // Counted before dropUnused runs, so room freed in this frame serves the next. A copy that
        // does not fit keeps its request and is tried again if asked for again in time.
        if (due && _bytes + bytesOf(box.width, box.height) <= kMaxBytes) {
            Copy copy{nullptr, request.opaque, box.x, box.y, box.width, box.height};
            const bool madeIt = it->first.turned ? makeTurned(it->first, request, copy)
                                                 : (copy.texture = makeScaled(it->first, request)) != nullptr;
            if (madeIt) {
                _copies[it->first] = Entry{copy, _frame};
                _bytes += bytesOf(copy.width, copy.height);
                ++_made;
            }
            // Gone even when making failed, so a failing copy is tried again only after being
            // asked for in two separate frames, not in every one.
            it = _requests.erase(it);
            continue;
        }
        ++it;
    }
    dropUnused();
    _madeInLastFrame = _made != madeBefore;
    ++_frame;
}

void ScaledTextureCache::dropUnused()
{
    for (auto it = _copies.begin(); it != _copies.end();) {
        // A copy is kept through the limit itself: last asked for in frame 10 with a limit of 5,
        // it survives the end of frame 15 and goes at the end of 16.
        if (it->second.lastAsked + (it->first.turned ? kUnusedTurnFrames : kUnusedFrames) < _frame) {
            SDL_DestroyTexture(it->second.copy.texture);
            _bytes -= bytesOf(it->second.copy.width, it->second.copy.height);
            it = _copies.erase(it);
        } else {
            ++it;
        }
    }
}

// Requests go as well, since they hold pointers to source textures. The frame count runs on, and
// each copy has to be asked for over separate frames again.
void ScaledTextureCache::clear()
{
    for (auto& [key, entry] : _copies) {
        SDL_DestroyTexture(entry.copy.texture);
    }
    _copies.clear();
    _requests.clear();
    _bytes = 0;
    _madeInLastFrame = false;
}

SDL_Texture* ScaledTextureCache::makeScaled(const Key& key, const Request& request) const
{
    const std::vector<std::uint32_t> source =
        readPixels(_renderer, request.source, SDL_Rect{request.x, request.y, request.w, request.h});
    std::vector<std::uint32_t> scaled = PictureResampler::resize(source, key.w, key.h, key.width, key.height);
    if (scaled.empty()) {
        log("picture copy: cannot read a %d x %d part of a texture: %s", key.w, key.h, SDL_GetError());
        return nullptr;
    }
    // Only opaque pictures may take the output format, which can lack an alpha channel; the others
    // would lose their transparency in it.
    const std::uint32_t format = request.opaque ? _outputFormat : std::uint32_t{SDL_PIXELFORMAT_ARGB8888};
    const int pitch = key.width * 4;
    if (format != SDL_PIXELFORMAT_ARGB8888) {
        std::vector<std::uint32_t> converted(scaled.size());
        if (SDL_ConvertPixels(key.width, key.height, SDL_PIXELFORMAT_ARGB8888, scaled.data(), pitch, format,
                              converted.data(), pitch) != 0) {
            return nullptr;
        }
        scaled.swap(converted);
    }
    SDL_Texture* copy = SDL_CreateTexture(_renderer, format, SDL_TEXTUREACCESS_STATIC, key.width, key.height);
    if (copy == nullptr) {
        return nullptr;
    }
    SDL_SetTextureScaleMode(copy, SDL_ScaleModeLinear);
    if (SDL_UpdateTexture(copy, nullptr, scaled.data(), pitch) != 0) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    return copy;
}

// The renderer draws the part turned into a transparent target placed so that
// the turned box starts at its corner. Without blending, it writes the turned
// pixels as they are (colour and alpha) and leaves the rest transparent: the
// picture its turned drawing blends onto the screen.
bool ScaledTextureCache::makeTurned(const Key& key, const Request& request, Copy& copy) const
{
    if (request.opaque) {
        return makeTurnedFromOpaque(key, request, copy);
    }
    SDL_Texture* target =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, copy.width, copy.height);
    if (target == nullptr) {
        return false;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
    SDL_Rect clip{};
    const bool clipped = SDL_RenderIsClipEnabled(_renderer) == SDL_TRUE;
    SDL_RenderGetClipRect(_renderer, &clip);
    const SDL_Rect part{request.x, request.y, request.w, request.h};
    // Shifts the picture by the box's corner: for a box at (1, -1) it is placed at (-1, 1), and
    // its turned pixels start at (0, 0) of the target.
    const SDL_Rect place{-copy.x, -copy.y, key.width, key.height};
    SDL_SetTextureBlendMode(request.source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(request.source, 255, 255, 255);
    SDL_SetTextureAlphaMod(request.source, 255);
    bool drawn = SDL_SetRenderTarget(_renderer, target) == 0;
    if (drawn) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
        drawn = SDL_RenderClear(_renderer) == 0 &&
                SDL_RenderCopyEx(_renderer, request.source, &part, &place, key.angle, nullptr,
                                 key.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE) == 0 &&
                SDL_RenderFlush(_renderer) == 0;
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    }
    SDL_SetRenderTarget(_renderer, previous);
    SDL_RenderSetClipRect(_renderer, clipped ? &clip : nullptr);
    if (!drawn) {
        log("turned copy: cannot draw a %d x %d picture turned: %s", key.width, key.height, SDL_GetError());
        SDL_DestroyTexture(target);
        return false;
    }
    copy.texture = target;
    // A turned picture can leave transparent corners in its box, so the copy counts as one to
    // blend even when the request was opaque.
    copy.opaque = false;
    return true;
}

// An opaque copy in an output format without alpha SDL turns as a picture
// with an alpha channel, fully opaque: turned from such a picture.
bool ScaledTextureCache::makeTurnedFromOpaque(const Key& key, const Request& request, Copy& copy) const
{
    const std::vector<std::uint32_t> pixels =
        readPixels(_renderer, request.source, SDL_Rect{request.x, request.y, request.w, request.h});
    SDL_Texture* withAlpha = pixels.empty() ? nullptr
                                            : SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888,
                                                                SDL_TEXTUREACCESS_STATIC, request.w, request.h);
    if (withAlpha == nullptr) {
        return false;
    }
    if (SDL_UpdateTexture(withAlpha, nullptr, pixels.data(), request.w * 4) != 0) {
        SDL_DestroyTexture(withAlpha);
        return false;
    }
    // The new texture holds just the part, so its origin becomes 0, 0. Clearing opaque ends the
    // recursion: with it set, makeTurned would call back here without end.
    Request turned = request;
    turned.source = withAlpha;
    turned.x = 0;
    turned.y = 0;
    turned.opaque = false;
    const bool made = makeTurned(key, turned, copy);
    SDL_DestroyTexture(withAlpha);
    return made;
}

} // namespace mw::sdl
