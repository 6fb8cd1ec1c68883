#include "mw/ui/ListView.h"

#include "mw/Create.h"
#include "mw/RenderDevice.h"
#include "mw/Touch.h"

#include <algorithm>
#include <cmath>

namespace mw {
namespace ui {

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
    if (_inner) doLayout();
}

float ListView::getMaxScrollOffset() const
{
    return std::max(0.0f, _itemsHeight - getContentSize().height);
}

void ListView::scrollBy(float delta)
{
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

void ListView::interceptItemTouch(Widget* item, TouchEventType phase, Touch* touch)
{
    switch (phase) {
    case TouchEventType::Began:
        _dragging = false;
        break;
    case TouchEventType::Moved:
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
        const float scaledHeight = item->getContentSize().height * std::abs(item->getScaleY());
        // Place the item's anchor so that its box is centred across and starts at `top`.
        item->setPosition(getContentSize().width / 2 + (anchor.x - 0.5f) * scaledWidth,
                          -top - (1 - anchor.y) * scaledHeight);
        top += box.height + _itemsMargin;
    }
    _itemsHeight = _items.empty() ? 0 : top - _itemsMargin;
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
