#include "mw/sdl/SdlRenderDevice.h"

#include "mw/Log.h"
#include "mw/Texture2D.h"
#include "mw/sdl/SdlTexture.h"
#include "SurfacePtr.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace mw::sdl {

namespace {

// How far from a right angle two edges may be and still count as a rectangle,
// as a fraction of the product of their lengths.
constexpr float kRightAngleTolerance = 1e-4f;

float cross(const Vec2& a, const Vec2& b) { return a.x * b.y - a.y * b.x; }

const SdlTexture* handleOf(const Texture2D* texture) {
    return texture != nullptr ? dynamic_cast<const SdlTexture*>(texture->getHandle()) : nullptr;
}

SDL_Texture* sdlTextureOf(const Texture2D* texture) {
    const SdlTexture* handle = handleOf(texture);
    return handle != nullptr ? handle->get() : nullptr;
}

// The quad's texture with its blend mode set for the quad: an opaque texture
// at full opacity is copied without blending, which costs a software
// renderer far less and gives the same pixels.
SDL_Texture* blendedTextureOf(const RenderQuad& quad) {
    const SdlTexture* handle = handleOf(quad.texture);
    if (handle == nullptr || handle->get() == nullptr) {
        return nullptr;
    }
    const bool copy = handle->isOpaque() && quad.color.a == 255;
    SDL_SetTextureBlendMode(handle->get(), copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return handle->get();
}

} // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer) : renderer_(renderer) {}

Vec2 SdlRenderDevice::toOutput(const Vec2& p) const {
    const Vec2 framePixel((p.x - frame_.visibleOrigin.x) * frame_.scaleX,
                          frame_.frameSize.height - (p.y - frame_.visibleOrigin.y) * frame_.scaleY);
    return letterbox_.toOutput(framePixel);
}

void SdlRenderDevice::beginFrame(const FrameInfo& frame) {
    frame_ = frame;
    held_.clear();
    heldTextures_.clear();
    if (!skipUnchanged_) {
        clearFrame();
    }
}

void SdlRenderDevice::clearFrame() {
    const FrameInfo& frame = frame_;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const Vec2 topLeft = letterbox_.toOutput(Vec2(0, 0));
    const SDL_FRect picture{topLeft.x, topLeft.y, frame.frameSize.width * letterbox_.scale,
                            frame.frameSize.height * letterbox_.scale};
    const Color4B& c = frame.clearColor;
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer_, &picture);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderDevice::drawQuad(const RenderQuad& quad) {
    if (!skipUnchanged_) {
        drawNow(quad);
        return;
    }
    Command command;
    command.quad = quad;
    held_.push_back(command);
    if (quad.texture != nullptr) {
        heldTextures_.emplace_back(const_cast<Texture2D*>(quad.texture));
    }
}

void SdlRenderDevice::drawNow(const RenderQuad& quad) {
    if (quad.color.a == 0) {
        return;
    }
    if (quad.texture != nullptr && sdlTextureOf(quad.texture) == nullptr) {
        return;  // an empty texture draws nothing
    }
    const Vec2 corners[4] = {toOutput(quad.corners[0]), toOutput(quad.corners[1]), toOutput(quad.corners[2]),
                             toOutput(quad.corners[3])};
    const Vec2 bottom = corners[1] - corners[0];
    const Vec2 side = corners[3] - corners[0];
    const Vec2 opposite = corners[2] - corners[0];
    const float lengths = bottom.length() * side.length();
    const bool rectangle = lengths > 0 && std::fabs(bottom.dot(side)) <= kRightAngleTolerance * lengths &&
                           (bottom + side - opposite).lengthSquared() <= kRightAngleTolerance * lengths;
    if (rectangle) {
        drawRectangle(quad, corners);
    } else {
        drawGeometry(quad, corners);
    }
}

void SdlRenderDevice::drawRectangle(const RenderQuad& quad, const Vec2 (&corners)[4]) {
    Vec2 bottom = corners[1] - corners[0];
    const Vec2 side = corners[3] - corners[0];
    // On screen (y down) a picture seen the right way round has its side edge
    // turning anticlockwise from its bottom edge; the other way is a mirror image.
    const bool mirrored = cross(bottom, side) > 0;
    if (mirrored) {
        bottom = bottom * -1.0f;
    }
    const float width = bottom.length();
    const float height = side.length();
    const Vec2 centre = (corners[0] + corners[2]) * 0.5f;
    const SDL_FRect target{centre.x - width / 2, centre.y - height / 2, width, height};
    const double angle = std::atan2(bottom.y, bottom.x) * 180.0 / std::numbers::pi;
    const Color4B& c = quad.color;
    SDL_Texture* texture = blendedTextureOf(quad);
    if (texture == nullptr) {
        if (std::fabs(angle) > 1e-3) {
            drawGeometry(quad, corners);
            return;
        }
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &target);
        return;
    }
    const SDL_Rect source{static_cast<int>(std::lround(quad.source.origin.x)),
                          static_cast<int>(std::lround(quad.source.origin.y)),
                          static_cast<int>(std::lround(quad.source.size.width)),
                          static_cast<int>(std::lround(quad.source.size.height))};
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_RenderCopyExF(renderer_, texture, &source, &target, angle, nullptr,
                      mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void SdlRenderDevice::drawGeometry(const RenderQuad& quad, const Vec2 (&corners)[4]) {
    SDL_Texture* texture = blendedTextureOf(quad);
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (texture != nullptr) {
        const float w = static_cast<float>(quad.texture->getPixelsWide());
        const float h = static_cast<float>(quad.texture->getPixelsHigh());
        u0 = quad.source.getMinX() / w;
        u1 = quad.source.getMaxX() / w;
        v0 = quad.source.getMinY() / h;
        v1 = quad.source.getMaxY() / h;
    }
    const SDL_Color color{quad.color.r, quad.color.g, quad.color.b, quad.color.a};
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
    if (!skipUnchanged_) {
        clipNow(rect);
        return;
    }
    Command command;
    command.isClip = true;
    command.clipped = rect != nullptr;
    command.clip = rect != nullptr ? *rect : Rect();
    held_.push_back(command);
}

void SdlRenderDevice::clipNow(const Rect* rect) {
    if (rect == nullptr) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Vec2 topLeft = toOutput(Vec2(rect->getMinX(), rect->getMaxY()));
    const Vec2 bottomRight = toOutput(Vec2(rect->getMaxX(), rect->getMinY()));
    const int x = static_cast<int>(std::lround(topLeft.x));
    const int y = static_cast<int>(std::lround(topLeft.y));
    const SDL_Rect clip{x, y, std::max(0, static_cast<int>(std::lround(bottomRight.x)) - x),
                        std::max(0, static_cast<int>(std::lround(bottomRight.y)) - y)};
    SDL_RenderSetClipRect(renderer_, &clip);
}

void SdlRenderDevice::endFrame() {
    if (skipUnchanged_) {
        if (!invalid_ && heldFrameMatchesDrawn()) {
            return;
        }
        drawHeldFrame();
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    ++framesDrawn_;
    drawnSincePresent_ = true;
}

bool SdlRenderDevice::Command::operator==(const Command& other) const {
    if (isClip != other.isClip) {
        return false;
    }
    if (isClip) {
        return clipped == other.clipped && clip == other.clip;
    }
    return quad.texture == other.quad.texture && quad.source == other.quad.source &&
           quad.corners == other.quad.corners && quad.color == other.quad.color;
}

bool SdlRenderDevice::heldFrameMatchesDrawn() const {
    const FrameInfo& a = frame_;
    const FrameInfo& b = drawnFrame_;
    return a.frameSize == b.frameSize && a.visibleSize == b.visibleSize && a.visibleOrigin == b.visibleOrigin &&
           a.scaleX == b.scaleX && a.scaleY == b.scaleY && a.clearColor == b.clearColor && held_ == drawn_;
}

void SdlRenderDevice::drawHeldFrame() {
    clearFrame();
    for (const Command& command : held_) {
        if (command.isClip) {
            clipNow(command.clipped ? &command.clip : nullptr);
        } else {
            drawNow(command.quad);
        }
    }
    drawnFrame_ = frame_;
    drawn_.swap(held_);
    drawnTextures_.swap(heldTextures_);
    invalid_ = false;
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
    SDL_RenderPresent(renderer_);
    drawnSincePresent_ = false;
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
