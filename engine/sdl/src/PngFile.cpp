/*
 * Saves a surface as a PNG in two steps: the picture is written under a sibling name and checked
 * for its closing bytes, and only then renamed to the path. A failure at either step removes the
 * sibling and returns false, so a picture already at the path stays as it was.
 */
#include "PngFile.h"

#include <SDL_image.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace mw::sdl {

namespace {

// Whether the file ends with a PNG's closing chunk (its length, "IEND" and CRC).
bool endsAsPng(const std::string& path)
{
    static const std::uint8_t closing[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    // Opened at its end, so that tellg gives the size and a file under 12 bytes is refused before
    // seeking back.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::uint8_t last[sizeof closing] = {};
    return in && in.tellg() >= static_cast<std::streamoff>(sizeof closing) &&
           in.seekg(-static_cast<std::streamoff>(sizeof closing), std::ios::end) &&
           in.read(reinterpret_cast<char*>(last), sizeof last) && std::memcmp(last, closing, sizeof closing) == 0;
}

} // namespace

bool savePngFile(SDL_Surface* surface, const std::string& path)
{
    const std::string partial = path + ".partial";
    if (IMG_SavePNG(surface, partial.c_str()) != 0) {
        std::remove(partial.c_str());
        return false;
    }
    if (!endsAsPng(partial)) {
        SDL_SetError("the picture was cut short (is the disk full?)");
        std::remove(partial.c_str());
        return false;
    }
    if (std::rename(partial.c_str(), path.c_str()) != 0) {
        SDL_SetError("cannot put the picture in place: %s", std::strerror(errno));
        std::remove(partial.c_str());
        return false;
    }
    return true;
}

} // namespace mw::sdl
