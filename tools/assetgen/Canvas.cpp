/*
 * Holds one cairo picture from creation to output: it is drawn on through its context, handed on
 * by move, painted onto other pictures and written as PNG or JPEG. Drawing may still be pending in
 * cairo, so the methods that read the surface flush it first. The destructor and move assignment
 * share release(), and a moved-from canvas keeps its size but holds null handles, so it must not
 * be drawn on.
 */
#include "tools/assetgen/Canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace assetgen {

Canvas::Canvas(int width, int height)
    : _width(width),
      _height(height),
      _surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      _context(cairo_create(_surface))
{
}

Canvas::~Canvas()
{
    release();
}

Canvas::Canvas(Canvas&& other) noexcept
    : _width(other._width),
      _height(other._height),
      _surface(std::exchange(other._surface, nullptr)),
      _context(std::exchange(other._context, nullptr))
{
}

Canvas& Canvas::operator=(Canvas&& other) noexcept
{
    // Without this test a self-assignment would release its own handles and lose the picture.
    if (this != &other) {
        release();
        _width = other._width;
        _height = other._height;
        _surface = std::exchange(other._surface, nullptr);
        _context = std::exchange(other._context, nullptr);
    }
    return *this;
}

// Leaves both handles null, so a second call destroys nothing twice.
void Canvas::release()
{
    if (_context != nullptr) {
        cairo_destroy(_context);
    }
    if (_surface != nullptr) {
        cairo_surface_destroy(_surface);
    }
    _context = nullptr;
    _surface = nullptr;
}

Canvas Canvas::rotatedHalfTurn() const
{
    Canvas turned(_width, _height);
    cairo_t* cr = turned.cr();
    // Together the two transforms send (x, y) to (width - x, height - y); the rotation alone would
    // swing the picture above and left of the origin, out of view.
    cairo_translate(cr, _width, _height);
    cairo_rotate(cr, M_PI);
    paintOnto(cr, 0, 0);
    return turned;
}

void Canvas::paintOnto(cairo_t* target, double x, double y, double alpha) const
{
    cairo_surface_flush(_surface);
    cairo_save(target);
    cairo_set_source_surface(target, _surface, x, y);
    cairo_paint_with_alpha(target, alpha);
    cairo_restore(target);
}

bool Canvas::writePng(const std::filesystem::path& path) const
{
    cairo_surface_flush(_surface);
    return cairo_surface_write_to_png(_surface, path.string().c_str()) == CAIRO_STATUS_SUCCESS;
}

bool Canvas::writeJpeg(const std::filesystem::path& path, int quality) const
{
    cairo_surface_flush(_surface);
    // A JPEG has no alpha: the picture is flattened onto opaque pixels first.
    const unsigned char* data = cairo_image_surface_get_data(_surface);
    const int stride = cairo_image_surface_get_stride(_surface);
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(_width) * _height * 3);
    for (int y = 0; y < _height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < _width; ++x) {
            // Alpha sits in the top byte and the colours are already multiplied by it, so dropping
            // it gives the picture as seen on black: half-transparent white, 0x80808080, becomes
            // 128, 128, 128.
            const std::uint32_t pixel = row[x];
            std::uint8_t* out = &rgb[(static_cast<std::size_t>(y) * _width + x) * 3];
            out[0] = static_cast<std::uint8_t>(pixel >> 16);
            out[1] = static_cast<std::uint8_t>(pixel >> 8);
            out[2] = static_cast<std::uint8_t>(pixel);
        }
    }
    // The SDL surface borrows this buffer, so `rgb` has to outlive it.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(rgb.data(), _width, _height, 24, _width * 3, SDL_PIXELFORMAT_RGB24);
    if (surface == nullptr) {
        return false;
    }
    const bool written = IMG_SaveJPG(surface, path.string().c_str(), quality) == 0;
    SDL_FreeSurface(surface);
    return written;
}

} // namespace assetgen
