/*
 * Moves a highlight from menu item to menu item by direction and checks which item takes it, how
 * the item shows it and what activating it does. The fixture sets up a fixed view and scene, and
 * its grid helper names items by row and column, so a test can compare the highlight with a name.
 * Item callbacks append to one shared list, which tells what was activated and in which order.
 * Presses go through the director as touches at the point the highlight reports, so activation
 * takes the same path as a finger's touch.
 */
#include "EngineTestSupport.h"

#include "mw/FocusRing.h"
#include "mw/MenuFocus.h"
#include "mw/NullRenderDevice.h"

#include <algorithm>

#include <string>
#include <vector>

namespace {

using Direction = mw::MenuFocus::Direction;

// A scene with a view whose visible area is 400 x 800 (a 400 x 800 window
// under the 480 x 800 design, fixed height), and a grid of 60 x 60 items
// named by row and column ("r0c1"), rows counted from the top.
class MenuFocusTest : public mwtest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        mw::View* view = mw::View::create("Marblewick", {400, 800});
        // The height sets the scale, 800 / 800 = 1, so one design point is one window point and
        // only 400 points of width are left of the design's 480.
        view->setDesignResolutionSize(480, 800, mw::ResolutionPolicy::FixedHeight);
        director()->setView(view);
        layer = mw::Layer::create();
        runSceneWith(layer);
    }

    // A menu of rows x columns items, 100 points apart, the first at (140, 600).
    mw::Menu* addGrid(int rows, int columns, mw::Node* parent = nullptr)
    {
        mw::Menu* menu = mw::Menu::create();
        // With the menu at the origin, the item positions below are also positions in the parent's
        // space.
        menu->setPosition(0, 0);
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const std::string name = "r" + std::to_string(row) + "c" + std::to_string(column);
                // The name is captured by value, because the callback runs long after this pass of
                // the loop is over.
                mw::MenuItem* item = mw::MenuItem::create([this, name](mw::Ref*) { activated.push_back(name); });
                item->setContentSize({60, 60});
                // Later rows lie lower: y falls by 100 a row, so r2c1 is at (240, 400).
                item->setPosition(140 + 100.0f * column, 600 - 100.0f * row);
                item->setName(name);
                menu->addChild(item);
            }
        }
        (parent ? parent : layer)->addChild(menu);
        return menu;
    }

    // A missing highlight is turned into a word, so a test can compare names without checking for
    // null first.
    std::string highlightedName()
    {
        mw::MenuItem* item = focus.highlighted();
        return item ? item->getName() : "none";
    }

    // Steps a frame after the press and another after the release, so the two are handled in
    // separate frames. A failed assertion here ends only this helper; the test that called it runs
    // on.
    void pressAndRelease()
    {
        const std::optional<mw::Vec2> point = focus.touchPoint();
        ASSERT_TRUE(point.has_value());
        director()->dispatchTouchBegan(point->x, point->y);
        step();
        director()->dispatchTouchEnded(point->x, point->y);
        step();
    }

    mw::Layer* layer = nullptr;
    mw::MenuFocus focus;
    std::vector<std::string> activated;
};

TEST_F(MenuFocusTest, StartsAtTheTopLeftAndWalksToTheNeighbourEachWay)
{
    addGrid(4, 3); // centres x 140..340, y 600..300
    EXPECT_EQ(highlightedName(), "none");
    // With nothing highlighted, the first move only places the highlight, so Down gives r0c0 and
    // not r1c0. Two more Downs and a Right then lead to r2c1.
    ASSERT_TRUE(focus.move(Direction::Down));
    EXPECT_EQ(highlightedName(), "r0c0");
    focus.move(Direction::Down);
    focus.move(Direction::Down);
    focus.move(Direction::Right);
    ASSERT_EQ(highlightedName(), "r2c1");
    // One move, what it must return and the name highlighted afterwards; a refused move repeats
    // the name from before it.
    struct Step {
        Direction direction;
        bool moves;
        std::string after;
    };
    // The steps form one walk from r2c1, each starting where the last ended, so adding or moving
    // one changes what the later ones must expect.
    const std::vector<Step> steps = {
        {Direction::Right, true, "r2c2"},
        {Direction::Right, false, "r2c2"},
        {Direction::Down, true, "r3c2"},
        {Direction::Down, false, "r3c2"},
        {Direction::Left, true, "r3c1"},
        {Direction::Up, true, "r2c1"},
        {Direction::Up, true, "r1c1"},
        {Direction::Up, true, "r0c1"},
        {Direction::Left, true, "r0c0"},
        // The next row down lies more across than along: not "left".
        {Direction::Left, false, "r0c0"},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(focus.move(step.direction), step.moves) << step.after;
        EXPECT_EQ(highlightedName(), step.after);
    }
    EXPECT_TRUE(focus.highlighted()->isSelected());
    int selected = 0;
    // The layer's only child is the grid's menu. Many items have been walked over by now, so one
    // that kept its selected look would raise the count above 1.
    for (const auto& child : layer->getChildren()[0]->getChildren())
        selected += static_cast<mw::MenuItem*>(child.get())->isSelected() ? 1 : 0;
    EXPECT_EQ(selected, 1) << "only the highlighted item shows selected";
}

