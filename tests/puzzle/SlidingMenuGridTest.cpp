/*
 * Drives a paged menu grid through the Director and checks its layout, its page turns and which
 * items a touch activates. makeGrid puts a grid into a running scene, touches go in with a frame
 * after each, and the tests read back the page, the position and the recorded tags. gotoPage takes
 * page numbers from 1, while getCurrentPage returns an index from 0. The Director is shared, so it
 * is reset after each test and between grids built in one test.
 */
#include "puzzle/SlidingMenuGrid.h"

#include "mw/Director.h"
#include "mw/Scene.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A grid of 60 x 60 items laid out as the level select lays out its buttons:
// 4 columns and 5 rows a page, first item centred at (105, 650) on a 480 x 800
// window, columns 90 apart, rows 100 apart. Activated items are recorded by tag.
class SlidingMenuGridTest : public ::testing::Test {
protected:
    void TearDown() override { mw::Director::getInstance()->reset(); }

    // Item i gets tag i, so a recorded tag is also the item's place in the grid. The numbers in
    // disabled are such places and must be below itemCount.
    SlidingMenuGrid* makeGrid(int itemCount, const std::vector<int>& disabled = {})
    {
        std::vector<mw::MenuItem*> items;
        for (int i = 0; i < itemCount; ++i) {
            auto* item = mw::MenuItem::create(
                [this](mw::Ref* sender) { activated.push_back(static_cast<mw::Node*>(sender)->getTag()); });
            item->setContentSize(mw::Size(60, 60));
            item->setTag(i);
            items.push_back(item);
        }
        for (int i : disabled) items[static_cast<std::size_t>(i)]->setEnabled(false);
        SlidingMenuGrid* grid = SlidingMenuGrid::menuWithArray(items, 4, 5, mw::Vec2(-135, 550), mw::Vec2(90, 100));
        auto* scene = mw::Scene::create();
        scene->addChild(grid);
        mw::Director::getInstance()->runWithScene(scene);
        grid->gotoPage(0, false);
        frame();
        return grid;
    }

    static void frame() { mw::Director::getInstance()->mainLoop(1.0f / 60); }
    static void frames(int n)
    {
        for (int i = 0; i < n; ++i) frame();
    }
    static void touch(mw::Vec2 from, mw::Vec2 to)
    {
        mw::Director::getInstance()->dispatchTouchBegan(from.x, from.y);
        frame();
        mw::Director::getInstance()->dispatchTouchEnded(to.x, to.y);
        frame();
    }
    // The point (30, 30) is the middle of a 60 x 60 item in its own space. Converting it to world
    // space includes the current page offset, so the result changes while a page move runs.
    static mw::Vec2 centreOf(SlidingMenuGrid* grid, int tag)
    {
        mw::Node* item = grid->getItemMenu()->getChildByTag(tag);
        return item->convertToWorldSpace(mw::Vec2(30, 30));
    }

    // Tags in the order of activation. makeGrid does not clear the list, so a test that builds
    // several grids has to do it.
    std::vector<int> activated;
};

TEST_F(SlidingMenuGridTest, CountsPartlyFilledPages)
{
    // A page holds 4 x 5 = 20 items, so 100 items fill exactly 5 pages and one more opens a sixth.
    EXPECT_EQ(makeGrid(100)->getPageCount(), 5);
    mw::Director::getInstance()->reset();
    SlidingMenuGrid* grid = makeGrid(101);
    EXPECT_EQ(grid->getPageCount(), 6);
    // Item 100 is the first on page index 5, hence five window widths to the right. Its y of 250
    // is in menu space, where the top row lies; the same row is at 650 in the world.
    EXPECT_EQ(grid->getItemMenu()->getChildByTag(100)->getPosition(), mw::Vec2(-135 + 5 * 480, 250));
}

TEST_F(SlidingMenuGridTest, LaysOutRowsFromTheTopLeftOfEachPage)
{
    SlidingMenuGrid* grid = makeGrid(100);
    EXPECT_EQ(centreOf(grid, 0), mw::Vec2(105, 650));
    // Item 3 ends the first row at 105 + 3 * 90 = 375, and item 4 starts the next one 100 lower.
    // Item 19 is in column 3 of row 4, at 650 - 4 * 100 = 250.
    EXPECT_EQ(centreOf(grid, 3), mw::Vec2(375, 650));
    EXPECT_EQ(centreOf(grid, 4), mw::Vec2(105, 550));
    EXPECT_EQ(centreOf(grid, 19), mw::Vec2(375, 250));
    EXPECT_EQ(centreOf(grid, 20), mw::Vec2(105 + 480, 650));
}

TEST_F(SlidingMenuGridTest, VerticalPagesStackDownward)
{
    std::vector<mw::MenuItem*> items;
    for (int i = 0; i < 21; ++i) items.push_back(mw::MenuItem::create());
    SlidingMenuGrid* grid = SlidingMenuGrid::menuWithArray(items, 4, 5, mw::Vec2(-135, 550), mw::Vec2(90, 100), true);
    EXPECT_EQ(grid->getPageCount(), 2);
    // Item 20 opens the second page, one window height of 800 below the first. Showing that page
    // therefore moves the grid up by 800.
    EXPECT_EQ(grid->getItemMenu()->getChildren()[20]->getPosition(), mw::Vec2(-135, 250 - 800));
    grid->gotoPage(2, false);
    EXPECT_EQ(grid->getPosition(), mw::Vec2(0, 800));
}

