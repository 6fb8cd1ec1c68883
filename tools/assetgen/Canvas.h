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

    cairo_t* cr() const { return context_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // The same picture turned half a turn (mirrored on both axes).
    Canvas rotatedHalfTurn() const;
    // Draws this picture onto `target` with its top-left corner at (x, y).
    void paintOnto(cairo_t* target, double x, double y, double alpha = 1.0) const;

    bool writePng(const std::filesystem::path& path) const;
    // Written through SDL2_image (cairo has no JPEG encoder); quality 1..100.
    bool writeJpeg(const std::filesystem::path& path, int quality) const;

private:
    void release();

    int width_ = 0;
    int height_ = 0;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* context_ = nullptr;
};

}  // namespace assetgen
