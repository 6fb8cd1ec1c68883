/*
 * Checks a button by its looks and through simulated touches: the size and title it shows, the
 * events it reports in order, and which touches it takes or leaves to what lies under it. The
 * touch tests go through the fixture's press, drag and release, each of which runs a frame, and
 * then read what the listener stored in the fixture. The button spans x 150 to 250 and y 280 to
 * 320, and the touch points are chosen against those edges.
 */
#include "UiFixture.h"

#include "mw/ui/Button.h"
#include "mw/ui/Layout.h"

#include <vector>

using mw::ui::Button;
using mw::ui::Widget;

namespace {

class ButtonTest : public UiFixture {
protected:
    // A 100 x 40 button centred at (200, 300) inside a layout, reporting its events.
    void SetUp() override
    {
        UiFixture::SetUp();
        layout = mw::ui::Layout::create();
        button = Button::create(picture("normal.png", 100, 40));
        // A fatal failure in SetUp makes gtest skip the test body, which would otherwise use the
        // null pointer.
        ASSERT_NE(button, nullptr);
        button->setPosition(200, 300);
        button->addTouchEventListener([this](mw::Ref*, Widget::TouchEventType type) { events.push_back(type); });
        layout->addChild(button);
        scene->addChild(layout, 1);
        frame();
    }

    mw::ui::Layout* layout = nullptr;
    Button* button = nullptr;
    std::vector<Widget::TouchEventType> events;
};

TEST_F(ButtonTest, TakesThePictureSizeAndShowsItsTitle)
{
    EXPECT_EQ(button->getContentSize(), mw::Size(100, 40));
    button->setTitleFontSize(25);
    button->setTitleText("Load");
    ASSERT_NE(button->getTitleRenderer(), nullptr);
    EXPECT_EQ(button->getTitleRenderer()->getString(), "Load");
    EXPECT_EQ(button->getTitleRenderer()->getFontSize(), 25);
    // Half of 100 x 40: the title is centred, in the button's own space.
    EXPECT_EQ(button->getTitleRenderer()->getPosition(), mw::Vec2(50, 20));
}

TEST_F(ButtonTest, MissingPictureGivesNoButton)
{
    EXPECT_EQ(Button::create((folder / "absent.png").string()), nullptr);
}

TEST_F(ButtonTest, ReleaseOnTheButtonEndsAndReleaseOffItCancels)
{
    tap(240, 310);
    EXPECT_EQ(events, (std::vector{Widget::TouchEventType::Began, Widget::TouchEventType::Ended}));

    events.clear();
    press(160, 290);
    EXPECT_TRUE(button->isHighlighted());
    drag(400, 600);
    EXPECT_FALSE(button->isHighlighted());
    release(400, 600);
    EXPECT_EQ(events, (std::vector{Widget::TouchEventType::Began, Widget::TouchEventType::Moved,
                                   Widget::TouchEventType::Canceled}));
}

TEST_F(ButtonTest, IgnoresTouchesOffItDisabledOrHidden)
{
    tap(251, 300); // just right of the button
    button->setEnabled(false);
    tap(200, 300);
    // Enabled again, so that only the hidden parent can stop the last tap.
    button->setEnabled(true);
    layout->setVisible(false);
    tap(200, 300);
    EXPECT_TRUE(events.empty());
}

TEST_F(ButtonTest, SwallowsTheTouchesItTakes)
{
    TouchCounter* behind = addTouchCounterBehind();
    tap(200, 300);
    EXPECT_EQ(behind->touches, 0);
    tap(20, 20);
    EXPECT_EQ(behind->touches, 1);
}

} // namespace
