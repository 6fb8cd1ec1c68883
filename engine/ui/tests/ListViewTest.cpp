#include "UiFixture.h"

#include "mw/ui/Button.h"
#include "mw/ui/ListView.h"

#include "mw/NullRenderDevice.h"

#include <vector>

using mw::ui::Button;
using mw::ui::ListView;
using mw::ui::Widget;

namespace {

// A 120 x 400 list at (10, 0) holding ten 100 x 50 buttons at scale 0.8 (40 high
// as laid out) with a margin of 10: 490 points of items, 90 more than the view.
class ListViewTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        list = ListView::create();
        list->setContentSize(mw::Size(120, 400));
        list->setPosition(10, 0);
        list->setItemsMargin(10);
        const std::string file = picture("item.png", 100, 50);
        for (int i = 0; i < 10; ++i) {
            Button* item = Button::create(file);
            item->setScale(0.8f);
            item->setTag(i);
            item->addTouchEventListener([this](mw::Ref* sender, Widget::TouchEventType type) {
                if (type == Widget::TouchEventType::Ended) pressed.push_back(static_cast<mw::Node*>(sender)->getTag());
                if (type == Widget::TouchEventType::Canceled) ++cancelled;
            });
            list->pushBackCustomItem(item);
        }
        scene->addChild(list);
        frame();
    }

    // The centre of item i in world space.
    mw::Vec2 centreOf(int i) const
    {
        const Widget* item = list->getItems()[static_cast<std::size_t>(i)];
        return item->convertToWorldSpace(mw::Vec2(50, 25));
    }

    ListView* list = nullptr;
    std::vector<int> pressed;
    int cancelled = 0;
};

TEST_F(ListViewTest, StacksItemsFromTheTopCentred)
{
    EXPECT_EQ(centreOf(0), mw::Vec2(70, 380));
    EXPECT_EQ(centreOf(1), mw::Vec2(70, 330));
    EXPECT_EQ(centreOf(9), mw::Vec2(70, -70));
    EXPECT_FLOAT_EQ(list->getMaxScrollOffset(), 90);
}

TEST_F(ListViewTest, ScrollStaysInItsRange)
{
    list->scrollBy(50);
    EXPECT_FLOAT_EQ(list->getScrollOffset(), 50);
    EXPECT_EQ(centreOf(0), mw::Vec2(70, 430));
    list->scrollBy(1000);
    EXPECT_FLOAT_EQ(list->getScrollOffset(), 90);
    list->scrollBy(-1000);
    EXPECT_FLOAT_EQ(list->getScrollOffset(), 0);
}

// The solid quads (the scroll bar's) of a frame drawn now, as world rectangles.
std::vector<mw::Rect> solidQuads()
{
    mw::Director::getInstance()->mainLoop(1.0f / 60, true);
    auto* device = dynamic_cast<mw::NullRenderDevice*>(&mw::Director::getInstance()->getRenderDevice());
    std::vector<mw::Rect> rects;
    if (device == nullptr) return rects;
    for (const auto& drawn : device->getLastFrame()) {
        if (drawn.quad.texture != nullptr) continue;
        const auto& c = drawn.quad.corners;
        rects.emplace_back(c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y);
    }
    return rects;
}

TEST_F(ListViewTest, AScrollBarShowsTheShareInViewAndFollowsTheScroll)
{
    ASSERT_TRUE(list->isScrollBarShown());
    std::vector<mw::Rect> bar = solidQuads();
    ASSERT_EQ(bar.size(), 2u) << "track and thumb";
    const mw::Rect track = bar[0];
    EXPECT_FLOAT_EQ(track.getMaxX(), 10 + 120 - ListView::scrollBarInset);
    EXPECT_FLOAT_EQ(track.size.height, 400);
    // 400 of the 490 points of items are in view: the thumb is that share of the track, at its top.
    EXPECT_NEAR(bar[1].size.height, 400.0f * 400 / 490, 1e-3);
    EXPECT_FLOAT_EQ(bar[1].getMaxY(), 400);

    list->scrollBy(45);
    frame();
    bar = solidQuads();
    ASSERT_EQ(bar.size(), 2u);
    EXPECT_NEAR(bar[1].getMaxY() - bar[1].size.height / 2, 200, 1e-3) << "half way down, half way along";
    list->scrollBy(1000);
    frame();
    EXPECT_FLOAT_EQ(solidQuads()[1].getMinY(), 0);

    list->setContentSize(mw::Size(120, 500));
    frame();
    EXPECT_FALSE(list->isScrollBarShown());
    EXPECT_TRUE(solidQuads().empty()) << "no bar while every item is in view";
}

TEST_F(ListViewTest, TapOnAnItemPressesIt)
{
    tap(70, 330);
    EXPECT_EQ(pressed, std::vector<int>{1});
}

TEST_F(ListViewTest, DragStartingOnAnItemScrollsAndCancelsThePress)
{
    press(70, 330);
    drag(70, 345); // past the slop: the list takes over from here
    drag(70, 375);
    release(70, 375);
    EXPECT_TRUE(pressed.empty());
    EXPECT_EQ(cancelled, 1);
    // From the take-over on, the items follow the finger's whole travel.
    EXPECT_FLOAT_EQ(list->getScrollOffset(), 45);
}

TEST_F(ListViewTest, TouchesBesideTheItemsGoToWhatIsUnder)
{
    TouchCounter* behind = addTouchCounterBehind();
    tap(15, 380); // in the view, left of item 0 (x 30 to 110)
    tap(70, 355); // in the margin between items 0 and 1
    press(15, 380);
    drag(15, 300); // no scrolling from there
    release(15, 300);
    EXPECT_EQ(behind->touches, 3);
    EXPECT_FLOAT_EQ(list->getScrollOffset(), 0);
    EXPECT_TRUE(pressed.empty());
}

TEST_F(ListViewTest, ItemOutsideTheViewTakesNoTouch)
{
    // Scrolled by 60, item 9 spans y -30 to 10, across the view's bottom edge: its
    // visible part takes touches, the part under the view does not.
    list->scrollBy(60);
    tap(70, -20);
    tap(70, 5);
    EXPECT_EQ(pressed, std::vector<int>{9});
}

} // namespace
