#pragma once

#include "mw/ui/Layout.h"

#include <vector>

namespace mw {
namespace ui {

// A vertical list of widgets that scrolls when its items are taller than the view.
// Conventions:
// - The view is the list's rectangle (0, 0, content size), anchor (0, 0); what
//   lies outside it is not drawn and takes no touches.
// - Items are stacked from the top down in the order they were pushed, each
//   centred horizontally, separated by the items margin; their sizes are their
//   bounding boxes (scale included).
// - The scroll offset is how far the items have been moved up, from 0 (first item
//   at the top) to the excess height of the items over the view. A finger that
//   presses an item and drags more than scrollSlop points up or down takes the
//   touch from the item (its press ends as Canceled) and scrolls the list with
//   it. The parts of the view between and beside the items take no touches, so
//   whatever lies under the list gets them.
// - While the items are taller than the view, a scroll bar along the view's right
//   edge shows that there is more: a faint track and a thumb as tall as the share
//   of the items in view, at the place of the scroll offset. It takes no touches.
class ListView : public Layout {
public:
    static constexpr float scrollSlop = 10;
    static constexpr float scrollBarWidth = 6;
    static constexpr float scrollBarInset = 2;
    static constexpr float shortestScrollThumb = 16;

    static ListView* create();
    bool init() override;

    void pushBackCustomItem(Widget* item);
    const std::vector<RefPtr<Widget>>& getItems() const { return _items; }
    void setItemsMargin(float margin);
    float getItemsMargin() const { return _itemsMargin; }
    void setContentSize(const Size& size) override;

    float getScrollOffset() const { return _scrollOffset; }
    float getMaxScrollOffset() const;
    // Moves the items up by delta (down when negative), within the scroll range.
    void scrollBy(float delta);
    Node* getInnerContainer() const { return _inner; }

    // The list's view rectangle in world space.
    Rect getViewRectInWorld() const;
    // Whether the scroll bar shows, and its track and thumb in the list's own space.
    bool isScrollBarShown() const;
    Rect getScrollTrackRect() const;
    Rect getScrollThumbRect() const;

    // An item's touch, seen first by the item: the list scrolls with it.
    void interceptItemTouch(Widget* item, TouchEventType phase, Touch* touch);

    void visit(RenderDevice& device, const AffineTransform& parentToWorld, std::uint8_t parentOpacity) override;
    void draw(RenderDevice& device, const AffineTransform& nodeToWorld, std::uint8_t displayedOpacity) override;

private:
    void doLayout();
    void placeInner();

    RefPtr<Node> _inner;
    std::vector<RefPtr<Widget>> _items;
    float _itemsMargin = 0;
    float _itemsHeight = 0;
    float _scrollOffset = 0;
    bool _dragging = false;
};

} // namespace ui
} // namespace mw
