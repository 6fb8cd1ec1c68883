/*
 * Builds a sprite menu item from picture file names: both create overloads end in init, which
 * turns the names into sprites and hands them to MenuItemSprite::init.
 */
#include "mw/MenuItemImage.h"

#include "mw/Create.h"
#include "mw/Sprite.h"

namespace mw {

namespace {

Node* spriteOrNull(const std::string& file)
{
    // An empty name means no picture for that state, which is how the overload without a disabled
    // file leaves it out.
    return file.empty() ? nullptr : Sprite::create(file);
}

} // namespace

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const Callback& callback)
{
    return create(normalFile, selectedFile, std::string(), callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, const Callback& callback)
{
    return makeObjectWith<MenuItemImage>(
        [&](MenuItemImage& item) { return item.init(normalFile, selectedFile, disabledFile, callback); });
}

bool MenuItemImage::init(const std::string& normalFile, const std::string& selectedFile,
                         const std::string& disabledFile, const Callback& callback)
{
    Node* normal = spriteOrNull(normalFile);
    // The normal picture is required; without it, init fails before the base class is set up.
    if (!normal) return false;
    return MenuItemSprite::init(normal, spriteOrNull(selectedFile), spriteOrNull(disabledFile), callback);
}

} // namespace mw
