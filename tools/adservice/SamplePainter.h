#pragma once

#include "tools/adservice/SampleCatalog.h"

#include <string>

namespace adservice {

// Draws the sample catalogue's pictures with cairo: for each app a square
// thumbnail (a rounded tile in a colour of its own, a simple emblem and the
// app's initials) and for the launch ad a portrait poster naming the
// advertised app. Pictures are PNG files under the catalogue's picture folder.
class SamplePainter {
public:
    static constexpr int kThumbnailSize = 128;
    // The launch ad fills 70% of the 480 x 800 design screen.
    static constexpr int kPosterWidth = 336;
    static constexpr int kPosterHeight = 560;

    explicit SamplePainter(std::string pictureDir);

    // Writes every picture of the catalogue; false when one cannot be written.
    bool paintAll(const SampleCatalog& catalog) const;

private:
    bool paintThumbnail(const SampleApp& app, int index) const;
    bool paintPoster(const SampleApp& app, int index, const std::string& picture) const;
    std::string preparePath(const std::string& picture) const;

    std::string _pictureDir;
};

} // namespace adservice
