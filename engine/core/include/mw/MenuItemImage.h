#pragma once

#include "mw/MenuItemSprite.h"

#include <string>

namespace mw {

// A MenuItemSprite whose pictures are sprites of image files (through the texture
// cache). An empty file name means no such picture; null when the normal picture
// cannot be loaded.
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const Callback& callback = nullptr);
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile, const Callback& callback = nullptr);
    bool init(const std::string& normalFile, const std::string& selectedFile, const std::string& disabledFile,
              const Callback& callback);
};

} // namespace mw
