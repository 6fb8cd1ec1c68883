// The result panels of every mode side by side: the player finds the same
// buttons in the same order on each of them.

#include "puzzle/PuzzleModeScene.h"
#include "tests/modes/ModeSceneFixture.h"

#include "mw/Menu.h"
#include "mw/MenuItemImage.h"
#include "mw/MenuItemSprite.h"
#include "mw/SpriteFrameCache.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using modetest::ModeSceneFixture;

// The buttons a result panel may have, in the order they stand on every panel.
const std::vector<std::string> kButtonOrder = {"btn_back.png", "btn_restart.png", "btn_home.png", "btn_next.png"};

// Reads a panel's buttons back as frame names, so that a test can compare what stands on the panel
// with a plain list.
class ResultPanelsTest : public ModeSceneFixture {
protected:
    // Gives null when no direct child of the scene is a Mode, so the caller has to check before
    // using the result.
    template <class Mode>
    static Mode* layerOf(mw::Scene* scene)
    {
        for (const mw::RefPtr<mw::Node>& child : scene->getChildren()) {
            if (auto* mode = dynamic_cast<Mode*>(child.get())) {
                return mode;
            }
        }
        return nullptr;
    }

    // The frames of the panel's buttons from left to right.
    static std::vector<std::string> buttonsOf(const mw::Node& panel)
    {
        std::vector<const mw::MenuItemSprite*> buttons;
        for (const mw::RefPtr<mw::Node>& child : panel.getChildren()) {
            // Buttons are looked for one level down, inside the panel's menus; children of other
            // types are passed over.
            if (dynamic_cast<const mw::Menu*>(child.get()) == nullptr) {
                continue;
            }
            for (const mw::RefPtr<mw::Node>& item : child->getChildren()) {
                // The blocker behind the panel is a picture item, not a button.
                const auto* button = dynamic_cast<const mw::MenuItemSprite*>(item.get());
                // A MenuItemImage passes the cast to MenuItemSprite as well, so a second cast is
                // needed to rule it out.
                if (button && dynamic_cast<const mw::MenuItemImage*>(button) == nullptr) {
                    buttons.push_back(button);
                }
            }
        }
        // The children's order need not match the layout, so the x position decides; buttons at an
        // equal x come out in no fixed order.
        std::sort(buttons.begin(), buttons.end(), [](const mw::MenuItemSprite* a, const mw::MenuItemSprite* b) {
            return a->getPositionX() < b->getPositionX();
        });
        std::vector<std::string> frames;
        for (const mw::MenuItemSprite* button : buttons) {
            const auto* picture = dynamic_cast<const mw::Sprite*>(button->getNormalImage());
            // A button whose picture matches no listed frame stays in the result under this text,
            // so the comparison fails instead of the button silently dropping out.
            std::string shown = "<unknown>";
            // The list serves here only as the set of names to try; its order has no effect on the
            // result.
            for (const std::string& frame : kButtonOrder) {
                if (picture &&
                    picture->getSpriteFrame() == mw::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame)) {
                    shown = frame;
                }
            }
            frames.push_back(shown);
        }
        return frames;
    }
};

TEST_F(ResultPanelsTest, EveryPanelPutsReplayBeforeHomeAndHomeBeforeNext)
{
    // The scenes are held until the test ends, because the layers and panel nodes used below are
    // raw pointers into them.
    const mw::RefPtr<mw::Scene> endless = ClassicModeScene::createScene({.mode = GameMode::Endless, .difficulty = 0});
    const mw::RefPtr<mw::Scene> timer = TimerModeScene::createScene({.mode = GameMode::Timer, .difficulty = 0});
    const mw::RefPtr<mw::Scene> puzzle = PuzzleModeScene::createScene({.mode = GameMode::Puzzle, .level = 0});
    const GameScene* endlessGame = layerOf<ClassicModeScene>(endless.get());
    const GameScene* timerGame = layerOf<TimerModeScene>(timer.get());
    const GameScene* puzzleGame = layerOf<PuzzleModeScene>(puzzle.get());
    ASSERT_TRUE(endlessGame && timerGame && puzzleGame);
    struct Case {
        const char* panel;
        const mw::Node* node;
        std::vector<std::string> buttons;
    };
    // Expected frames from left to right. Each list follows back, restart, home, next and leaves
    // out what its panel lacks: a completed puzzle level has no restart, which gives back, home,
    // next.
    const Case cases[] = {
        {"endless level completed", endlessGame->hud().winLayer.get(), {"btn_home.png", "btn_next.png"}},
        {"endless game over", endlessGame->hud().loseLayer.get(), {"btn_restart.png", "btn_home.png"}},
        {"timer result", timerGame->hud().winLayer.get(), {"btn_restart.png", "btn_home.png"}},
        {"puzzle level completed", puzzleGame->hud().winLayer.get(), {"btn_back.png", "btn_home.png", "btn_next.png"}},
        {"puzzle game over", puzzleGame->hud().loseLayer.get(), {"btn_back.png", "btn_restart.png", "btn_home.png"}},
    };
    for (const Case& c : cases) {
        // A missing panel ends the test, since the next line dereferences the node; wrong buttons
        // only record a failure, and the remaining panels are still compared.
        ASSERT_NE(c.node, nullptr) << c.panel;
        EXPECT_EQ(buttonsOf(*c.node), c.buttons) << c.panel;
    }
}

} // namespace
