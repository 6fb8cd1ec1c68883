#include "tools/assetgen/Canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace assetgen {

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      context_(cairo_create(surface_)) {}

Canvas::~Canvas() { release(); }

Canvas::Canvas(Canvas&& other) noexcept
    : width_(other.width_),
      height_(other.height_),
      surface_(std::exchange(other.surface_, nullptr)),
      context_(std::exchange(other.context_, nullptr)) {}

Canvas& Canvas::operator=(Canvas&& other) noexcept {
    if (this != &other) {
        release();
        width_ = other.width_;
        height_ = other.height_;
        surface_ = std::exchange(other.surface_, nullptr);
        context_ = std::exchange(other.context_, nullptr);
    }
    return *this;
}

void Canvas::release() {
    if (context_ != nullptr) {
        cairo_destroy(context_);
    }
    if (surface_ != nullptr) {
        cairo_surface_destroy(surface_);
    }
    context_ = nullptr;
    surface_ = nullptr;
}

Canvas Canvas::rotatedHalfTurn() const {
    Canvas turned(width_, height_);
    cairo_t* cr = turned.cr();
    cairo_translate(cr, width_, height_);
    cairo_rotate(cr, M_PI);
    paintOnto(cr, 0, 0);
    return turned;
}

void Canvas::paintOnto(cairo_t* target, double x, double y, double alpha) const {
    cairo_surface_flush(surface_);
    cairo_save(target);
    cairo_set_source_surface(target, surface_, x, y);
    cairo_paint_with_alpha(target, alpha);
    cairo_restore(target);
}

bool Canvas::writePng(const std::filesystem::path& path) const {
    cairo_surface_flush(surface_);
    return cairo_surface_write_to_png(surface_, path.string().c_str()) == CAIRO_STATUS_SUCCESS;
}

bool Canvas::writeJpeg(const std::filesystem::path& path, int quality) const {
    cairo_surface_flush(surface_);
    // A JPEG has no alpha: the picture is flattened onto opaque pixels first.
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width_) * height_ * 3);
    for (int y = 0; y < height_; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width_; ++x) {
            const std::uint32_t pixel = row[x];
            std::uint8_t* out = &rgb[(static_cast<std::size_t>(y) * width_ + x) * 3];
            out[0] = static_cast<std::uint8_t>(pixel >> 16);
            out[1] = static_cast<std::uint8_t>(pixel >> 8);
            out[2] = static_cast<std::uint8_t>(pixel);
        }
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgb.data(), width_, height_, 24, width_ * 3,
                                                              SDL_PIXELFORMAT_RGB24);
    if (surface == nullptr) {
        return false;
    }
    const bool written = IMG_SaveJPG(surface, path.string().c_str(), quality) == 0;
    SDL_FreeSurface(surface);
    return written;
}

}  // namespace assetgen
