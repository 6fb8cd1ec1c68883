// GameScene: the frame loop, the board's scroll, the danger countdown and new
// rows; it drives the parts of the scene and reloads the launcher after a shot settled.
#include "game/GameScene.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr float kPushBackStep = 4;
constexpr float kFastDescentStep = 1.5f;
constexpr float kSlowDescentStep = 0.1f;
// Applied once a frame, not scaled by the frame time.
constexpr float kShownTimeStep = 0.5f;

} // namespace

void GameScene::update(float dt)
{
    // Aiming is stepped on every frame, even while paused or after the game is over; the board,
    // the play time and the HUD wait for a running game.
    stepKeyAim(dt);
    updateShootArrow();
    if (_play.started && !_play.gameOver && !_play.paused) {
        _play.playTime += dt;
        updateBoard(dt);
        updateHUD();
    }
}

void GameScene::updateHUD()
{
    _play.shownTime += _play.shownTime <= _play.playTime ? kShownTimeStep : -kShownTimeStep;
    // The cast drops the fraction, so a gap under 1 counts as none and snaps. With playTime at 10
    // and shownTime at 8, the frames show 8.5, 9 and then 10. Without the snap the value would
    // swing around the target by half steps.
    if (static_cast<int>(_play.shownTime - _play.playTime) == 0) {
        _play.shownTime = _play.playTime;
    }
}

void GameScene::updateBoard(float dt)
{
    // The order matters: the multiplier is set before anything can burst, the board is measured
    // before contact uses its lowest bubble, and the landing files its requests before they are
    // served. The scroll comes after that, and the new row last, as it depends on the scrolled
    // position.
    updateScoreMultiplier();
    measureBoard(_stage.visibleSize.height);
    Bubble* landed = updateFlyingBubble(dt);
    resolveLandedBubble(landed);
    serveBoardRequests();
    reloadAfterSettling(landed);
    MoveBubbleBoard(dt);
    if (needNewRow()) {
        createBubblesRow();
    }
}

void GameScene::updateScoreMultiplier()
{
    int multiplier = 1;
    for (const mw::RefPtr<mw::Node>& buff : _play.activeBuffs) {
        const int tag = buff->getTag();
        // Tags 2 to 4 are themselves the factors and multiply together, so buffs tagged 2 and 3
        // give 6. Other tags leave the multiplier alone.
        if (tag >= 2 && tag <= 4) {
            multiplier *= tag;
        }
    }
    _counters.setScoreMultiplier(multiplier);
}

void GameScene::measureBoard(float startLowest)
{
    _danger.inDanger = false;
    // An empty board keeps startLowest as its lowest point and is never in danger.
    _danger.lowestBubbleY = startLowest;
    for (const mw::RefPtr<Bubble>& bubble : _grid.boardBubbles) {
        const float y = sceneCentreOf(bubble).y;
        if (y < _danger.lowestBubbleY) {
            _danger.lowestBubbleY = y;
        }
        if (y < kDangerLineY) {
            _danger.inDanger = true;
        }
    }
}

void GameScene::setBoardMeasure(float lowestBubbleY, bool inDanger)
{
    _danger.lowestBubbleY = lowestBubbleY;
    _danger.inDanger = inDanger;
}

void GameScene::resetDangerCountdown()
{
    _danger.countdownRunning = false;
    _danger.dangerCountdown = kDangerSeconds;
}

bool GameScene::easeShownScore()
{
    const long long gap = std::llabs(static_cast<long long>(_scoreboard.shownScore) - _counters.score());
    // Integer division: a gap of 95 moves by 9, and one below 10 wouldn't move at all. Hence the
    // snap at 10 or less: from 189 towards 200 the step is 1, the gap becomes 10 and the score
    // jumps to 200.
    const long long step = gap * 10 / 100;
    _scoreboard.shownScore += static_cast<int>(_scoreboard.shownScore > _counters.score() ? -step : step);
    if (std::llabs(static_cast<long long>(_scoreboard.shownScore) - _counters.score()) > 10) {
        return false;
    }
    _scoreboard.shownScore = _counters.score();
    return true;
}

void GameScene::MoveBubbleBoard(float dt)
{
    auto resetCountdown = [this] {
        if (_danger.countdownRunning) {
            _danger.countdownRunning = false;
            _danger.dangerCountdown = kDangerSeconds;
        }
    };
    // Pushing back wins over danger, and danger over the descent. In danger the board stands still
    // while the countdown runs; either other branch stops it and restores its full time.
    if (_play.pushBackTime > 0) {
        _stage.boardNode->setPositionY(_stage.boardNode->getPositionY() + kPushBackStep);
        _play.pushBackTime -= dt;
        resetCountdown();
    } else if (_danger.inDanger) {
        _danger.dangerCountdown -= dt;
        _danger.countdownRunning = true;
    } else {
        // The descent is fast until the lowest bubble comes below two thirds of the height: at a
        // height of 900, a lowest bubble at 650 moves 1.5 a frame, one at 550 only 0.1.
        const float step =
            _danger.lowestBubbleY < 2 * _stage.visibleSize.height / 3 ? kSlowDescentStep : kFastDescentStep;
        _stage.boardNode->setPositionY(_stage.boardNode->getPositionY() - step);
        resetCountdown();
    }
}

bool GameScene::needNewRow() const
{
    // Keeps the board's top two rows above the visible height, so new rows appear out of sight.
    // One row at most is added per frame.
    return _stage.boardNode->getPositionY() + static_cast<float>(_grid.rowCount) * BoardGrid::kRowHeight <
           _stage.visibleSize.height + 2 * BoardGrid::kRowHeight;
}

void GameScene::reloadAfterSettling(Bubble* settled)
{
    // Reloads only after a shot settled and when no bullet is loaded; an emptied board gets no new
    // bullet from here.
    if (settled && !_shooter.currentBullet && !_grid.boardBubbles.empty()) {
        loadBubbleBullet(launcherPosition());
    }
}
