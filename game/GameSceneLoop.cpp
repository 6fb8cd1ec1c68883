// GameScene: the frame loop, the board's scroll, the danger countdown and new
// rows; it drives the parts of the scene and reloads the launcher after a shot settled.
#include "game/GameScene.h"

#include <cmath>

namespace {

constexpr float kPushBackStep = 4;
constexpr float kFastDescentStep = 1.5f;
constexpr float kSlowDescentStep = 0.1f;
constexpr float kShownTimeStep = 0.5f;

} // namespace

void GameScene::update(float dt)
{
    stepKeyAim(dt);
    updateShootArrow();
    if (started && !gameOver && !paused) {
        playTime += dt;
        updateBoard(dt);
        updateHUD();
    }
}

void GameScene::updateHUD()
{
    shownTime += shownTime <= playTime ? kShownTimeStep : -kShownTimeStep;
    if (static_cast<int>(shownTime - playTime) == 0) {
        shownTime = playTime;
    }
}

void GameScene::updateBoard(float dt)
{
    updateScoreMultiplier();
    measureBoard(visibleSize.height);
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
    scoreMultiplier = 1;
    for (const mw::RefPtr<mw::Node>& buff : activeBuffs) {
        const int tag = buff->getTag();
        if (tag >= 2 && tag <= 4) {
            scoreMultiplier *= tag;
        }
    }
}

void GameScene::measureBoard(float startLowest)
{
    inDanger = false;
    lowestBubbleY = startLowest;
    for (const mw::RefPtr<Bubble>& bubble : boardBubbles) {
        const float y = sceneCentreOf(bubble).y;
        if (y < lowestBubbleY) {
            lowestBubbleY = y;
        }
        if (y < kDangerLineY) {
            inDanger = true;
        }
    }
}

void GameScene::MoveBubbleBoard(float dt)
{
    auto resetCountdown = [this] {
        if (countdownRunning) {
            countdownRunning = false;
            dangerCountdown = kDangerSeconds;
        }
    };
    if (pushBackTime > 0) {
        boardNode->setPositionY(boardNode->getPositionY() + kPushBackStep);
        pushBackTime -= dt;
        resetCountdown();
    } else if (inDanger) {
        dangerCountdown -= dt;
        countdownRunning = true;
    } else {
        const float step = lowestBubbleY < 2 * visibleSize.height / 3 ? kSlowDescentStep : kFastDescentStep;
        boardNode->setPositionY(boardNode->getPositionY() - step);
        resetCountdown();
    }
}

bool GameScene::needNewRow() const
{
    return boardNode->getPositionY() + static_cast<float>(rowCount) * BoardGrid::kRowHeight <
           visibleSize.height + 2 * BoardGrid::kRowHeight;
}

void GameScene::reloadAfterSettling(Bubble* settled)
{
    if (settled && !currentBullet && !boardBubbles.empty()) {
        loadBubbleBullet(launcherPosition());
    }
}
