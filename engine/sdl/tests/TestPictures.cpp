/*
 * Makes textures from generated pixels through the director's image backend, and reads image files
 * back as surfaces whose pixels a test can compare. load() converts what it decodes to one 32-bit
 * format, which is the layout pixelAt() relies on.
 */
#include "TestPictures.h"

#include "mw/Director.h"
#include "mw/ImageData.h"
#include "mw/Texture2D.h"

#include <SDL_image.h>

#include <cstring>

#include <filesystem>
#include <unistd.h>

namespace test_pictures {

mw::Texture2D* quarteredTexture(int w, int h, mw::Color4B topLeft, mw::Color4B topRight, mw::Color4B bottomLeft,
                                mw::Color4B bottomRight)
{
    mw::ImageData image;
    image.width = w;
    image.height = h;
    image.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    for (int row = 0; row < h; ++row) {
        for (int column = 0; column < w; ++column) {
            // Halves round down, so an odd size gives the extra row or column to the bottom or
            // right: with h = 5, rows 0 and 1 are top and rows 2 to 4 bottom.
            const bool top = row < h / 2;
            const bool left = column < w / 2;
            const mw::Color4B c = top ? (left ? topLeft : topRight) : (left ? bottomLeft : bottomRight);
            std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(row) * w + column) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    auto handle = mw::Director::getInstance()->getImageBackend().createTexture(image);
    return mw::Texture2D::create(w, h, std::move(handle));
}

Picture load(const std::string& path)
{
    Picture decoded(IMG_Load(path.c_str()));
    if (!decoded) {
        return nullptr;
    }
    // The conversion makes a new surface; the decoded one is freed on return. A failed conversion
    // also gives null.
    return Picture(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

mw::Color4B pixelAt(const SDL_Surface& picture, int x, int y)
{
    // Rows are pitch bytes apart, which may exceed width * 4. x and y must lie inside the picture,
    // as nothing here checks them.
    const auto* row = static_cast<const std::uint8_t*>(picture.pixels) + y * picture.pitch;
    std::uint32_t value = 0;
    std::memcpy(&value, row + x * 4, 4);
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(value, picture.format, &r, &g, &b, &a);
    return mw::Color4B(r, g, b, a);
}

namespace {

// The test process's own temporary folder, removed when the process ends.
struct TemporaryFolder {
    std::filesystem::path path = std::filesystem::temp_directory_path() / ("mw_sdl_tests_" + std::to_string(getpid()));
    ~TemporaryFolder()
    {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

} // namespace

std::string temporaryPath(const std::string& name)
{
    static TemporaryFolder folder;
    std::filesystem::create_directories(folder.path);
    return (folder.path / name).string();
}

} // namespace test_pictures
