#pragma once

#include "mw/MenuItem.h"

namespace mw {

// A menu item showing a normal picture, and when present a selected (pressed) and
// a disabled picture, in place of the normal one. The pictures are children placed
// at the item's bottom-left; the content size is the normal picture's (callers may
// widen it afterwards; replacing the normal picture takes the new picture's size).
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, const Callback& callback = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, const Callback& callback = nullptr);
    bool init(Node* normal, Node* selected, Node* disabled, const Callback& callback);

    // Replaces the picture, also while the item is shown; null removes it.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return _normal; }
    Node* getSelectedImage() const { return _selectedImage; }
    Node* getDisabledImage() const { return _disabled; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    void replaceImage(RefPtr<Node>& slot, Node* image);
    void showCurrentImage();

    RefPtr<Node> _normal;
    RefPtr<Node> _selectedImage;
    RefPtr<Node> _disabled;
};

} // namespace mw
