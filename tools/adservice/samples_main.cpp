// mw_adsamples: writes the local ad service's folder of sample apps: the
// catalogue "catalog.json" and the pictures it names, drawn with cairo.
//
//   mw_adsamples --out DIR

#include "tools/adservice/SampleCatalog.h"
#include "tools/adservice/SamplePainter.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3 || std::string(argv[1]) != "--out") {
        std::fprintf(stderr, "usage: mw_adsamples --out DIR\n");
        return 2;
    }
    const std::string dir = argv[2];
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    const adservice::SampleCatalog catalog = adservice::SampleCatalog::builtIn();
    const adservice::SamplePainter painter(dir + "/" + adservice::SampleCatalog::kPictureFolder);
    const bool written = painter.paintAll(catalog) && catalog.save(dir);
    // Hands back the font caches cairo's text drawing filled.
    cairo_debug_reset_static_data();
    FcFini();
    return written ? 0 : 1;
}
