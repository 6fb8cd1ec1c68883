/*
 * Spreads menu items over pages of columns by rows and shows one page at a time by moving the
 * whole layer by window widths or heights. initWithArray fills a disabled inner menu and lays out
 * its items, so taps are handled by the layer itself. The end of a touch decides between a swipe,
 * which changes currentPage and slides there, and a tap, which activates the item under the
 * finger. currentPage counts from 0, whereas gotoPage and setPageLabel take pages counted from 1.
 */
#include "puzzle/SlidingMenuGrid.h"

#include "mw/Create.h"
#include "mw/Director.h"
#include "mw/EventListenerKeyboard.h"
#include "mw/EventListenerTouchOneByOne.h"
#include "mw/MoveTo.h"
#include "mw/Touch.h"

#include <algorithm>
#include <cmath>

namespace {

mw::Size windowSize()
{
    return mw::Director::getInstance()->getWinSize();
}

} // namespace

SlidingMenuGrid* SlidingMenuGrid::menuWithArray(const std::vector<mw::MenuItem*>& items, int columns, int rows,
                                                const mw::Vec2& position, const mw::Vec2& spacing)
{
    return menuWithArray(items, columns, rows, position, spacing, false);
}

SlidingMenuGrid* SlidingMenuGrid::menuWithArray(const std::vector<mw::MenuItem*>& items, int columns, int rows,
                                                const mw::Vec2& position, const mw::Vec2& spacing, bool vertical)
{
    return mw::makeObjectWith<SlidingMenuGrid>(
        [&](SlidingMenuGrid& grid) { return grid.initWithArray(items, columns, rows, position, spacing, vertical); });
}

bool SlidingMenuGrid::initWithArray(const std::vector<mw::MenuItem*>& items, int columns, int rows,
                                    const mw::Vec2& position, const mw::Vec2& spacing, bool vertical)
{
    // A column or row count of zero would never match the counters in layOutPages, so items would
    // not wrap to a new line or page.
    if (!Layer::init() || columns <= 0 || rows <= 0) return false;
    selectedItem = nullptr;
    setTouchEnabled(true);
    setSwallowsTouches(true);
    itemMenu = mw::Menu::create();
    addChild(itemMenu, 0);
    for (mw::MenuItem* item : items) {
        if (item != nullptr) itemMenu->addChild(item, 1, item->getTag());
    }
    // The inner menu only holds the items; onTouchEnded finds and activates them, so that a swipe
    // starting on an item does not trigger it.
    itemMenu->setEnabled(false);

    itemSpacing = spacing;
    currentPage = 0;
    moving = false;
    rowsPerPage = rows;
    gridPosition = position;
    swipeDeadZone = 10;
    verticalPaging = vertical;
    animationSpeed = 1.0f;
    if (vertical) {
        buildGridVertical(columns, rows);
    } else {
        buildGrid(columns, rows);
    }
    // Has to follow the layout, because layOutPages adds the layer's current position to each
    // item's place.
    setPosition(gridPosition);
    return true;
}

void SlidingMenuGrid::buildGrid(int columns, int rows)
{
    layOutPages(columns, rows, {windowSize().width, 0});
}

void SlidingMenuGrid::buildGridVertical(int columns, int rows)
{
    layOutPages(columns, rows, {0, -windowSize().height});
}

// The page is clamped, so with four pages 0 goes to the first and 9 to the last. Moving to the old
// page's resting place first makes an animated change start there even when a slide was under way.
void SlidingMenuGrid::gotoPage(int page, bool animated)
{
    const int shown = clampedPage(page);
    setPosition(GetPositionOfCurrentPage());
    stopAllActions();
    currentPage = shown - 1;
    moveToCurrentPage(animated);
}

void SlidingMenuGrid::moveToCurrentPage(bool animated)
{
    if (animated) {
        // A new swipe during a slide replaces the running move, so two moves never pull at the
        // layer together. The duration grows with animationSpeed, so a larger value is slower.
        stopAllActions();
        runAction(mw::MoveTo::create(animationSpeed * pageMoveSeconds, GetPositionOfCurrentPage()));
    } else {
        setPosition(GetPositionOfCurrentPage());
    }
}

mw::Vec2 SlidingMenuGrid::GetPositionOfCurrentPage() const
{
    return GetPositionOfPage(currentPage);
}

// The layer moves against the layout: pages laid out to the right need a negative x, and pages
// laid out downward a positive y.
mw::Vec2 SlidingMenuGrid::GetPositionOfPage(int page) const
{
    if (verticalPaging) return {0, page * windowSize().height};
    return {-page * windowSize().width, 0};
}

mw::Vec2 SlidingMenuGrid::GetPositionOfCurrentPageWithOffset(float offset) const
{
    const mw::Vec2 page = GetPositionOfCurrentPage();
    return verticalPaging ? mw::Vec2(page.x, page.y + offset) : mw::Vec2(page.x + offset, page.y);
}

