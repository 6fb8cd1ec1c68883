#pragma once

#include "app/SceneNavigation.h"
#include "promo/AdPolicy.h"
#include "shell/GameSession.h"
#include "shell/Services.h"
#include "game/GameScene.h"
#include "tests/game/GameSceneTestAccess.h"

#include "mw/Engine.h"
#include "mw/services/SilentAudioEngine.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace gametest {

constexpr float kFrame = 1.0f / 60;

// Full rows of a colour no test shoots, hanging above the rows a test draws, so
// the top row anchors the board and no new row is needed.
inline std::vector<std::string> withCeiling(int ceilingRows, std::vector<std::string> rows)
{
    std::vector<std::string> all(static_cast<std::size_t>(ceilingRows), "99999999999");
    all.insert(all.end(), rows.begin(), rows.end());
    return all;
}

// A base game scene set up the way a mode sets it up: the colour count, the
// four start-up steps of the assembly, a touch listener while it is on screen
// and its per-frame update. `boardFrozen` keeps the board from scrolling, so a
// test can place bubbles at known scene positions.
class HarnessScene : public GameScene {
public:
    static HarnessScene* createWithColors(int colors)
    {
        return mw::makeObjectWith<HarnessScene>([colors](HarnessScene& self) { return self.initWithColors(colors); });
    }

    bool initWithColors(int colors)
    {
        if (!GameScene::init()) {
            return false;
        }
        setColorCount(colors);
        initGameVariables();
        initAnimationsAndEffects();
        initDefaultComponents();
        initBoard();
        return true;
    }

    void onEnter() override
    {
        GameScene::onEnter();
        setTouchEnabled(true);
    }
    void onEnterTransitionDidFinish() override
    {
        GameScene::onEnterTransitionDidFinish();
        scheduleUpdate();
    }
    void onExit() override
    {
        setTouchEnabled(false);
        GameScene::onExit();
    }
    void MoveBubbleBoard(float dt) override
    {
        if (!boardFrozen) {
            GameScene::MoveBubbleBoard(dt);
        }
    }

    bool needNewRow() const override { return !noNewRows && GameScene::needNewRow(); }

    // Every bubble that passed through the two hooks: its kind, cell and the
    // kind of destruction, in order.
    struct HookCall {
        int bubbleType, column, row, kind;
        bool operator==(const HookCall&) const = default;
    };
    void BubbleDropped(Bubble* bubble, int kind) override
    {
        dropped.push_back({bubble->bubbleType, bubble->column, bubble->row, kind});
        addScore(pointsPerBubble);
        GameScene::BubbleDropped(bubble, kind);
    }
    void BubbleDestroyed(Bubble* bubble, int kind) override
    {
        destroyed.push_back({bubble->bubbleType, bubble->column, bubble->row, kind});
        addScore(pointsPerBubble);
        GameScene::BubbleDestroyed(bubble, kind);
    }

    bool boardFrozen = false;
    bool noNewRows = false;
    // What each bubble through the hooks scores, as a mode would give.
    int pointsPerBubble = 0;
    std::vector<HookCall> dropped;
    std::vector<HookCall> destroyed;
};

inline std::ostream& operator<<(std::ostream& out, const HarnessScene::HookCall& c)
{
    return out << "{" << c.bubbleType << ", " << c.column << ", " << c.row << ", " << c.kind << "}";
}

