#pragma once

#include "mw/testing/TemporaryFolder.h"

#include "shell/GlobalConfig.h"
#include "shell/Services.h"
#include "shell/SettingsKeys.h"
#include "modes/ClassicModeScene.h"
#include "modes/TimerModeScene.h"
#include "tests/game/GameSceneHarness.h"
#include "tests/modes/ModeSceneTestAccess.h"

#include "mw/Engine.h"
#include "mw/services/SettingsStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace modetest {

using gametest::kFrame;

// Runs a mode scene headlessly with the real sprite sheets, a silent audio
// engine and a settings store of its own in a fresh folder; the scene enters
// at once (no transition), as the automation starts it.
class ModeSceneFixture : public gametest::GameSceneHarness {
protected:
    void SetUp() override
    {
        GameSceneHarness::SetUp();
        dataDir = folder.path();
        Services::setSettings(std::make_unique<mw::SettingsStore>(dataDir));
    }

    void TearDown() override { GameSceneHarness::TearDown(); }

    // Enters the scene and runs its first frame; the start sequence is under way.
    template <class Mode>
    Mode* enter(mw::Scene* root)
    {
        mw::Director::getInstance()->runWithScene(root);
        step();
        Mode* mode = nullptr;
        for (const mw::RefPtr<mw::Node>& child : root->getChildren()) {
            mode = mode ? mode : dynamic_cast<Mode*>(child.get());
        }
        return mode;
    }

    // An endless game whose first bullet is loaded and whose play has begun.
    ClassicModeScene* startClassic(int difficulty, bool newGame = true)
    {
        ClassicModeScene* mode = enter<ClassicModeScene>(ClassicModeScene::createScene(
            {.mode = GameMode::Endless, .difficulty = difficulty, .continued = !newGame}));
        EXPECT_TRUE(stepUntil([mode] { return mode->play().started; }, 400));
        // No gift starts shaking unless a test asks for it.
        ModeSceneTestAccess::progress(*mode).shakeTimer = 1e6f;
        takeSounds();
        return mode;
    }

    TimerModeScene* startTimer(int difficulty)
    {
        TimerModeScene* mode =
            enter<TimerModeScene>(TimerModeScene::createScene({.mode = GameMode::Timer, .difficulty = difficulty}));
        EXPECT_TRUE(stepUntil([mode] { return mode->play().started; }, 400));
        // The first frame of play adds the row that the board at y 400 lacks.
        step();
        takeSounds();
        return mode;
    }

    // Gives the three bottom-row cells around `column` the kind and their
    // neighbours another one, so a shot of `kind` under the column bursts
    // exactly the three and the shot.
    static void prepareGroup(GameScene& game, int column, int kind, int otherKind)
    {
        for (const mw::RefPtr<Bubble>& bubble : game.boardBubbles()) {
            const bool nearby = bubble->row <= 1 && std::abs(bubble->column - column) <= 2;
            if (nearby) {
                const bool inGroup = bubble->row == 0 && std::abs(bubble->column - column) <= 1;
                bubble->setBubbleColor(inGroup ? kind : otherKind);
            }
        }
    }

    // A shot of `kind` 20 points under the bottom-row cell of `column`,
    // climbing straight up: it meets the board in the next frame.
    static Bubble* launchUnder(GameScene& game, int column, int kind)
    {
        const Bubble* target = game.getBubbleAtGrid(column, 0);
        const mw::Vec2 start = game.sceneCentreOf(target) - mw::Vec2(0, 20);
        return launchAt(game, start, kind, {0, 1});
    }

    static Bubble* launchAt(GameScene& game, const mw::Vec2& position, int kind, const mw::Vec2& direction)
    {
        Bubble* shot = Bubble::objectWithID(kind, 0, 0);
        shot->setPosition(position);
        shot->velocity = direction;
        game.addChild(shot, 3);
        game.launchShot(shot);
        return shot;
    }

    static void clearBoard(GameScene& game) { game.clearBoard(); }

    static int countChildrenNamed(const mw::Node& node, const std::string& name)
    {
        const auto& children = node.getChildren();
        return static_cast<int>(std::count_if(children.begin(), children.end(),
                                              [&name](const mw::RefPtr<mw::Node>& c) { return c->getName() == name; }));
    }

    static std::string labelText(const mw::Node& panel, const std::string& name)
    {
        const auto* label = dynamic_cast<const mw::Label*>(panel.getChildByName(name));
        return label ? label->getString() : std::string("<missing>");
    }

    static bool played(const std::vector<std::string>& sounds, const std::string& name)
    {
        return std::find(sounds.begin(), sounds.end(), name) != sounds.end();
    }

    static mw::SettingsStore& settings() { return Services::settings(); }
    static int read(const IntSetting& s) { return settings().getIntegerForKey(s.key, s.defaultValue); }
    static bool read(const BoolSetting& s) { return settings().getBoolForKey(s.key, s.defaultValue); }

    mw::testing::TemporaryFolder folder{"mw-modes"};
    std::string dataDir;
};

} // namespace modetest
