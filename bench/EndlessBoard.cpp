/*
 * Brings an endless game to a playable state and then overwrites its board and shots with fixed
 * layouts, so that benchmark frames can be repeated. A game has to be started first, then filled,
 * and only then given a shot, because the shot under the band takes its place from a bubble
 * already on the board. Both fills end by putting the board at its fixed height and measuring it
 * there.
 */
#include "bench/EndlessBoard.h"

#include "bench/BenchWorld.h"
#include "tests/game/GameSceneTestAccess.h"
#include "tests/modes/ModeSceneTestAccess.h"

#include "game/Bubble.h"
#include "modes/ClassicModeScene.h"

#include "mw/Scene.h"

#include <algorithm>

namespace {

// Bounds the wait for play to begin, so a game that never becomes ready gives null instead of an
// endless loop.
constexpr int kStartFrameLimit = 600;
constexpr float kHeldOff = 1e9f;
constexpr float kLowShotX = 200;
constexpr float kLowShotY = 180;
// The direction has length 1 (0.36 + 0.64), like the straight climb of the shot under the band.
constexpr float kLowShotDx = 0.6f;
constexpr float kLowShotDy = 0.8f;

int patternKind(int column, int row)
{
    // Neighbours in a row always differ in kind: row 14 starts 4, 2, 3, 4.
    return 2 + (column + row) % 3;
}

} // namespace

ClassicModeScene* EndlessBoard::startGame(int difficulty)
{
    mw::Scene* root = ClassicModeScene::createScene({.mode = GameMode::Endless, .difficulty = difficulty});
    BenchWorld::show(root);
    ClassicModeScene* game = nullptr;
    for (const mw::RefPtr<mw::Node>& child : root->getChildren()) {
        // The first matching child is kept; the scene holds it, and callers only borrow the
        // pointer.
        game = game != nullptr ? game : dynamic_cast<ClassicModeScene*>(child.get());
    }
    for (int frame = 0;
         game != nullptr && !(game->play().started && game->shooter().bulletReady) && frame < kStartFrameLimit;
         ++frame) {
        BenchWorld::step();
    }
    if (game == nullptr || !game->play().started || !game->shooter().bulletReady) {
        return nullptr;
    }
    ModeSceneTestAccess::progress(*game).shakeTimer = kHeldOff;
    ModeSceneTestAccess::bird(*game).birdTimer = kHeldOff;
    return game;
}

ClassicModeScene* EndlessBoard::startGame(benchmark::State& state, const BenchWorld& world, int difficulty)
{
    if (!world.ok()) {
        state.SkipWithError(world.problem().c_str());
        return nullptr;
    }
    ClassicModeScene* game = startGame(difficulty);
    if (game == nullptr) {
        state.SkipWithError("the endless game did not start");
    }
    return game;
}

void EndlessBoard::clear(ClassicModeScene& scene)
{
    scene.clearBoard();
}

void EndlessBoard::fill(ClassicModeScene& scene, int count)
{
    clear(scene);
    const int placed = std::clamp(count, 0, kFullCount);
    for (int i = 0; i < placed; ++i) {
        // Row 0 is the bottom one. With 11 columns, a count of 50 fills rows 14 to 11 with 44
        // bubbles and puts the last 6 in row 10, columns 0 to 5.
        const int row = kRows - 1 - i / BoardGrid::kColumns;
        const int column = i % BoardGrid::kColumns;
        scene.createBubbleAt(patternKind(column, row), column, row);
    }
    GameSceneTestAccess::grid(scene).rowCount = kRows;
    holdInPlace(scene);
    scene.measureBoard(scene.visibleSize().height);
}

int EndlessBoard::fillWorstCase(ClassicModeScene& scene)
{
    clear(scene);
    for (int row = kRows - 1; row >= 0; --row) {
        for (int column = 0; column < BoardGrid::kColumns; ++column) {
            // The band is 11 bubbles of row 5 plus 5 below it in column 5, 16 in all; the other 10
            // columns of the 5 lower rows make the 50 that drop.
            const bool band = row == kBandRow || (row < kBandRow && column == kBandColumn);
            scene.createBubbleAt(band ? 1 : patternKind(column, row), column, row);
        }
    }
    GameSceneTestAccess::grid(scene).rowCount = kRows;
    holdInPlace(scene);
    scene.measureBoard(scene.visibleSize().height);
    return scene.getBubbleAtGrid(kBandColumn, 0)->bubbleType;
}

void EndlessBoard::holdInPlace(ClassicModeScene& scene)
{
    // The height is kept in the game's progress and in the node, and both are set so that they
    // agree.
    ModeSceneTestAccess::progress(scene).boardY = kBoardY;
    scene.boardNode()->setPositionY(kBoardY);
}

Bubble* EndlessBoard::launchUnderBand(ClassicModeScene& scene, int kind)
{
    const mw::Vec2 target = scene.sceneCentreOf(scene.getBubbleAtGrid(kBandColumn, 0));
    return launch(scene, kind, target.x, target.y - 20, 0, 1);
}

Bubble* EndlessBoard::launchLow(ClassicModeScene& scene, int kind)
{
    return launch(scene, kind, kLowShotX, kLowShotY, kLowShotDx, kLowShotDy);
}

void EndlessBoard::rewindLowShot(ClassicModeScene& scene, Bubble& shot)
{
    // The shot is taken out of flight before it is launched again, so repeated rewinds do not list
    // it twice. The same bubble is reused, which keeps allocation out of the measured loop.
    scene.removeShot(&shot);
    shot.setPosition(kLowShotX, kLowShotY);
    shot.velocity = mw::Vec2(kLowShotDx, kLowShotDy);
    scene.launchShot(&shot);
}

Bubble* EndlessBoard::launch(ClassicModeScene& scene, int kind, float x, float y, float dx, float dy)
{
    Bubble* shot = Bubble::objectWithID(kind, 0, 0);
    shot->setPosition(x, y);
    shot->velocity = mw::Vec2(dx, dy);
    // The shot joins the scene before it is put in flight.
    scene.addChild(shot, 3);
    scene.launchShot(shot);
    return shot;
}
