#include "mw/MenuFocus.h"

#include "mw/Director.h"
#include "mw/FocusRing.h"
#include "mw/Node.h"
#include "mw/Rect.h"
#include "mw/Scene.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mw {

namespace {

// An item covering this share of the visible area both ways is a blocker.
constexpr float kBlockerShare = 0.9f;
// Items closer than this along the way asked are not "that way".
constexpr float kMinimumStep = 1;
// How much a point off the line of travel counts against an item.
constexpr float kAcrossWeight = 2;

Vec2 worldCentre(const MenuItem* item)
{
    const Size& size = item->getContentSize();
    return item->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

Rect worldBox(const MenuItem* item)
{
    const Size& size = item->getContentSize();
    float left = std::numeric_limits<float>::max();
    float bottom = left;
    float right = -left;
    float top = -left;
    // A rotated item may have its extremes at any corner, so all four are converted. An item of
    // 100 by 20 turned a quarter gives a box of 20 by 100.
    for (const Vec2& corner : {Vec2(0, 0), Vec2(size.width, 0), Vec2(0, size.height), Vec2(size.width, size.height)}) {
        const Vec2 world = item->convertToWorldSpace(corner);
        left = std::min(left, world.x);
        right = std::max(right, world.x);
        bottom = std::min(bottom, world.y);
        top = std::max(top, world.y);
    }
    return Rect(left, bottom, right - left, top - bottom);
}

Rect visibleArea()
{
    const Director* director = Director::getInstance();
    const Vec2 origin = director->getVisibleOrigin();
    const Size size = director->getVisibleSize();
    return Rect(origin.x, origin.y, size.width, size.height);
}

// The menu items under node whose ancestors are all visible, in drawing order:
// the enabled ones and the disabled ones that ask for the highlight.
void collectShownItems(Node* node, std::vector<MenuItem*>& items)
{
    if (!node->isVisible()) return;
    const auto& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) collectShownItems(children[i], items);
    if (auto* item = dynamic_cast<MenuItem*>(node);
        item && (item->isEnabled() || item->isHighlightableWhileDisabled())) {
        items.push_back(item);
    }
    for (; i < children.size(); ++i) collectShownItems(children[i], items);
}

bool canTakeHighlight(const MenuItem* item, const Rect& visible)
{
    const Size& size = item->getContentSize();
    if (size.width <= 0 || size.height <= 0 || item->getDisplayedOpacity() == 0) return false;
    if (!visible.containsPoint(worldCentre(item))) return false;
    const Rect box = worldBox(item);
    // Falling short one way is enough. In an area of 800 by 600 the bounds are 720 and 540: a bar
    // of 800 by 100 qualifies, a panel of 760 by 560 does not.
    return box.size.width < visible.size.width * kBlockerShare || box.size.height < visible.size.height * kBlockerShare;
}

// True when a lies before b reading the screen: higher up, or level and to the left.
bool isBeforeInReadingOrder(const Vec2& a, const Vec2& b)
{
    // Heights less than one unit apart count as the same row, so 100.4 and 100 are ordered by x.
    if (std::fabs(a.y - b.y) >= kMinimumStep) return a.y > b.y;
    return a.x < b.x;
}

// Distance from `from` to `to` going `direction` (off-line points count
// extra), or none when `to` is not that way.
std::optional<float> distanceThatWay(const Vec2& from, const Vec2& to, MenuFocus::Direction direction)
{
    const Vec2 delta = to - from;
    float along = 0;
    float across = 0;
    switch (direction) {
    case MenuFocus::Direction::Up:
        along = delta.y;
        across = delta.x;
        break;
    case MenuFocus::Direction::Down:
        along = -delta.y;
        across = delta.x;
        break;
    case MenuFocus::Direction::Left:
        along = -delta.x;
        across = delta.y;
        break;
    case MenuFocus::Direction::Right:
        along = delta.x;
        across = delta.y;
        break;
    }
    // That way: within 45 degrees of the direction.
    if (along < kMinimumStep || std::fabs(across) > along) return std::nullopt;
    // Going right, an item at 100 along and 0 across scores 100, while one at 60 along and 30
    // across scores 60 + 2 * 30 = 120, so the straight one wins though the other is closer.
    return along + kAcrossWeight * std::fabs(across);
}

} // namespace

std::vector<MenuItem*> MenuFocus::candidates(Node* scene)
{
    std::vector<MenuItem*> shown;
    if (!scene) return shown;
    collectShownItems(scene, shown);
    const Rect visible = visibleArea();
    std::vector<MenuItem*> result;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (!canTakeHighlight(shown[i], visible)) continue;
        const Vec2 centre = worldCentre(shown[i]);
        // Only later items can lie on top, as the list is in drawing order. It still holds the
        // items that canTakeHighlight refuses, so a screen-sized blocker shuts out what is beneath
        // it without being a candidate itself.
        const bool covered = std::any_of(shown.begin() + static_cast<std::ptrdiff_t>(i) + 1, shown.end(),
                                         [&](const MenuItem* later) { return later->containsWorldPoint(centre); });
        if (!covered) result.push_back(shown[i]);
    }
    return result;
}

bool MenuFocus::move(Direction direction)
{
    const std::vector<MenuItem*> items = candidates(Director::getInstance()->getRunningScene());
    // This clears a highlight that no longer qualifies, and the move then starts afresh in reading
    // order.
    MenuItem* current = highlighted();
    MenuItem* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    if (!current) {
        // Reading order: the top row first, left to right.
        for (MenuItem* item : items) {
            if (!best || isBeforeInReadingOrder(worldCentre(item), worldCentre(best))) best = item;
        }
    } else {
        const Vec2 from = worldCentre(current);
        for (MenuItem* item : items) {
            const std::optional<float> distance = distanceThatWay(from, worldCentre(item), direction);
            // The strict comparison keeps the earlier drawn of two equally distant items.
            if (item != current && distance && *distance < bestDistance) {
                bestDistance = *distance;
                best = item;
            }
        }
    }
    // With nothing that way, the present highlight stays where it is.
    if (!best) return false;
    highlight(best);
    return true;
}

MenuItem* MenuFocus::highlighted()
{
    if (!_item) return nullptr;
    const std::vector<MenuItem*> items = candidates(Director::getInstance()->getRunningScene());
    if (std::find(items.begin(), items.end(), _item.get()) == items.end()) {
        clear();
        return nullptr;
    }
    // Something else, such as a touch passing over the menu, may have unselected the item
    // meanwhile, so its look is restored.
    if (!_item->isSelected()) _item->selected();
    return _item;
}

std::optional<Vec2> MenuFocus::touchPoint()
{
    const MenuItem* item = highlighted();
    if (!item) return std::nullopt;
    // The point is relative to the visible area: a centre at (500, 300) with the origin at (80, 0)
    // gives (420, 300).
    return worldCentre(item) - Director::getInstance()->getVisibleOrigin();
}

void MenuFocus::clear()
{
    if (_item) {
        _item->unselected();
        FocusRing::detach(_item);
    }
    _item = nullptr;
}

void MenuFocus::highlight(MenuItem* item)
{
    if (_item == item) return;
    clear();
    _item = item;
    _item->selected();
    FocusRing::attach(_item);
}

} // namespace mw
