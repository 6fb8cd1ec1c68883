#pragma once

// A finished picture with the name the game asks for it by: a frame name
// ("play.png") for sprite-sheet frames, a path relative to the asset root
// ("Graphics/pause.png") for picture files.

#include "tools/assetgen/Canvas.h"

#include <string>
#include <vector>

namespace assetgen {

struct NamedPicture {
    std::string name;
    Canvas picture;
};

using PictureList = std::vector<NamedPicture>;

} // namespace assetgen