// The label is a child of this layer and so slides along with its page.
void SlidingMenuGrid::setPageLabel(int page, mw::Node* node)
{
    if (node == nullptr) return;
    addChild(node, 10);
    const int shown = clampedPage(page);
    const mw::Size size = node->getContentSize();
    // One row spacing below the last row, less half the label's height. With window height 800,
    // grid y 100, five rows 80 apart and a label 20 high this gives 290, while the last row stands
    // at 380.
    const float belowLastRow = windowSize().height - gridPosition.y - rowsPerPage * itemSpacing.y - size.height / 2;
    if (verticalPaging) {
        node->setPosition(gridPosition.x + size.width / 2, belowLastRow - (shown - 1) * windowSize().height);
    } else {
        node->setPosition(gridPosition.x + (shown - 1) * windowSize().width + size.width / 2, belowLastRow);
    }
}

// The touch is converted into each item's own space, so the layer's current shift is accounted
// for. The first match in child order wins, even if disabled; the caller checks that.
mw::MenuItem* SlidingMenuGrid::GetItemWithinTouch(mw::Touch* touch) const
{
    const mw::Vec2 location = touch->getLocation();
    for (const mw::RefPtr<mw::Node>& child : itemMenu->getChildren()) {
        auto* item = dynamic_cast<mw::MenuItem*>(child.get());
        if (item == nullptr) continue;
        const mw::Vec2 local = item->convertToNodeSpace(location);
        const mw::Size& size = item->getContentSize();
        if (mw::Rect(0, 0, size.width, size.height).containsPoint(local)) return item;
    }
    return nullptr;
}

bool SlidingMenuGrid::onTouchBegan(mw::Touch* touch, mw::Event*)
{
    touchStart = touch->getLocation();
    return true;
}

// Pages do not follow the finger, so nothing has to be undone when a touch is cancelled.
void SlidingMenuGrid::onTouchMoved(mw::Touch*, mw::Event*) {}

void SlidingMenuGrid::onTouchEnded(mw::Touch* touch, mw::Event*)
{
    touchEnd = touch->getLocation();
    swipeDelta = verticalPaging ? touchEnd.y - touchStart.y : touchEnd.x - touchStart.x;
    // Compared as floats after truncation: a conversion of a huge value to int
    // would be undefined, and a value that is not a number is never a swipe.
    if (std::trunc(std::abs(swipeDelta)) > swipeThreshold) moving = true;
    // A swipe returns before the item lookup and so never activates anything. On the first or last
    // page it may leave currentPage unchanged, and the slide then leads back to the same place.
    if (moving) {
        turnPage(swipeDelta > 0);
        moveToCurrentPage(true);
        moving = false;
        return;
    }
    selectedItem = GetItemWithinTouch(touch);
    if (selectedItem && selectedItem->isEnabled()) {
        // Holds the item while its callback runs, since the callback may remove the menu that owns
        // it.
        mw::RefPtr<mw::MenuItem> item = selectedItem;
        item->selected();
        item->activate();
    }
}

void SlidingMenuGrid::onTouchCancelled(mw::Touch*, mw::Event*) {}

int SlidingMenuGrid::clampedPage(int page) const
{
    if (page <= 0) return 1;
    // The outer max covers a grid without items, where pageCount is 0 and the result would
    // otherwise be page 0.
    return std::max(1, std::min(page, pageCount));
}

// Fills each page row by row, with pageCount serving as the index of the page being filled.
void SlidingMenuGrid::layOutPages(int columns, int rows, const mw::Vec2& pageStep)
{
    const mw::Vec2 p = getPosition();
    const mw::Vec2 firstItem(p.x + gridPosition.x, p.y + (windowSize().height - gridPosition.y));
    pageCount = 0;
    int column = 0;
    int row = 0;
    for (const mw::RefPtr<mw::Node>& item : itemMenu->getChildren()) {
        item->setPosition(firstItem + mw::Vec2(column * itemSpacing.x, -row * itemSpacing.y) + pageStep * pageCount);
        if (++column == columns) {
            column = 0;
            if (++row == rows) {
                ++pageCount;
                row = 0;
            }
        }
    }
    // A partly filled last page counts too.
    const auto itemCount = static_cast<long>(itemMenu->getChildrenCount());
    // Fourteen items on pages of 3 by 2 fill two pages, and since 12 is less than 14 a third is
    // counted. Exactly twelve items stay at two pages.
    if (static_cast<long>(pageCount) * columns * rows < itemCount) ++pageCount;
}

void SlidingMenuGrid::turnPage(bool forward)
{
    // A swipe to the left (backward) or up (forward when paged vertically) goes on.
    const bool next = verticalPaging ? forward : !forward;
    // Both ends stop without wrapping round: with four pages currentPage stays within 0 to 3.
    if (next && currentPage + 1 < pageCount) {
        ++currentPage;
    } else if (!next && currentPage > 0) {
        --currentPage;
    }
}
