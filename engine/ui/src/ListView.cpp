/*
 * Stacks items inside an inner node and scrolls by moving that node alone. Adding an item or
 * changing the margin or size runs doLayout, which places the items, measures their total height
 * and clamps the offset; scrollBy only changes the offset. Touches come from the items themselves,
 * since Widget's handlers pass each phase to interceptItemTouch.
 */
#include "mw/ui/ListView.h"

#include "mw/Create.h"
#include "mw/RenderDevice.h"
#include "mw/Touch.h"

#include <algorithm>
#include <cmath>

namespace mw {
namespace ui {

namespace {

constexpr std::uint8_t kTrackAlpha = 70;
constexpr std::uint8_t kThumbAlpha = 210;

void drawRect(RenderDevice& device, const AffineTransform& nodeToWorld, const Rect& rect, std::uint8_t alpha)
{
    RenderQuad quad;
    quad.corners = {
        nodeToWorld.apply({rect.getMinX(), rect.getMinY()}), nodeToWorld.apply({rect.getMaxX(), rect.getMinY()}),
        nodeToWorld.apply({rect.getMaxX(), rect.getMaxY()}), nodeToWorld.apply({rect.getMinX(), rect.getMaxY()})};
    quad.color = Color4B(255, 255, 255, alpha);
    device.drawQuad(quad);
}

} // namespace

ListView* ListView::create()
{
    return makeObject<ListView>();
}

bool ListView::init()
{
    if (!Layout::init()) return false;
    _inner = Node::create();
    addChild(_inner, 0);
    return true;
}

void ListView::pushBackCustomItem(Widget* item)
{
    if (item == nullptr) return;
    _items.emplace_back(item);
    _inner->addChild(item);
    doLayout();
}

void ListView::setItemsMargin(float margin)
{
    _itemsMargin = margin;
    doLayout();
}

void ListView::setContentSize(const Size& size)
{
    Layout::setContentSize(size);
    // A size set before init has made the inner node is only stored.
    if (_inner) doLayout();
}

float ListView::getMaxScrollOffset() const
{
    // Items 300 tall in a view of 200 give 100; items that fit give 0, which also hides the scroll
    // bar.
    return std::max(0.0f, _itemsHeight - getContentSize().height);
}

void ListView::scrollBy(float delta)
{
    // A NaN would pass through the clamp and stay in the offset for good.
    if (!std::isfinite(delta)) return;
    _scrollOffset = std::clamp(_scrollOffset + delta, 0.0f, getMaxScrollOffset());
    placeInner();
}

Rect ListView::getViewRectInWorld() const
{
    const Vec2 lowerLeft = convertToWorldSpace(Vec2::ZERO);
    const Vec2 upperRight = convertToWorldSpace(Vec2(getContentSize().width, getContentSize().height));
    return Rect(std::min(lowerLeft.x, upperRight.x), std::min(lowerLeft.y, upperRight.y),
                std::abs(upperRight.x - lowerLeft.x), std::abs(upperRight.y - lowerLeft.y));
}

bool ListView::isScrollBarShown() const
{
    return getMaxScrollOffset() > 0;
}

Rect ListView::getScrollTrackRect() const
{
    const Size& view = getContentSize();
    return Rect(view.width - scrollBarInset - scrollBarWidth, 0, scrollBarWidth, view.height);
}

// With a view 200 tall and items 400 tall, the thumb is 200 * 200 / 400 = 100 tall and can travel
// 100. At offset 50 of 200 the share is 0.25, so its bottom edge is at 200 - 100 - 25 = 75.
Rect ListView::getScrollThumbRect() const
{
    const Rect track = getScrollTrackRect();
    if (_itemsHeight <= 0) return track;
    // Travel is worked out from the height after this minimum, so a lengthened thumb still stops
    // at the track's bottom edge at full scroll.
    const float height = std::max(shortestScrollThumb, track.size.height * track.size.height / _itemsHeight);
    const float travel = track.size.height - height;
    const float maxOffset = getMaxScrollOffset();
    const float share = maxOffset > 0 ? _scrollOffset / maxOffset : 0;
    return Rect(track.getMinX(), track.getMaxY() - height - travel * share, track.size.width, height);
}

void ListView::draw(RenderDevice& device, const AffineTransform& nodeToWorld, std::uint8_t displayedOpacity)
{
    Layout::draw(device, nodeToWorld, displayedOpacity);
    if (!isScrollBarShown()) return;
    // Fades the bar with the list: alpha 210 at opacity 128 becomes 105.
    const auto scaled = [displayedOpacity](std::uint8_t alpha) {
        return static_cast<std::uint8_t>(alpha * displayedOpacity / 255);
    };
    drawRect(device, nodeToWorld, getScrollTrackRect(), scaled(kTrackAlpha));
    drawRect(device, nodeToWorld, getScrollThumbRect(), scaled(kThumbAlpha));
}

void ListView::interceptItemTouch(Widget* item, TouchEventType phase, Touch* touch)
{
    switch (phase) {
    case TouchEventType::Began:
        _dragging = false;
        break;
    case TouchEventType::Moved:
        // The slop is measured from where the touch began, but scrolling uses the delta of each
        // move. A drag from y 100 to 106 and then 113 does nothing at first, then cancels the
        // item's press and scrolls by 7. Once _dragging is set the press is not cancelled again,
        // and moving back within the slop does not stop the scroll.
        if (!_dragging && std::abs(touch->getLocation().y - touch->getStartLocation().y) > scrollSlop) {
            _dragging = true;
            item->cancelPress();
        }
        if (_dragging) scrollBy(touch->getDelta().y);
        break;
    case TouchEventType::Ended:
    case TouchEventType::Canceled:
        _dragging = false;
        break;
    }
}

void ListView::visit(RenderDevice& device, const AffineTransform& parentToWorld, std::uint8_t parentOpacity)
{
    if (!isVisible()) return;
    const Rect view = getViewRectInWorld();
    // The clip has to be in place before the children draw, and is reset afterwards so that it
    // does not cut off what is drawn after the list.
    device.setClip(&view);
    Layout::visit(device, parentToWorld, parentOpacity);
    device.setClip(nullptr);
}

void ListView::doLayout()
{
    float top = 0;
    for (const RefPtr<Widget>& item : _items) {
        const Size box = item->getBoundingBox().size;
        const Vec2 anchor = item->getAnchorPoint();
        const float scaledWidth = item->getContentSize().width * std::abs(item->getScaleX());
        // Positions go down from 0 into negative y. An unscaled item 100 by 40 with a middle
        // anchor, first in a view 200 wide, lands at (100, -20); with a margin of 5 the next one
        // starts at top 45.
        const float scaledHeight = item->getContentSize().height * std::abs(item->getScaleY());
        // Place the item's anchor so that its box is centred across and starts at `top`.
        item->setPosition(getContentSize().width / 2 + (anchor.x - 0.5f) * scaledWidth,
                          -top - (1 - anchor.y) * scaledHeight);
        top += box.height + _itemsMargin;
    }
    // The loop adds a margin after the last item too, which is taken off here: two items of 40
    // with margin 5 make 85, not 90.
    _itemsHeight = _items.empty() ? 0 : top - _itemsMargin;
    // A taller view or a smaller margin can shrink the scroll range below the current offset.
    _scrollOffset = std::clamp(_scrollOffset, 0.0f, getMaxScrollOffset());
    placeInner();
}

void ListView::placeInner()
{
    // Item positions run down from the inner container's origin; the origin sits at
    // the top of the view, raised by the scroll offset.
    _inner->setPosition(0, getContentSize().height + _scrollOffset);
}

} // namespace ui
} // namespace mw
