/*
 * Shows one of up to three child images according to the item's enabled and selected flags. A new
 * image goes through replaceImage, which swaps the child, and a state change goes through the base
 * class first; both then let showCurrentImage pick the visible one.
 */
#include "mw/MenuItemSprite.h"

#include "mw/Create.h"

namespace mw {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, const Callback& callback)
{
    return create(normal, selected, nullptr, callback);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, const Callback& callback)
{
    return makeObjectWith<MenuItemSprite>(
        [&](MenuItemSprite& item) { return item.init(normal, selected, disabled, callback); });
}

bool MenuItemSprite::init(Node* normal, Node* selected, Node* disabled, const Callback& callback)
{
    if (!MenuItem::init(callback)) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replaceImage(RefPtr<Node>& slot, Node* image)
{
    // Setting the same image again must not reach the removal below, which would stop its running
    // actions.
    if (slot == image) return;
    if (slot) removeChild(slot, true);
    slot = image;
    if (image) {
        // The image's corner then sits on the item's origin, matching the rectangle that
        // containsWorldPoint tests.
        image->setAnchorPoint(Vec2::ZERO);
        image->setPosition(Vec2::ZERO);
        addChild(image);
    }
    showCurrentImage();
}

void MenuItemSprite::setNormalImage(Node* image)
{
    replaceImage(_normal, image);
    // Only the normal image sets the touch area; null keeps the previous size.
    if (image) setContentSize(image->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image)
{
    replaceImage(_selectedImage, image);
}

void MenuItemSprite::setDisabledImage(Node* image)
{
    replaceImage(_disabled, image);
}

void MenuItemSprite::showCurrentImage()
{
    Node* shown = _normal;
    // Disabled wins over selected: an item with both states and no disabled image shows the normal
    // one.
    if (!isEnabled() && _disabled)
        shown = _disabled;
    else if (isEnabled() && isSelected() && _selectedImage)
        shown = _selectedImage;
    for (Node* image : {_normal.get(), _selectedImage.get(), _disabled.get()})
        if (image) image->setVisible(image == shown);
}

void MenuItemSprite::selected()
{
    MenuItem::selected();
    showCurrentImage();
}

void MenuItemSprite::unselected()
{
    MenuItem::unselected();
    showCurrentImage();
}

void MenuItemSprite::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    showCurrentImage();
}

} // namespace mw
