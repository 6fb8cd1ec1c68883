// GameScene: groups, secured bubbles, bursts, drops and spreads.
#include "game/GameScene.h"

#include "mw/Animate.h"
#include "mw/AnimationCache.h"
#include "mw/CallFunc.h"
#include "mw/Sequence.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <unordered_set>

namespace {

constexpr int kMinimumGroup = 3;
// The depth counts the landed bubble itself, so 4 reaches at most three links away from it, and
// the bomb's 5 at most four.
constexpr int kSpreadDepth = 4;
constexpr int kBombDepth = 5;
constexpr float kSpreadStepSeconds = 0.02f;
constexpr float kBurstScale = 0.6f;

bool contains(const GameScene::BubbleList& list, const Bubble* bubble)
{
    return std::any_of(list.begin(), list.end(), [bubble](const mw::RefPtr<Bubble>& b) { return b.get() == bubble; });
}

void removeListed(GameScene::BubbleList& list, const Bubble* bubble)
{
    std::erase_if(list, [bubble](const mw::RefPtr<Bubble>& b) { return b.get() == bubble; });
}

// The six links of a bubble in direction order.
std::array<Bubble*, BoardGrid::kDirectionCount> linksOf(const Bubble* b)
{
    return {b->topLeft, b->topRight, b->bottomLeft, b->bottomRight, b->left, b->right};
}

} // namespace

// Clears the list first because getLinkedBubbles skips whatever it already holds. A depth of -1
// means no limit: counting down from it moves away from the zero that ends the walk.
void GameScene::collectAllLinkedBubbles(Bubble* start, bool sameColor, int depth)
{
    linkedBubbles.clear();
    getLinkedBubbles(start, sameColor, depth);
}

// Walks depth first, with linkedBubbles as both the result and the visited set, so loops of links
// end.
void GameScene::getLinkedBubbles(Bubble* bubble, bool sameColor, int depth)
{
    if (depth == 0 || contains(linkedBubbles, bubble)) {
        return;
    }
    linkedBubbles.emplace_back(bubble);
    for (Bubble* neighbour : linksOf(bubble)) {
        if (neighbour && (!sameColor || neighbour->bubbleType == bubble->bubbleType)) {
            getLinkedBubbles(neighbour, sameColor, depth - 1);
        }
    }
}

// Starts from the top row, rowCount - 1, and follows links of every colour. Burst bubbles must be
// unlinked before this runs, or the walk would pass through them.
void GameScene::collectAllSecuredBubbles()
{
    securedBubbles.clear();
    for (int column = 0; column < BoardGrid::kColumns; ++column) {
        Bubble* top = getBubbleAtGrid(column, rowCount - 1);
        if (top && top->bubbleType >= 1) {
            getConnectedBubbles(top);
        }
    }
}

void GameScene::getConnectedBubbles(Bubble* bubble)
{
    if (contains(securedBubbles, bubble)) {
        return;
    }
    securedBubbles.emplace_back(bubble);
    for (Bubble* neighbour : linksOf(bubble)) {
        if (neighbour) {
            getConnectedBubbles(neighbour);
        }
    }
}

void GameScene::dropDisconectedBubbles()
{
    // Equal sizes mean that the walk reached the whole board, so nothing is loose.
    if (securedBubbles.size() >= boardBubbles.size()) {
        return;
    }
    std::unordered_set<const Bubble*> secured;
    for (const mw::RefPtr<Bubble>& b : securedBubbles) {
        secured.insert(b.get());
    }
    // Gathered first because the loop below erases from boardBubbles; these references also keep
    // each bubble alive until it is unlinked.
    BubbleList loose;
    std::copy_if(boardBubbles.begin(), boardBubbles.end(), std::back_inserter(loose),
                 [&secured](const mw::RefPtr<Bubble>& b) { return !secured.contains(b.get()); });
    for (const mw::RefPtr<Bubble>& bubble : loose) {
        removeListed(boardBubbles, bubble);
        BubbleDropped(bubble, -1);
        bubble->disconnectBubble();
    }
}

void GameScene::destroyLinkedBubbles()
{
    while (!linkedBubbles.empty()) {
        // This reference keeps the bubble alive while both lists let go of it. Erasing it from
        // linkedBubbles is also what ends the loop.
        mw::RefPtr<Bubble> bubble = linkedBubbles.front();
        bubble->disconnectBubble();
        removeListed(boardBubbles, bubble);
        removeListed(linkedBubbles, bubble);
        BubbleDestroyed(bubble, -1);
    }
}

