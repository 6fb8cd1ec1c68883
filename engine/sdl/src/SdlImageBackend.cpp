#include "mw/sdl/SdlImageBackend.h"

#include "mw/HeadlessImageBackend.h"
#include "mw/Log.h"
#include "mw/sdl/SdlTexture.h"
#include "PngFile.h"
#include "SurfacePtr.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

namespace mw::sdl {

namespace {

constexpr SDL_PixelFormatEnum kTextureFormat = SDL_PIXELFORMAT_ARGB8888;

// The picture's pixels as an SDL surface over its own bytes (not copied).
SurfacePtr wrap(const ImageData& image)
{
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                                         image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32));
}

bool isPng(const std::uint8_t* bytes, std::size_t size)
{
    static const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return size >= sizeof signature && std::memcmp(bytes, signature, sizeof signature) == 0;
}

// Whether every chunk of a PNG up to its end chunk lies whole within the
// bytes. SDL_image does not notice a short read, so it would read a chunk
// that runs past the end again and again, forever.
bool pngChunksWhole(const std::uint8_t* bytes, std::size_t size)
{
    std::size_t at = 8;
    while (at + 12 <= size) {
        const std::uint32_t length = std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
                                     std::uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
        if (length > size - at - 12) {
            return false;
        }
        if (std::memcmp(bytes + at + 4, "IEND", 4) == 0) {
            return true;
        }
        at += 12 + length;
    }
    return false;
}

// Why the bytes cannot be handed to SDL_image, or null: only PNG and JPEG
// are read, their headers must declare a size the limits admit (so that
// nothing huge is allocated) and a PNG must be whole.
const char* unreadable(const std::uint8_t* bytes, std::size_t size, const ImageLimits& limits)
{
    constexpr ImageLimits anySize{INT_MAX, SIZE_MAX};
    ImageData declared;
    if (!HeadlessImageBackend().decode(bytes, size, declared, anySize)) {
        return "not a PNG or JPEG picture";
    }
    if (!limits.admits(declared.width, declared.height)) {
        return "larger than the limit for this picture";
    }
    if (isPng(bytes, size) && !pngChunksWhole(bytes, size)) {
        return "a PNG picture cut short";
    }
    return nullptr;
}

bool hasPixels(const ImageData& image)
{
    return !image.isEmpty() && image.rgba.size() == static_cast<std::size_t>(image.width) * image.height * 4;
}

// Whether every pixel is fully opaque; stops at the first that is not.
bool isOpaque(const ImageData& image)
{
    for (std::size_t alpha = 3; alpha < image.rgba.size(); alpha += 4) {
        if (image.rgba[alpha] != 255) {
            return false;
        }
    }
    return true;
}

// Runs an allocating step; false when memory ran out for it. (Built without
// exceptions, as in the page, running out of memory ends the program.)
template <class Step>
bool withMemory(Step&& step)
{
#if defined(__cpp_exceptions)
    try {
        step();
    } catch (const std::bad_alloc&) {
        return false;
    }
#else
    step();
#endif
    return true;
}

// The surface's pixels, row by row, into out; throws std::bad_alloc when
// they do not fit in memory.
void copyPixels(const SDL_Surface& rgba, ImageData& out)
{
    out.rgba.resize(static_cast<std::size_t>(rgba.w) * rgba.h * 4);
    out.width = rgba.w;
    out.height = rgba.h;
    const auto* source = static_cast<const std::uint8_t*>(rgba.pixels);
    for (int row = 0; row < out.height; ++row) {
        std::memcpy(out.rgba.data() + static_cast<std::size_t>(row) * out.width * 4,
                    source + static_cast<std::size_t>(row) * rgba.pitch, static_cast<std::size_t>(out.width) * 4);
    }
}

} // namespace

SdlImageBackend::SdlImageBackend(SDL_Renderer* renderer) : _renderer(renderer) {}

bool SdlImageBackend::decode(const std::uint8_t* bytes, std::size_t size, ImageData& out, const ImageLimits& limits)
{
    out = ImageData{};
    if (bytes == nullptr || size == 0 || size > static_cast<std::size_t>(INT_MAX)) {
        mw::log("image: nothing to decode");
        return false;
    }
    if (const char* problem = unreadable(bytes, size, limits)) {
        mw::log("image: cannot decode %zu bytes: %s", size, problem);
        return false;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    SurfacePtr decoded(stream == nullptr    ? nullptr
                       : isPng(bytes, size) ? IMG_LoadPNG_RW(stream)
                                            : IMG_LoadJPG_RW(stream));
    if (stream != nullptr) {
        SDL_RWclose(stream);
    }
    if (!decoded) {
        mw::log("image: cannot decode %zu bytes: %s", size, IMG_GetError());
        return false;
    }
    if (!limits.admits(decoded->w, decoded->h)) {
        mw::log("image: %d x %d pixels is not a usable size", decoded->w, decoded->h);
        return false;
    }
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    decoded.reset();
    if (!rgba) {
        mw::log("image: cannot convert the decoded picture: %s", SDL_GetError());
        return false;
    }
    if (!withMemory([&] { copyPixels(*rgba, out); })) {
        out = ImageData{};
        mw::log("image: no memory for a %d x %d picture", rgba->w, rgba->h);
        return false;
    }
    return true;
}

bool SdlImageBackend::savePng(const ImageData& image, const std::string& path, bool dropAlpha)
{
    if (!hasPixels(image)) {
        mw::log("image: no pixels to save to %s", path.c_str());
        return false;
    }
    SurfacePtr surface = wrap(image);
    if (surface && dropAlpha) {
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGB24, 0));
    }
    if (!surface || !savePngFile(surface.get(), path)) {
        mw::log("image: cannot save %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

std::unique_ptr<TextureHandle> SdlImageBackend::createTexture(const ImageData& image)
{
    if (!hasPixels(image)) {
        return nullptr;
    }
    // The software renderer's surfaces are ARGB8888: textures of that format
    // are copied and blended by its fast paths rather than converted pixel
    // by pixel, and the GL renderer takes the format as it is.
    const int pitch = image.width * 4;
    std::vector<std::uint8_t> pixels;
    if (!withMemory([&] { pixels.resize(image.rgba.size()); })) {
        mw::log("image: no memory for a %d x %d texture", image.width, image.height);
        return nullptr;
    }
    if (SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), pitch, kTextureFormat,
                          pixels.data(), pitch) != 0) {
        mw::log("image: cannot convert a %d x %d picture: %s", image.width, image.height, SDL_GetError());
        return nullptr;
    }
    SDL_Texture* texture =
        SDL_CreateTexture(_renderer, kTextureFormat, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (texture == nullptr) {
        mw::log("image: cannot make a %d x %d texture: %s", image.width, image.height, SDL_GetError());
        return nullptr;
    }
    auto handle = std::make_unique<SdlTexture>(texture, isOpaque(image));
    if (SDL_UpdateTexture(texture, nullptr, pixels.data(), pitch) != 0) {
        mw::log("image: cannot fill a texture: %s", SDL_GetError());
        return nullptr;
    }
    return handle;
}

} // namespace mw::sdl
