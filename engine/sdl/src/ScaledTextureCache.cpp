#include "mw/sdl/ScaledTextureCache.h"

#include "mw/Log.h"
#include "mw/sdl/PictureResampler.h"

#include <SDL.h>

#include <vector>

namespace mw::sdl {

namespace {

std::size_t bytesOf(const ScaledTextureCache::Key& key) {
    return static_cast<std::size_t>(key.width) * static_cast<std::size_t>(key.height) * 4;
}

// The pixels of part of a texture, read back through a scratch target texture
// (works for every renderer that can draw into textures).
std::vector<std::uint32_t> readPixels(SDL_Renderer* renderer, SDL_Texture* source, const SDL_Rect& part) {
    SDL_Texture* scratch =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, part.w, part.h);
    if (scratch == nullptr) {
        return {};
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(part.w) * part.h);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    const bool read = SDL_SetRenderTarget(renderer, scratch) == 0 && SDL_RenderCopy(renderer, source, &part, nullptr) == 0 &&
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
    : renderer_(renderer), outputFormat_(SDL_PIXELFORMAT_ARGB8888) {}

ScaledTextureCache::~ScaledTextureCache() { clear(); }

const ScaledTextureCache::Copy* ScaledTextureCache::find(const Key& key) const {
    const auto found = copies_.find(key);
    return found != copies_.end() ? &found->second.copy : nullptr;
}

void ScaledTextureCache::ask(const Key& key, SDL_Texture* source, bool opaque) {
    if (const auto found = copies_.find(key); found != copies_.end()) {
        found->second.lastAsked = frame_;
        return;
    }
    auto [at, added] = requests_.try_emplace(key);
    Request& request = at->second;
    if (added || request.lastFrame + 1 < frame_) {
        request.firstFrame = frame_;  // not asked for in the frame before: start again
    }
    request.source = source;
    request.opaque = opaque;
    request.lastFrame = frame_;
}

bool ScaledTextureCache::isNew(const Key& key) const {
    const auto found = copies_.find(key);
    return found != copies_.end() && found->second.made + 1 == frame_;
}

void ScaledTextureCache::endFrame() {
    for (auto it = requests_.begin(); it != requests_.end();) {
        const Request& request = it->second;
        if (request.lastFrame != frame_) {
            it = requests_.erase(it);  // no longer asked for two frames running
            continue;
        }
        if (request.firstFrame < frame_ && bytes_ + bytesOf(it->first) <= kMaxBytes) {
            if (SDL_Texture* copy = make(it->first, request)) {
                copies_[it->first] = Entry{Copy{copy, request.opaque}, frame_, frame_};
                bytes_ += bytesOf(it->first);
            }
            it = requests_.erase(it);
            continue;
        }
        ++it;
    }
    dropUnused();
    ++frame_;
}

void ScaledTextureCache::dropUnused() {
    for (auto it = copies_.begin(); it != copies_.end();) {
        if (it->second.lastAsked + kUnusedFrames < frame_) {
            SDL_DestroyTexture(it->second.copy.texture);
            bytes_ -= bytesOf(it->first);
            it = copies_.erase(it);
        } else {
            ++it;
        }
    }
}

void ScaledTextureCache::clear() {
    for (auto& [key, entry] : copies_) {
        SDL_DestroyTexture(entry.copy.texture);
    }
    copies_.clear();
    requests_.clear();
    bytes_ = 0;
}

SDL_Texture* ScaledTextureCache::make(const Key& key, const Request& request) const {
    const std::vector<std::uint32_t> source = readPixels(renderer_, request.source, SDL_Rect{key.x, key.y, key.w, key.h});
    std::vector<std::uint32_t> scaled = PictureResampler::resize(source, key.w, key.h, key.width, key.height);
    if (scaled.empty()) {
        log("picture copy: cannot read a %d x %d part of a texture: %s", key.w, key.h, SDL_GetError());
        return nullptr;
    }
    const std::uint32_t format = request.opaque ? outputFormat_ : std::uint32_t{SDL_PIXELFORMAT_ARGB8888};
    const int pitch = key.width * 4;
    if (format != SDL_PIXELFORMAT_ARGB8888) {
        std::vector<std::uint32_t> converted(scaled.size());
        if (SDL_ConvertPixels(key.width, key.height, SDL_PIXELFORMAT_ARGB8888, scaled.data(), pitch, format,
                              converted.data(), pitch) != 0) {
            return nullptr;
        }
        scaled.swap(converted);
    }
    SDL_Texture* copy = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, key.width, key.height);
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