// Runs a HarnessScene headlessly with the real sprite sheets of the build's
// asset tree and a silent audio engine that remembers the sounds asked of it.
class GameSceneHarness : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* assets = std::getenv("MW_ASSET_DIR");
        ASSERT_NE(assets, nullptr) << "MW_ASSET_DIR is not set";
        GameSession::Setup setup;
        setup.assetSearchPaths = {assets};
        setup.events = std::make_unique<AdPolicy>();
        setup.navigation = std::make_unique<SceneNavigation>();
        session.emplace(std::move(setup));
        restartEngine();
    }

    void TearDown() override { session.reset(); }

    // Drops every scene and starts the engine afresh: the sprite sheets
    // loaded, a new silent audio engine, the generator seeded; the settings
    // store stays.
    void restartEngine()
    {
        mw::Director::getInstance()->reset();
        for (const char* sheet : {"Graphics/buttons.plist", "Graphics/bubble-sd.plist", "Graphics/effects.plist",
                                  "Graphics/gameobjects.plist"}) {
            ASSERT_TRUE(mw::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet)) << sheet;
        }
        auto audioEngine = std::make_unique<mw::SilentAudioEngine>();
        audio = audioEngine.get();
        Services::setAudio(std::move(audioEngine));
        srand48(20240611);
    }

    // Shows a fresh scene (not yet started) and runs its first frame.
    HarnessScene* showScene(int colors = 4)
    {
        mw::Scene* root = mw::Scene::create();
        scene = HarnessScene::createWithColors(colors);
        root->addChild(scene);
        mw::Director::getInstance()->runWithScene(root);
        step();
        return scene;
    }

    // Shows a scene, loads the first bullet as a mode does and starts play once
    // the bullet is ready.
    HarnessScene* startGame(int colors = 4)
    {
        showScene(colors);
        scene->loadBubbleBullet(scene->launcherPosition());
        GameSceneTestAccess::play(*scene).started = true;
        stepUntil([this] { return scene->shooter().bulletReady; });
        takeSounds();
        return scene;
    }

    static void step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            mw::Director::getInstance()->mainLoop(kFrame);
        }
    }

    // Steps until the condition holds (at most `limit` frames); false if it never does.
    template <class Condition>
    static bool stepUntil(Condition condition, int limit = 600)
    {
        for (int i = 0; i < limit; ++i) {
            if (condition()) {
                return true;
            }
            step();
        }
        return condition();
    }

    static void touchDown(float x, float y) { mw::Director::getInstance()->dispatchTouchBegan(x, y); }
    static void touchMove(float x, float y) { mw::Director::getInstance()->dispatchTouchMoved(x, y); }
    static void touchUp(float x, float y) { mw::Director::getInstance()->dispatchTouchEnded(x, y); }
    // A touch at (x, y) held for a frame, then released, and the release delivered.
    static void tap(float x, float y)
    {
        touchDown(x, y);
        step();
        touchUp(x, y);
        step();
    }
    static void keyPress(mw::KeyCode code) { mw::Director::getInstance()->dispatchKeyPressed(code); }
    static void keyRelease(mw::KeyCode code) { mw::Director::getInstance()->dispatchKeyReleased(code); }

    // The names of the sounds played since the last call ("Break", not its path).
    std::vector<std::string> takeSounds()
    {
        std::vector<std::string> names;
        for (const std::string& path : audio->takePlayedEffects()) {
            names.push_back(std::filesystem::path(path).stem().string());
        }
        return names;
    }

    // Replaces the board by a drawn one: `rows` from the top row down to row 0,
    // one character a column: '.' empty, '0' blank, '1'..'9' plain colours,
    // 'S' spread, 'F' fireball, 'A' arrow, 'T' thunder, 'X' bomb. Kinds are
    // placed as drawn (no palette rotation); `rowCount` becomes the number of
    // rows, so the top drawn row anchors the board. The board node stands at
    // scene y `boardY` and is frozen; the lowest bubble y is measured.
    void drawBoard(const std::vector<std::string>& rows, float boardY)
    {
        clearBoard();
        scene->boardFrozen = true;
        scene->boardNode()->setPositionY(boardY);
        const int rowTotal = static_cast<int>(rows.size());
        for (int i = 0; i < rowTotal; ++i) {
            const int row = rowTotal - 1 - i;
            for (int column = 0; column < static_cast<int>(rows[i].size()); ++column) {
                const int type = kindOf(rows[i][column]);
                if (type >= 0) place(type, column, row);
            }
        }
        GameSceneTestAccess::grid(*scene).rowCount = rowTotal;
        scene->measureBoard(scene->visibleSize().height);
    }

    // A board bubble of exactly this kind (the palette rotation is bypassed).
    Bubble* place(int type, int column, int row)
    {
        const int shift = scene->grid().colorShift;
        GameSceneTestAccess::grid(*scene).colorShift = 8; // (8 + k) mod 9 + 1 == k: the identity palette
        Bubble* bubble = scene->createBubbleAt(type, column, row);
        GameSceneTestAccess::grid(*scene).colorShift = shift;
        return bubble;
    }

    void clearBoard() { scene->clearBoard(); }

    // Puts fresh bullets of these kinds in the launcher and the reserve (-1: none),
    // ready to shoot.
    void setBullets(int current, int next)
    {
        for (Bubble* old : {scene->shooter().currentBullet.get(), scene->shooter().nextBullet.get()}) {
            if (old) old->removeFromParent();
        }
        GameSceneTestAccess::shooter(*scene).currentBullet = makeBullet(current, scene->launcherPosition());
        GameSceneTestAccess::shooter(*scene).nextBullet = makeBullet(next, scene->reservePosition());
        if (scene->shooter().currentBullet && current == Bubble::kArrow)
            scene->shooter().currentBullet->setTag(GameScene::kArrowExtraShots);
        GameSceneTestAccess::shooter(*scene).bulletReady = true;
    }

    // Aims at the touch point and releases there, as a player does (the release
    // is delivered by the next frame).
    void shootAt(float x, float y)
    {
        touchDown(x, y);
        step();
        touchUp(x, y);
    }

    // Steps until no shot flies (or a limit).
    bool stepUntilSettled()
    {
        return stepUntil([this] { return scene->flyingBubbles().empty(); });
    }

    // The kinds on the board by cell, for comparing boards.
    std::vector<std::array<int, 3>> boardCells() const
    {
        std::vector<std::array<int, 3>> cells;
        for (const mw::RefPtr<Bubble>& b : scene->boardBubbles()) cells.push_back({b->bubbleType, b->column, b->row});
        return cells;
    }

    std::optional<GameSession> session;
    mw::SilentAudioEngine* audio = nullptr;
    HarnessScene* scene = nullptr;

private:
    static int kindOf(char c)
    {
        switch (c) {
        case 'S':
            return Bubble::kSpread;
        case 'F':
            return Bubble::kFireball;
        case 'A':
            return Bubble::kArrow;
        case 'T':
            return Bubble::kThunder;
        case 'X':
            return Bubble::kBomb;
        default:
            return c >= '0' && c <= '9' ? c - '0' : -1;
        }
    }

    Bubble* makeBullet(int type, const mw::Vec2& position)
    {
        if (type < 0) return nullptr;
        Bubble* bullet = Bubble::objectWithID(type, 0, 0);
        bullet->setPosition(position);
        scene->addChild(bullet, 7);
        return bullet;
    }
};

} // namespace gametest
