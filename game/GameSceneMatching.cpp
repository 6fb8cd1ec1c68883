// GameScene: the view of groups, bursts, drops and spreads, the hooks every
// destroyed or dropped bubble passes and the resolution of a landed bubble.
// It calls the board's view (GameSceneGrid) only.
#include "game/GameScene.h"

#include "game/FallAction.h"

#include "mw/Animate.h"
#include "mw/AnimationCache.h"
#include "mw/CallFunc.h"
#include "mw/Sequence.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>

namespace {

constexpr float kSpreadStepSeconds = 0.02f;
constexpr float kBurstScale = 0.6f;
// A dropped bubble hops a little, drifts away from the board's middle and
// falls for a while before it breaks.
constexpr float kFallSeconds = 0.45f;
constexpr float kFallHopSpeed = 140;
constexpr float kFallDriftPerColumn = 14;
constexpr float kGravity = 2400;
constexpr float kMiddleColumn = 5;

// The middle of the bubbles' scene positions.
mw::Vec2 sceneCentre(const GameScene& scene, const GameScene::BubbleList& bubbles)
{
    mw::Vec2 sum = mw::Vec2::ZERO;
    for (const mw::RefPtr<Bubble>& bubble : bubbles) {
        sum += scene.sceneCentreOf(bubble);
    }
    // An empty list gives the zero point instead of a division by zero.
    return bubbles.empty() ? sum : sum / static_cast<float>(bubbles.size());
}

} // namespace

void GameScene::collectAllLinkedBubbles(Bubble* start, bool sameColor, int depth)
{
    // Cleared even when the start isn't on the board, so a caller never acts on an earlier group.
    _grid.linkedBubbles.clear();
    const int index = boardIndexOf(start);
    if (index < 0) {
        return;
    }
    for (int linked : _board.linked(index, sameColor, depth)) {
        // References are stored rather than indices, because removing one bubble shifts the
        // indices of those after it.
        _grid.linkedBubbles.push_back(_grid.boardBubbles[static_cast<std::size_t>(linked)]);
    }
}

void GameScene::collectAllSecuredBubbles()
{
    // Refreshes the model's placement before it is asked which bubbles hang loose.
    board();
    // Marks loose bubbles by index, so the pass below gathers the rest in board order.
    std::vector<bool> loose(_grid.boardBubbles.size(), false);
    for (int index : _board.loose()) {
        loose[static_cast<std::size_t>(index)] = true;
    }
    _grid.securedBubbles.clear();
    for (std::size_t i = 0; i < _grid.boardBubbles.size(); ++i) {
        if (!loose[i]) {
            _grid.securedBubbles.push_back(_grid.boardBubbles[i]);
        }
    }
}

// Subtracts securedBubbles from the board, so collectAllSecuredBubbles() must have run since the
// board last changed. A bubble added after it would be taken for a loose one.
GameScene::BubbleList GameScene::looseBubbles() const
{
    BubbleList loose;
    if (_grid.securedBubbles.size() >= _grid.boardBubbles.size()) {
        return loose;
    }
    std::unordered_set<const Bubble*> secured;
    for (const mw::RefPtr<Bubble>& b : _grid.securedBubbles) {
        secured.insert(b.get());
    }
    std::copy_if(_grid.boardBubbles.begin(), _grid.boardBubbles.end(), std::back_inserter(loose),
                 [&secured](const mw::RefPtr<Bubble>& b) { return !secured.contains(b.get()); });
    return loose;
}

void GameScene::dropDisconectedBubbles()
{
    // The loop walks a separate list that holds its own references, so taking bubbles off the
    // board neither disturbs it nor frees the bubble in hand.
    for (const mw::RefPtr<Bubble>& bubble : looseBubbles()) {
        removeFromBoard(bubble);
        BubbleDropped(bubble, -1);
        bubble->disconnectBubble();
    }
}

void GameScene::destroyLinkedBubbles()
{
    while (!_grid.linkedBubbles.empty()) {
        // takeOffBoard() erases this bubble from linkedBubbles, which both ends the loop and drops
        // the list's reference; the copy keeps the bubble alive for its burst.
        mw::RefPtr<Bubble> bubble = _grid.linkedBubbles.front();
        takeOffBoard(bubble);
        BubbleDestroyed(bubble, -1);
    }
}

void GameScene::spreadColorBubbles()
{
    // With no plain colour left to spread, the spread recolours nothing.
    const bool recolour = Bubble::isPlainColor(_requests.spreadColor());
    float delay = 0;
    while (!_grid.linkedBubbles.empty()) {
        if (recolour) {
            _grid.linkedBubbles.front()->setBubbleColor(_requests.spreadColor(), delay);
        }
        // Staggers the recolouring along the list: the first bubble changes at once, the third
        // after 0.04 seconds. The list is emptied even when nothing is recoloured.
        delay += kSpreadStepSeconds;
        _grid.linkedBubbles.erase(_grid.linkedBubbles.begin());
    }
}