void GameScene::spreadColorBubbles()
{
    // With no plain colour left to spread, the spread recolours nothing.
    const bool recolour = Bubble::isPlainColor(spreadColor);
    float delay = 0;
    while (!linkedBubbles.empty()) {
        if (recolour) {
            linkedBubbles.front()->setBubbleColor(spreadColor, delay);
        }
        // Staggers the recolouring in collection order: the landed bubble at 0 s, the next at 0.02
        // s, the third at 0.04 s.
        delay += kSpreadStepSeconds;
        linkedBubbles.erase(linkedBubbles.begin());
    }
}

void GameScene::BubbleDropped(Bubble* bubble, int kind)
{
    // A dropped special passes its type to the waiting bullet, if there is one.
    if (Bubble::isSpecial(bubble->bubbleType) && nextBullet) {
        nextBullet->setBubbleColor(bubble->bubbleType);
    }
    if (kind != 0) {
        burstWithAnimation(bubble, "Bubble Break");
    }
}

void GameScene::BubbleDestroyed(Bubble* bubble, int)
{
    burstWithAnimation(bubble, "Bubble Break");
}

void GameScene::burstWithAnimation(Bubble* bubble, const char* animationName)
{
    bubble->removeAllChildren();
    bubble->setScale(kBurstScale);
    // The callback holds a plain pointer, so the bubble must outlive its animation; removeTrash is
    // called only when that has played.
    bubble->runAction(mw::Sequence::create(mw::Animate::create(animationCache->getAnimation(animationName)),
                                           mw::CallFunc::create([this, bubble] { removeTrash(bubble); })));
}

void GameScene::removeFromBoard(Bubble* bubble)
{
    removeListed(boardBubbles, bubble);
}

// Only collects the group and raises a flag; serveBoardRequests does the bursting or spreading
// later. linkedBubbles carries the group between the two, so it must not be collected anew before
// then.
void GameScene::resolveLandedBubble(Bubble* landed)
{
    if (!landed) {
        return;
    }
    const int type = landed->bubbleType;
    if (Bubble::isPlainColor(type)) {
        collectAllLinkedBubbles(landed, true, -1);
        if (linkedBubbles.size() < kMinimumGroup) {
            comboCount = 0;
            // A bubble that makes no group is burst alone when its centre lies more than half a
            // row under the danger line.
            if (sceneCentreOf(landed).y < kDangerLineY - BoardGrid::kRowHeight / 2) {
                mw::RefPtr<Bubble> keep = landed;
                landed->disconnectBubble();
                removeFromBoard(landed);
                removeListed(linkedBubbles, landed);
                BubbleDestroyed(landed, -1);
            }
        } else {
            comboCount += 1;
            needBurst = true;
        }
    } else if (type == Bubble::kSpread) {
        playSound("Spread");
        collectAllLinkedBubbles(landed, false, kSpreadDepth);
        needSpread = true;
        // The spread takes the loaded bullet's colour when that is a plain one, so the next shot
        // matches the recoloured group.
        spreadColor = currentBullet && Bubble::isPlainColor(currentBullet->bubbleType) ? currentBullet->bubbleType
                                                                                       : getRandomColor();
    } else if (type == Bubble::kBomb) {
        playSound("Bomb");
        collectAllLinkedBubbles(landed, false, kBombDepth);
        needBurst = true;
    }
}

// The order matters: a burst requests the drop check, which then runs in the same call, after the
// burst bubbles have been unlinked.
void GameScene::serveBoardRequests()
{
    if (needBurst) {
        playSound("Break");
        destroyLinkedBubbles();
        needDropCheck = true;
        needBurst = false;
    }
    if (needDropCheck) {
        playSound("Break");
        collectAllSecuredBubbles();
        dropDisconectedBubbles();
        needDropCheck = false;
    }
    if (needSpread) {
        spreadColorBubbles();
        needSpread = false;
    }
}

// Retries a load that found no colour and left the launcher empty, once a settled bubble has given
// the board something to match.
void GameScene::reloadAfterSettling(Bubble* settled)
{
    if (settled && !currentBullet && !boardBubbles.empty()) {
        loadBubbleBullet(launcherPosition());
    }
}
