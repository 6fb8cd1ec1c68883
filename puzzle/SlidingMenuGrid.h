#pragma once

#include "mw/Layer.h"
#include "mw/Menu.h"
#include "mw/MenuItem.h"
#include "mw/RefPtr.h"
#include "mw/Vec2.h"

#include <vector>

// A paged grid of menu items: the items are laid out row by row from the top left
// on pages one window wide (or, paged vertically, one window high), one page is
// shown at a time and a swipe changes the page. Conventions:
// - W x H is the engine's window size. The item menu stands at the window centre,
//   so item positions are relative to that point and then moved by the grid
//   layer's own position; page n (0-based) shows with the layer at (-n W, 0), or
//   (0, n H) when paged vertically.
// - The grid takes every touch itself; the menu stays disabled. A release more
//   than 30 points (truncated) from the press along the paging axis is a swipe,
//   anything shorter a tap, which activates the enabled item under the finger
//   where the item is at that moment. swipeDeadZone is only stored.
// - Pages are counted from 1 by gotoPage and setPageLabel, from 0 elsewhere.
class SlidingMenuGrid : public mw::Layer {
public:
    static constexpr float swipeThreshold = 30;
    static constexpr float pageMoveSeconds = 0.3f;

    static SlidingMenuGrid* menuWithArray(const std::vector<mw::MenuItem*>& items, int columns, int rows,
                                          const mw::Vec2& position, const mw::Vec2& spacing);
    static SlidingMenuGrid* menuWithArray(const std::vector<mw::MenuItem*>& items, int columns, int rows,
                                          const mw::Vec2& position, const mw::Vec2& spacing, bool vertical);

    bool initWithArray(const std::vector<mw::MenuItem*>& items, int columns, int rows, const mw::Vec2& position,
                       const mw::Vec2& spacing, bool vertical);

    void buildGrid(int columns, int rows);
    void buildGridVertical(int columns, int rows);

    // Shows page `page` counted from 1: pages below 1 show the first page, pages
    // past the last show the last.
    void gotoPage(int page, bool animated);
    void moveToCurrentPage(bool animated);

    mw::Vec2 GetPositionOfCurrentPage() const;
    mw::Vec2 GetPositionOfPage(int page) const;
    mw::Vec2 GetPositionOfCurrentPageWithOffset(float offset) const;

    int getCurrentPage() const { return currentPage; }
    int getPageCount() const { return pageCount; }
    bool isMoving() const { return moving; }
    bool IsVerticallyPaged() const { return verticalPaging; }
    void SetVerticalPaging(bool vertical) { verticalPaging = vertical; }
    float GetSwipeDeadZone() const { return swipeDeadZone; }
    void SetSwipeDeadZone(float deadZone) { swipeDeadZone = deadZone; }
    mw::Menu* getItemMenu() const { return itemMenu; }
    mw::MenuItem* getSelectedItem() const { return selectedItem; }

    // Places node just below the last row of the page (counted from 1), its left
    // edge on the centre line of the first column; a null node is ignored.
    void setPageLabel(int page, mw::Node* node);

    // The item under the touch (disabled ones too), or null.
    mw::MenuItem* GetItemWithinTouch(mw::Touch* touch) const;

    bool onTouchBegan(mw::Touch* touch, mw::Event* event) override;
    void onTouchMoved(mw::Touch* touch, mw::Event* event) override;
    void onTouchEnded(mw::Touch* touch, mw::Event* event) override;
    void onTouchCancelled(mw::Touch* touch, mw::Event* event) override;

private:
    // page clamped to 1..pageCount (page 1 when there are no pages).
    int clampedPage(int page) const;
    // Places the items row by row, page n moved by n pageSteps, and counts the pages.
    void layOutPages(int columns, int rows, const mw::Vec2& pageStep);
    void turnPage(bool forward);

    mw::RefPtr<mw::MenuItem> selectedItem;
    mw::Vec2 itemSpacing;
    mw::Vec2 gridPosition;
    mw::Vec2 touchStart;
    mw::Vec2 touchEnd;
    int pageCount = 0;
    int currentPage = 0;
    bool moving = false;
    bool verticalPaging = false;
    float swipeDelta = 0;
    float swipeDeadZone = 10;
    float animationSpeed = 1.0f;
    int rowsPerPage = 0;
    mw::RefPtr<mw::Menu> itemMenu;
};
