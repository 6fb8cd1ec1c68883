// mw_assetgen: draws the game's artwork, synthesises its sounds and writes its
// strings tables into an asset folder, and a contact sheet and mock-up
// screenshots into a preview folder, and the launcher icons into an icon-theme
// folder (the browser page's icons in its web/ folder).
//
//   mw_assetgen --out DIR [--preview DIR] [--icons DIR] [--title-font FILE]
//                [--label-font FILE] [--body-font FILE]

#include "tools/assetgen/AssetBuilder.h"
#include "tools/assetgen/FontBook.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

int usage(const char* problem)
{
    std::fprintf(stderr,
                 "mw_assetgen: %s\nusage: mw_assetgen --out DIR [--preview DIR] [--icons DIR] "
                 "[--title-font FILE] [--label-font FILE] [--body-font FILE]\n",
                 problem);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    assetgen::AssetOptions options;
    assetgen::FontFiles fontFiles;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc) {
            return usage(("missing value after " + option).c_str());
        }
        const std::string value = argv[++i];
        if (option == "--out") {
            options.assetDir = value;
        } else if (option == "--preview") {
            options.previewDir = value;
        } else if (option == "--icons") {
            options.iconDir = value;
        } else if (option == "--title-font") {
            fontFiles.title = value;
        } else if (option == "--label-font") {
            fontFiles.label = value;
        } else if (option == "--body-font") {
            fontFiles.body = value;
        } else {
            return usage(("unknown option " + option).c_str());
        }
    }
    if (options.assetDir.empty()) {
        return usage("--out is required");
    }
    const assetgen::FontBook fonts(fontFiles);
    return assetgen::AssetBuilder(options, fonts).run() ? 0 : 1;
}