TEST_F(MenuFocusTest, TheHighlightedItemIsActivatedAsIfTouchedAndStaysHighlighted)
{
    addGrid(1, 3);
    // The first move lands on r0c0 and the next two walk to r0c2, whose centre is at x = 140 + 2 *
    // 100 = 340.
    focus.move(Direction::Right);
    focus.move(Direction::Right);
    focus.move(Direction::Right);
    ASSERT_EQ(highlightedName(), "r0c2");
    EXPECT_EQ(*focus.touchPoint(), mw::Vec2(340, 600));
    pressAndRelease();
    EXPECT_EQ(activated, (std::vector<std::string>{"r0c2"}));
    EXPECT_TRUE(focus.highlighted()->isSelected()) << "the touch's release unselected it";
}

// A locked tile between open ones: the highlight stops on it, ringed, and
// activating it does nothing; a plain disabled item is walked past.
TEST_F(MenuFocusTest, ADisabledItemThatAsksForTheHighlightTakesItAndIsNeverActivated)
{
    mw::Menu* menu = addGrid(1, 3);
    // The cast holds because addGrid puts nothing but menu items into the menu; a ring is a child
    // of its item, not of the menu.
    auto itemAt = [&](std::size_t i) { return static_cast<mw::MenuItem*>(menu->getChildren()[i].get()); };
    itemAt(0)->setEnabled(false);
    itemAt(1)->setEnabled(false);
    itemAt(1)->setHighlightableWhileDisabled(true);
    // The first move passes over r0c0, which is plainly disabled, and lands on r0c1, which is
    // disabled too but asked for the highlight.
    focus.move(Direction::Right);
    ASSERT_EQ(highlightedName(), "r0c1");
    EXPECT_NE(itemAt(1)->getChildByName(mw::FocusRing::kName), nullptr);
    // The highlight still gives a touch point for a disabled item, so the touch is really sent; it
    // just must not reach the callback.
    pressAndRelease();
    EXPECT_EQ(activated, std::vector<std::string>{});
    EXPECT_EQ(highlightedName(), "r0c1");
    EXPECT_TRUE(focus.move(Direction::Right));
    EXPECT_EQ(highlightedName(), "r0c2");
    // Back from r0c2 to r0c1. Further left there is only the plain disabled item, so the next move
    // returns false and leaves the highlight where it is.
    EXPECT_TRUE(focus.move(Direction::Left));
    EXPECT_FALSE(focus.move(Direction::Left)) << "the plain disabled item took the highlight";
    EXPECT_EQ(highlightedName(), "r0c1");
}

TEST_F(MenuFocusTest, OnlyTheHighlightedItemWearsARingJustOutsideItsBoxAboveItsPicture)
{
    mw::Menu* menu = addGrid(1, 2);
    // The ring is looked up by its name among the item's children, so null means that the item has
    // none.
    auto ringOf = [menu](int column) {
        return menu->getChildren()[static_cast<std::size_t>(column)]->getChildByName(mw::FocusRing::kName);
    };
    EXPECT_EQ(ringOf(0), nullptr);
    focus.move(Direction::Right);
    ASSERT_EQ(highlightedName(), "r0c0");
    ASSERT_NE(ringOf(0), nullptr);
    EXPECT_EQ(ringOf(1), nullptr);

    // Half size: the frames stay 4 and 2 world points wide all the same.
    menu->getChildren()[0]->setScale(0.5f);
    // The quads can only be read back from the null device, so the test ends here if the director
    // draws with another.
    auto* device = dynamic_cast<mw::NullRenderDevice*>(&director()->getRenderDevice());
    ASSERT_NE(device, nullptr);
    director()->drawScene();
    const auto& quads = device->getLastFrame();
    ASSERT_EQ(quads.size(), 8u) << "two frames of four bars; plain items draw nothing";
    // Both start far beyond any real coordinate, so the first corner replaces them.
    float left = 1e9f, right = -1e9f;
    for (const auto& drawn : quads) {
        EXPECT_EQ(drawn.quad.texture, nullptr);
        for (const mw::Vec2& corner : drawn.quad.corners) {
            left = std::min(left, corner.x);
            right = std::max(right, corner.x);
        }
    }
    // The item spans 125 .. 155 at half size; the ring adds 1 + 4 + 2 points each side.
    EXPECT_NEAR(left, 125 - 7, 1e-3);
    // A ring that shrank with its item would add 3.5 points a side and end at 121.5 and 158.5
    // instead of 118 and 162.
    EXPECT_NEAR(right, 155 + 7, 1e-3);
    // Quads are listed in drawing order: 0 to 3 are the dark frame and 4 to 7 the bright one,
    // which therefore lies on top.
    EXPECT_EQ(quads[4].quad.color.r, 255) << "the bright frame over the dark one";
    EXPECT_LT(quads[0].quad.color.r, 60);

    focus.move(Direction::Right);
    EXPECT_EQ(ringOf(0), nullptr) << "the ring follows the highlight";
    EXPECT_NE(ringOf(1), nullptr);
    // Clearing takes the ring off without passing it to another item.
    focus.clear();
    EXPECT_EQ(ringOf(1), nullptr);
}