void GameScene::BubbleDropped(Bubble* bubble, int kind)
{
    // A dropped special bubble is handed to the player: the next bullet, if there is one, takes
    // its type.
    if (Bubble::isSpecial(bubble->bubbleType) && _shooter.nextBullet) {
        _shooter.nextBullet->setBubbleColor(bubble->bubbleType);
    }
    // Kind 0 skips the fall, so the bubble is neither animated nor removed here.
    if (kind != 0) {
        fallAndBurst(bubble);
    }
}

// The kind is ignored here: each one gives the same break animation.
void GameScene::BubbleDestroyed(Bubble* bubble, int)
{
    burstWithAnimation(bubble, "Bubble Break");
}

void GameScene::burstWithAnimation(Bubble* bubble, const char* animationName)
{
    bubble->removeAllChildren();
    bubble->setScale(kBurstScale);
    // The bubble must stay in the scene until its animation ends, as removeTrash() is called only
    // then.
    bubble->runAction(mw::Sequence::create(mw::Animate::create(_engine.animationCache->getAnimation(animationName)),
                                           mw::CallFunc::create([this, bubble] { removeTrash(bubble); })));
}

void GameScene::fallAndBurst(Bubble* bubble)
{
    bubble->removeAllChildren();
    // The drift grows with the distance from column 5: column 8 gives 3 * 14 = 42, column 2 gives
    // -42, and column 5 falls straight. The bubble's column must therefore still be the one it had
    // on the board.
    const float drift = (static_cast<float>(bubble->column) - kMiddleColumn) * kFallDriftPerColumn;
    bubble->runAction(mw::Sequence::create(
        FallAction::create(kFallSeconds, {drift, kFallHopSpeed}, kGravity), mw::CallFunc::create([this, bubble] {
            burstWithAnimation(bubble, "Bubble Break");
        })));
}

// Leaves the affected bubbles in linkedBubbles, where the burst or spread served later in the
// frame picks them up. A bubble that isn't on the board yields a default landing and an empty
// list.
Board::Landing GameScene::collectLanding(Bubble* landed)
{
    _grid.linkedBubbles.clear();
    const int index = boardIndexOf(landed);
    if (index < 0) {
        return {};
    }
    Board::Landing landing = _board.landingOf(index);
    for (int affected : landing.affected) {
        _grid.linkedBubbles.push_back(_grid.boardBubbles[static_cast<std::size_t>(affected)]);
    }
    return landing;
}

void GameScene::resolveLandedBubble(Bubble* landed)
{
    if (!landed) {
        return;
    }
    const Board::Landing landing = collectLanding(landed);
    switch (landing.rule) {
    case LandingRule::BurstsGroup:
        // A burst is only requested here; serveBoardRequests() carries it out after this returns.
        if (landing.bursts()) {
            _counters.extendStreak();
            _requests.requestBurst();
            break;
        }
        _counters.breakStreak();
        // A landing that bursts nothing breaks the streak, and a bubble more than half a row below
        // the danger line doesn't stay. With the line at 200 and rows 60 high, that means a centre
        // below 170.
        if (sceneCentreOf(landed).y < kDangerLineY - BoardGrid::kRowHeight / 2) {
            mw::RefPtr<Bubble> keep = landed;
            takeOffBoard(landed);
            BubbleDestroyed(landed, -1);
        }
        break;
    case LandingRule::Recolours:
        playSound("Spread");
        // The spread takes the colour of the loaded bullet if that is a plain one, otherwise a
        // random colour from the board.
        _requests.requestSpread(_shooter.currentBullet && Bubble::isPlainColor(_shooter.currentBullet->bubbleType)
                                    ? _shooter.currentBullet->bubbleType
                                    : getRandomColor());
        break;
    case LandingRule::Destroys:
        playSound("Bomb");
        _requests.requestBurst();
        break;
    case LandingRule::Nothing:
        break;
    }
}

void GameScene::serveBoardRequests()
{
    if (_requests.needBurst()) {
        playSound("Break");
        // Taken before the bubbles are destroyed, because that empties the list it is measured
        // from.
        const mw::Vec2 burstCentre = sceneCentre(*this, _grid.linkedBubbles);
        // The feedback gets the gain, not the total: from 500 to 560 it is told 60.
        const int scoreBefore = _counters.score();
        destroyLinkedBubbles();
        _feedback.burst(_counters.score() - scoreBefore, _counters.comboCount(), burstCentre);
        _requests.burstServed();
    }
    // Checked after the burst, so bubbles that the burst cut loose fall in the same frame when a
    // check is pending.
    if (_requests.needDropCheck()) {
        playSound("Break");
        // Must come before both uses of looseBubbles() below, which compare the board with this
        // list.
        collectAllSecuredBubbles();
        const mw::Vec2 dropCentre = sceneCentre(*this, looseBubbles());
        const int scoreBefore = _counters.score();
        dropDisconectedBubbles();
        _feedback.drop(_counters.score() - scoreBefore, dropCentre);
        _requests.dropCheckServed();
    }
    if (_requests.needSpread()) {
        spreadColorBubbles();
        _requests.spreadServed();
    }
}

