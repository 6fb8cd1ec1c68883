// GameScene: the fields it shows in the automation's state dump.
#include "game/GameScene.h"

namespace {

// The field appears in the dump under its name in both cases: an absent bullet is a null, a
// present one an array of bubbleType, power and tag, in that order. A reader of the dump tells the
// three apart by position alone, so their order must hold.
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

// A layer that doesn't exist counts as hidden, so the dump holds a plain true or false and never a
// null for it.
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
    out.field("score", counters().score());
    out.field("shownScore", scoreboard().shownScore);
    out.field("bestScore", scoreboard().bestScore);
    out.field("started", play().started);
    out.field("paused", play().paused);
    out.field("gameOver", play().gameOver);
    out.field("colorCount", grid().colorCount);
    out.field("colorShift", grid().colorShift);
    out.field("rowCount", grid().rowCount);
    out.field("comboCount", counters().comboCount());
    out.field("scoreMultiplier", counters().scoreMultiplier());
    out.field("pendingPower", shooter().pendingPower);
    out.field("pushBackTime", play().pushBackTime);
    out.field("aimAngle", shooter().aimAngle);
    out.field("aiming", shooter().aiming);
    out.field("showGuide", shooter().showGuide);
    out.field("bulletReady", shooter().bulletReady);
    out.field("inDanger", danger().inDanger);
    out.field("dangerCountdown", danger().dangerCountdown);
    out.field("countdownRunning", danger().countdownRunning);
    out.field("playTime", play().playTime);
    // The node's own origin in world space follows the board as it scrolls. Without a board node
    // the field is written as null.
    if (stage().boardNode) {
        out.pointField("boardNode", stage().boardNode->convertToWorldSpace(mw::Vec2::ZERO));
    } else {
        out.nullField("boardNode");
    }
    // The board's kinds and cells are the model's; the powers and the shaking, its sprites'.
    const Board& model = board();
    // Fetching the model through board() has just refreshed its placement from the scene.
    out.beginArray("boardBubbles");
    for (int i = 0; i < model.count(); ++i) {
        const Board::Cell& cell = model.cell(i);
        // Cell i and sprite i describe the same bubble, because the model and boardBubbles are
        // kept in the same order. A change to one list without the other would pair a cell with
        // the wrong sprite here, or index past the end.
        const Bubble& sprite = *grid().boardBubbles[static_cast<std::size_t>(i)];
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
    for (const mw::RefPtr<Bubble>& b : grid().flyingBubbles) {
        // A node's position is relative to its parent, so it is converted to world space, the
        // space boardNode is given in. A shot with no parent has nothing to convert through and
        // gives its raw position.
        const mw::Vec2 p = b->getParent() ? b->getParent()->convertToWorldSpace(b->getPosition()) : b->getPosition();
        out.beginArray();
        out.value(b->bubbleType);
        out.value(p.x);
        out.value(p.y);
        out.endArray();
    }
    out.endArray();
    writeBullet(out, "currentBullet", shooter().currentBullet);
    writeBullet(out, "nextBullet", shooter().nextBullet);
    out.beginArray("activeBuffs");
    // Buffs are told apart by their tags alone, in list order; with none active the array is
    // empty.
    for (const mw::RefPtr<mw::Node>& buff : play().activeBuffs) {
        out.value(buff->getTag());
    }
    out.endArray();
    out.field("pauseLayer", isShown(hud().pauseLayer));
    out.field("winLayer", isShown(hud().winLayer));
    out.field("loseLayer", isShown(hud().loseLayer));
}
