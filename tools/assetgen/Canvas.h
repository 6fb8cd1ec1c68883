#pragma once

// One picture being drawn: a premultiplied ARGB cairo image surface with its
// drawing context. Sizes are in pixels; cairo's y axis points down, so (0, 0)
// is the top-left corner. A canvas owns its surface and context and can be
// moved but not copied.

#include <cairo.h>

#include <filesystem>

namespace assetgen {

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&& other) noexcept;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return _context; }
    cairo_surface_t* surface() const { return _surface; }
    int width() const { return _width; }
    int height() const { return _height; }

    // The same picture turned half a turn (mirrored on both axes).
    Canvas rotatedHalfTurn() const;
    // Draws this picture onto `target` with its top-left corner at (x, y).
    void paintOnto(cairo_t* target, double x, double y, double alpha = 1.0) const;

    bool writePng(const std::filesystem::path& path) const;
    // Written through SDL2_image (cairo has no JPEG encoder); quality 1..100.
    bool writeJpeg(const std::filesystem::path& path, int quality) const;

private:
    void release();

    int _width = 0;
    int _height = 0;
    cairo_surface_t* _surface = nullptr;
    cairo_t* _context = nullptr;
};

} // namespace assetgen
