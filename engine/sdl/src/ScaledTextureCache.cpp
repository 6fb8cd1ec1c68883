/*
 * Keeps resampled copies of texture parts, so that a picture drawn at the same size frame after
 * frame need not be scaled each time. Callers use ask during a frame and find to get a copy that
 * is ready; endFrame makes the copies that are due, drops those long unused and only then advances
 * the frame counter that both decisions compare against. A key is either waiting in _requests or
 * finished in _copies, not both, and _bytes follows the size of the finished ones.
 */
#include "mw/sdl/ScaledTextureCache.h"

#include "mw/Log.h"
#include "mw/sdl/PictureResampler.h"

#include <SDL.h>

#include <vector>

namespace mw::sdl {

namespace {

std::size_t bytesOf(const ScaledTextureCache::Key& key)
{
    return static_cast<std::size_t>(key.width) * static_cast<std::size_t>(key.height) * 4;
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
    // The caller may be drawing into a texture of its own, so its target is remembered and put
    // back before the scratch texture goes.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(part.w) * part.h);
    // Without blending and with neutral modulation the copy carries the source's own colour and
    // alpha, not a tinted or blended version.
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

ScaledTextureCache::ScaledTextureCache(SDL_Renderer* renderer)
    : _renderer(renderer),
      _outputFormat(SDL_PIXELFORMAT_ARGB8888)
{
}

ScaledTextureCache::~ScaledTextureCache()
{
    clear();
}

// Does not count as use: only ask refreshes lastAsked, so a copy that is merely found still ages
// out. The pointer is into the map and must not be kept past endFrame or clear.
const ScaledTextureCache::Copy* ScaledTextureCache::find(const Key& key) const
{
    const auto found = _copies.find(key);
    return found != _copies.end() ? &found->second.copy : nullptr;
}

void ScaledTextureCache::ask(const Key& key, SDL_Texture* source, bool opaque)
{
    if (const auto found = _copies.find(key); found != _copies.end()) {
        found->second.lastAsked = _frame;
        return;
    }
    auto [at, added] = _requests.try_emplace(key);
    Request& request = at->second;
    if (added || request.lastFrame + 1 < _frame) {
        request.firstFrame = _frame; // not asked for in the frame before: start again
    }
    // Only the pointer is kept, and endFrame reads pixels through it, so the texture must live
    // until then. The latest caller's source and opaque flag win.
    request.source = source;
    request.opaque = opaque;
    request.lastFrame = _frame;
}

void ScaledTextureCache::endFrame()
{
    for (auto it = _requests.begin(); it != _requests.end();) {
        const Request& request = it->second;
        if (request.lastFrame != _frame) {
            it = _requests.erase(it); // no longer asked for two frames running
            continue;
        }
        // A part must be asked for in two frames running: first asked in frame 5, it waits at the
        // end of 5 (5 < 5 fails) and is made at the end of 6. A request that would exceed
        // kMaxBytes stays and is tried again while it is still asked for.
        if (request.firstFrame < _frame && _bytes + bytesOf(it->first) <= kMaxBytes) {
            if (SDL_Texture* copy = make(it->first, request)) {
                _copies[it->first] = Entry{Copy{copy, request.opaque}, _frame};
                _bytes += bytesOf(it->first);
            }
            // Removed even when make failed; the next ask starts the two-frame wait again.
            it = _requests.erase(it);
            continue;
        }
        ++it;
    }
    dropUnused();
    ++_frame;
}

void ScaledTextureCache::dropUnused()
{
    for (auto it = _copies.begin(); it != _copies.end();) {
        if (it->second.lastAsked + kUnusedFrames < _frame) {
            SDL_DestroyTexture(it->second.copy.texture);
            _bytes -= bytesOf(it->first);
            it = _copies.erase(it);
        } else {
            ++it;
        }
    }
}

void ScaledTextureCache::clear()
{
    for (auto& [key, entry] : _copies) {
        SDL_DestroyTexture(entry.copy.texture);
    }
    _copies.clear();
    _requests.clear();
    _bytes = 0;
}

SDL_Texture* ScaledTextureCache::make(const Key& key, const Request& request) const
{
    const std::vector<std::uint32_t> source =
        readPixels(_renderer, request.source, SDL_Rect{key.x, key.y, key.w, key.h});
    std::vector<std::uint32_t> scaled = PictureResampler::resize(source, key.w, key.h, key.width, key.height);
    if (scaled.empty()) {
        log("picture copy: cannot read a %d x %d part of a texture: %s", key.w, key.h, SDL_GetError());
        return nullptr;
    }
    // Only opaque copies may take the output format, since the others need their alpha. The shared
    // pitch of four bytes a pixel requires that format to be 32 bits wide.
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

} // namespace mw::sdl
