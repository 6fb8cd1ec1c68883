// GameScene: the fields it shows in the automation's state dump.
#include "game/GameScene.h"

namespace {

void writeBullet(DumpWriter& out, const char* name, const Bubble* bullet)
{
    if (!bullet) {
        out.nullField(name);
        return;
    }
    out.beginArray(name);
    out.value(bullet->bubbleType);
    out.value(bullet->power);
    out.value(bullet->getTag());
    out.endArray();
}

bool isShown(const mw::Node* layer)
{
    return layer && layer->isVisible();
}

} // namespace

const char* GameScene::dumpSceneName() const
{
    return "GameScene";
}

void GameScene::dumpState(DumpWriter& out) const
{
    out.field("score", score);
    out.field("shownScore", shownScore);
    out.field("bestScore", bestScore);
    out.field("started", started);
    out.field("paused", paused);
    out.field("gameOver", gameOver);
    out.field("colorCount", colorCount);
    out.field("colorShift", colorShift);
    out.field("rowCount", rowCount);
    out.field("comboCount", comboCount);
    out.field("scoreMultiplier", scoreMultiplier);
    out.field("pendingPower", pendingPower);
    out.field("pushBackTime", pushBackTime);
    out.field("aimAngle", aimAngle);
    out.field("aiming", aiming);
    out.field("showGuide", showGuide);
    out.field("bulletReady", bulletReady);
    out.field("inDanger", inDanger);
    out.field("dangerCountdown", dangerCountdown);
    out.field("countdownRunning", countdownRunning);
    out.field("playTime", playTime);
    if (boardNode) {
        out.pointField("boardNode", boardNode->convertToWorldSpace(mw::Vec2::ZERO));
    } else {
        out.nullField("boardNode");
    }
    // The board's kinds and cells are the model's; the powers and the shaking, its sprites'.
    const Board& model = board();
    out.beginArray("boardBubbles");
    for (int i = 0; i < model.count(); ++i) {
        const Board::Cell& cell = model.cell(i);
        const Bubble& sprite = *boardBubbles[static_cast<std::size_t>(i)];
        out.beginArray();
        out.value(BubbleKinds::id(cell.kind));
        out.value(cell.column);
        out.value(cell.row);
        out.value(sprite.power);
        out.value(sprite.shaking);
        out.endArray();
    }
    out.endArray();
    out.beginArray("flyingBubbles");
    for (const mw::RefPtr<Bubble>& b : flyingBubbles) {
        const mw::Vec2 p = b->getParent() ? b->getParent()->convertToWorldSpace(b->getPosition()) : b->getPosition();
        out.beginArray();
        out.value(b->bubbleType);
        out.value(p.x);
        out.value(p.y);
        out.endArray();
    }
    out.endArray();
    writeBullet(out, "currentBullet", currentBullet);
    writeBullet(out, "nextBullet", nextBullet);
    out.beginArray("activeBuffs");
    for (const mw::RefPtr<mw::Node>& buff : activeBuffs) {
        out.value(buff->getTag());
    }
    out.endArray();
    out.field("pauseLayer", isShown(pauseLayer));
    out.field("winLayer", isShown(winLayer));
    out.field("loseLayer", isShown(loseLayer));
}