TEST_F(MenuFocusTest, APanelInFrontTakesTheHighlightAndDropsItWhenItCloses)
{
    addGrid(2, 2);
    focus.move(Direction::Up);
    mw::MenuItem* below = focus.highlighted();
    ASSERT_NE(below, nullptr);

    // The panel: a blocker over the whole screen and one button.
    mw::Layer* panel = mw::Layer::create();
    // The order of 5 puts the panel in front of the grid's menu, which was added without one.
    layer->addChild(panel, 5);
    mw::Menu* panelMenu = mw::Menu::create();
    panelMenu->setPosition(0, 0);
    // The blocker has no callback. It must not become a candidate itself, yet it has to keep the
    // four grid items behind it from being candidates.
    mw::MenuItem* blocker = mw::MenuItem::create();
    blocker->setContentSize({480, 800});
    blocker->setPosition(240, 400);
    mw::MenuItem* resume = mw::MenuItem::create([this](mw::Ref*) { activated.push_back("resume"); });
    resume->setContentSize({120, 50});
    resume->setPosition(240, 150);
    panelMenu->addChild(blocker);
    panelMenu->addChild(resume);
    panel->addChild(panelMenu);

    EXPECT_EQ(mw::MenuFocus::candidates(director()->getRunningScene()), (std::vector<mw::MenuItem*>{resume}));
    // No move and no frame comes between adding the panel and this check: asking for the highlight
    // is enough to find that it no longer holds, and to unselect the item.
    EXPECT_EQ(focus.highlighted(), nullptr) << "the item under the panel lost the highlight";
    EXPECT_FALSE(below->isSelected());
    ASSERT_TRUE(focus.move(Direction::Down));
    EXPECT_EQ(focus.highlighted(), resume);
    pressAndRelease();
    EXPECT_EQ(activated, (std::vector<std::string>{"resume"}));

    panel->setVisible(false);
    // Hiding the panel ends the highlight in the same way. It does not go back to the grid item
    // that had it before, though all four of those are candidates again.
    EXPECT_EQ(focus.highlighted(), nullptr);
    EXPECT_FALSE(resume->isSelected());
    EXPECT_EQ(mw::MenuFocus::candidates(director()->getRunningScene()).size(), 4u);
}

TEST_F(MenuFocusTest, ItemsThatCannotBeTouchedNeverTakeTheHighlight)
{
    struct Case {
        std::string what;
        // Makes one change to a fresh item or its menu. It is a plain function pointer, so the
        // lambdas in the table cannot capture anything.
        void (*spoil)(mw::MenuItem*, mw::Menu*);
        bool stillCandidate;
    };
    // The two cases off the screen differ: at x = -20 the 60-point item still reaches in as far as
    // x = 10 but its centre is outside, while the moved menu puts the item at 540, wholly beyond
    // the 400 visible points.
    const std::vector<Case> cases = {
        {"disabled", [](mw::MenuItem* item, mw::Menu*) { item->setEnabled(false); }, false},
        // A locked level tile: shown, walked to, never activated.
        {"disabled but highlightable",
         [](mw::MenuItem* item, mw::Menu*) {
             item->setEnabled(false);
             item->setHighlightableWhileDisabled(true);
         },
         true},
        {"hidden", [](mw::MenuItem* item, mw::Menu*) { item->setVisible(false); }, false},
        {"hidden menu", [](mw::MenuItem*, mw::Menu* menu) { menu->setVisible(false); }, false},
        {"faded out", [](mw::MenuItem*, mw::Menu* menu) { menu->setOpacity(0); }, false},
        {"left of the visible area", [](mw::MenuItem* item, mw::Menu*) { item->setPosition(-20, 400); }, false},
        {"on the next page", [](mw::MenuItem*, mw::Menu* menu) { menu->setPosition(400, 0); }, false},
        {"no size",
         [](mw::MenuItem* item, mw::Menu*) {
             item->setContentSize({0, 0});
         },
         false},
        // A grid that takes its touches itself keeps its menu disabled.
        {"in a disabled menu", [](mw::MenuItem*, mw::Menu* menu) { menu->setEnabled(false); }, true},
    };
    for (const Case& c : cases) {
        // Each case gets a new grid, so a menu hidden or faded by one case cannot affect the next.
        layer->removeAllChildren();
        mw::Menu* menu = addGrid(1, 1);
        auto* item = static_cast<mw::MenuItem*>(menu->getChildren()[0].get());
        c.spoil(item, menu);
        const auto candidates = mw::MenuFocus::candidates(director()->getRunningScene());
        EXPECT_EQ(candidates.size(), c.stillCandidate ? 1u : 0u) << c.what;
        // Nothing is highlighted yet, so the move succeeds exactly when there is an item to take
        // the highlight, and has to agree with the candidates found above.
        EXPECT_EQ(focus.move(Direction::Up), c.stillCandidate) << c.what;
        // Cleared before the next pass removes the item that may be highlighted.
        focus.clear();
    }
}

} // namespace