TEST_F(SlidingMenuGridTest, GotoPageClampsToTheExistingPages)
{
    struct Case {
        int asked;
        int shownIndex;
    };
    SlidingMenuGrid* grid = makeGrid(100);
    // Page numbers below 1 show index 0 and those above 5 show index 4; in between the index is
    // one less than the number asked for.
    for (Case c : {Case{0, 0}, Case{-3, 0}, Case{3, 2}, Case{5, 4}, Case{6, 4}, Case{99, 4}, Case{1, 0}}) {
        grid->gotoPage(c.asked, false);
        EXPECT_EQ(grid->getCurrentPage(), c.shownIndex) << "page " << c.asked;
        EXPECT_EQ(grid->getPosition(), mw::Vec2(-480.0f * c.shownIndex, 0)) << "page " << c.asked;
    }
}

TEST_F(SlidingMenuGridTest, TravelOfThirtyPointsIsATapAndThirtyOneASwipe)
{
    struct Case {
        float travel;
        int page;
        std::vector<int> activated;
    };
    // Item 5 spans x 165 to 225 on the row at y 550: every press and release below lies on it.
    for (const Case& c :
         {Case{30, 0, {5}}, Case{-30, 0, {5}}, Case{30.9f, 0, {5}}, Case{-31, 1, {}}, Case{31, 0, {}}}) {
        SlidingMenuGrid* grid = makeGrid(100);
        activated.clear();
        // Starting near the edge the travel leads away from keeps both ends on item 5: 166 + 31 =
        // 197 and 224 - 31 = 193. A missing activation is then due to the distance and not to a
        // release beside the item.
        const mw::Vec2 from(c.travel > 0 ? 166 : 224, 550);
        touch(from, from + mw::Vec2(c.travel, 0));
        EXPECT_EQ(grid->getCurrentPage(), c.page) << "travel " << c.travel;
        EXPECT_EQ(activated, c.activated) << "travel " << c.travel;
        // This holds for the swipe of -31 too, although its page move has only just begun, so
        // isMoving does not tell whether a page is still sliding.
        EXPECT_FALSE(grid->isMoving());
        mw::Director::getInstance()->reset();
    }
}

TEST_F(SlidingMenuGridTest, SwipesTurnPagesAndSnapBackPastTheEnds)
{
    SlidingMenuGrid* grid = makeGrid(100);
    touch({300, 400}, {100, 400}); // to the left: next page
    EXPECT_EQ(grid->getCurrentPage(), 1);
    // 18 frames of 1/60 s make 0.3 s. The page index has already changed at the release, before
    // the grid arrives.
    frames(18); // the page move takes 0.3 s
    EXPECT_EQ(grid->getPosition(), mw::Vec2(-480, 0));

    touch({100, 400}, {300, 400}); // to the right: back
    touch({100, 400}, {300, 400}); // to the right on the first page: stays
    EXPECT_EQ(grid->getCurrentPage(), 0);
    frames(18);
    EXPECT_EQ(grid->getPosition(), mw::Vec2(0, 0));

    grid->gotoPage(5, false);
    touch({300, 400}, {100, 400}); // to the left on the last page: stays
    EXPECT_EQ(grid->getCurrentPage(), 4);
    // The page stays the same, but an action still runs to bring the grid back to its place.
    EXPECT_EQ(grid->getNumberOfRunningActions(), 1u);
    frames(18);
    EXPECT_EQ(grid->getPosition(), mw::Vec2(-4 * 480, 0));
    EXPECT_TRUE(activated.empty());
}

TEST_F(SlidingMenuGridTest, TapsBetweenItemsAndOnDisabledItemsDoNothing)
{
    makeGrid(100, {5});
    touch({150, 650}, {150, 650}); // between items 0 and 1
    touch({195, 550}, {195, 550}); // item 5, disabled
    EXPECT_TRUE(activated.empty());
    // Item 1 is enabled, and its activation shows that touches do reach the grid, so the empty
    // list above means something.
    touch({195, 650}, {195, 650});
    EXPECT_EQ(activated, std::vector<int>{1});
}

TEST_F(SlidingMenuGridTest, TapDuringAPageMoveHitsTheItemWhereItIsNow)
{
    SlidingMenuGrid* grid = makeGrid(100);
    grid->gotoPage(2, true);
    frames(6);
    // Item 21 is on its way in from the right; press where it is, release a frame
    // later where it has moved to.
    const mw::Vec2 pressAt = centreOf(grid, 21);
    mw::Director::getInstance()->dispatchTouchBegan(pressAt.x, pressAt.y);
    frame();
    const mw::Vec2 releaseAt = centreOf(grid, 21);
    // If the item had not moved between press and release, the test would not show that the hit
    // follows its current place.
    ASSERT_NE(releaseAt, pressAt);
    mw::Director::getInstance()->dispatchTouchEnded(releaseAt.x, releaseAt.y);
    frame();
    EXPECT_EQ(activated, std::vector<int>{21});
}

TEST_F(SlidingMenuGridTest, SwipeDeadZoneIsOnlyStored)
{
    SlidingMenuGrid* grid = makeGrid(100);
    EXPECT_EQ(grid->GetSwipeDeadZone(), 10);
    grid->SetSwipeDeadZone(50);
    // A travel of 40 is below the stored 50 and above the 30 points of a tap, and it still turns
    // the page.
    touch({300, 400}, {260, 400});
    EXPECT_EQ(grid->GetSwipeDeadZone(), 50);
    EXPECT_EQ(grid->getCurrentPage(), 1);
}

TEST_F(SlidingMenuGridTest, EmptyGridStaysOnItsFirstPage)
{
    SlidingMenuGrid* grid = makeGrid(0);
    EXPECT_EQ(grid->getPageCount(), 0);
    // With no pages there is no last index to clamp to, and the result must be 0, not -1.
    grid->gotoPage(3, false);
    EXPECT_EQ(grid->getCurrentPage(), 0);
    touch({300, 400}, {100, 400});
    EXPECT_EQ(grid->getCurrentPage(), 0);
}

} // namespace
