// GameScene: the view of the flight model: shots start and stop flying, move,
// meet the board (ShotContact) and settle. It calls into the board's view
// (GameSceneGrid) and the hooks (GameSceneMatching), never the launcher.
#include "game/GameScene.h"

#include "board/ShotContact.h"

#include "mw/Animate.h"
#include "mw/AnimationCache.h"
#include "mw/CallFunc.h"
#include "mw/DelayTime.h"
#include "mw/MoveTo.h"
#include "mw/Sequence.h"
#include "mw/Sprite.h"

#include <algorithm>

namespace {

// Shared by the bolt's travel, the victim's delayed burst and the pause in struckKind(), so that
// all three end together. Changing one of them alone would let the board resume before or after
// the blast.
constexpr float kThunderSeconds = 0.5f;
constexpr int kBoltZOrder = 5;

ContactRule contactOf(const Bubble* shot)
{
    return BubbleKinds::info(shot->kind()).contact;
}

} // namespace

// Moves the shots first, then tests them against the board, so contact is judged at this frame's
// positions. At most one shot becomes the frame's result and is returned for the landing rules;
// null means none did.
Bubble* GameScene::updateFlyingBubble(float)
{
    moveFlyingBubbles();
    std::vector<Bubble*> struckShots;
    mw::RefPtr<Bubble> result = strikeOnContact(struckShots);
    // An arrow or thunder that struck is spent this frame even when another
    // shot is the frame's result, so it never strikes twice.
    for (Bubble* shot : struckShots) {
        // The result is left out because resolveShot() below ends a striking shot itself; ending
        // it here too would burst it twice.
        if (shot != result.get()) {
            endStruckShot(shot);
        }
    }
    if (result) {
        resolveShot(result);
    }
    return result;
}

void GameScene::moveFlyingBubbles()
{
    // The index advances only past a shot that stays. When shot 1 of 0, 1, 2 leaves, the former
    // shot 2 becomes shot 1 and is looked at next; advancing anyway would skip its move.
    for (std::size_t i = 0; i < _grid.flyingBubbles.size();) {
        Bubble* shot = _grid.flyingBubbles[i];
        if (!moveShot(i, true)) {
            ++i;
            continue;
        }
        // What a shot burnt may have left hanging.
        if (contactOf(shot) == ContactRule::BurnsThrough) {
            _requests.requestDropCheck();
        }
        // The list's reference keeps the raw pointer valid, so the shot leaves its parent before
        // its list entry is erased.
        shot->removeFromParent();
        removeShotAt(i);
    }
}

// The flight model works out the motion and the sprite merely copies position and velocity from
// it. With `leaving` set, advance() also reports whether the shot has left; without it the result
// is always false, so the shot stays in flight.
bool GameScene::moveShot(std::size_t index, bool leaving)
{
    const int shot = static_cast<int>(index);
    bool left = false;
    if (leaving) {
        left = _flight.advance(shot, wallLines());
    } else {
        _flight.move(shot, wallLines());
    }
    Bubble* sprite = _grid.flyingBubbles[index];
    sprite->setPosition(_flight.shot(shot).position);
    sprite->velocity = _flight.shot(shot).velocity;
    return left;
}

void GameScene::launchShot(Bubble* shot)
{
    // Sprite and model shot are appended together, because the same index must name the same shot
    // in flyingBubbles and in _flight. Position and velocity have to be set on the bubble before
    // this call.
    _grid.flyingBubbles.emplace_back(shot);
    _flight.launch(shot->kind(), shot->getPosition(), shot->velocity);
}

void GameScene::removeShot(Bubble* shot)
{
    const auto found = std::find_if(_grid.flyingBubbles.begin(), _grid.flyingBubbles.end(),
                                    [shot](const mw::RefPtr<Bubble>& b) { return b.get() == shot; });
    // A bubble that isn't flying is ignored.
    if (found != _grid.flyingBubbles.end()) {
        removeShotAt(static_cast<std::size_t>(found - _grid.flyingBubbles.begin()));
    }
}

// Erases from both lists at one index, which keeps them parallel. Later shots move down by one, so
// indices taken earlier are stale afterwards.
void GameScene::removeShotAt(std::size_t index)
{
    _grid.flyingBubbles.erase(_grid.flyingBubbles.begin() + static_cast<std::ptrdiff_t>(index));
    _flight.remove(static_cast<int>(index));
}

void GameScene::clearShots()
{
    _grid.flyingBubbles.clear();
    _flight.clear();
}

Bubble* GameScene::strikeOnContact(std::vector<Bubble*>& struckShots)
{
    // Called for its side effect: it places the model at the board's current scroll before contact
    // is tested. The returned reference isn't needed.
    board();
    const ShotContact::Result contact = ShotContact::meet(_board, _flight, _danger.lowestBubbleY, *this);
    for (int shot : contact.struck) {
        // Indices become pointers at once, since ending a shot later shifts the indices behind it.
        struckShots.push_back(_grid.flyingBubbles[static_cast<std::size_t>(shot)]);
    }
    // A negative frameShot means that no shot is this frame's result.
    return contact.frameShot < 0 ? nullptr : _grid.flyingBubbles[static_cast<std::size_t>(contact.frameShot)].get();
}

// Drops the sprite's side of a bubble that a shot took: its list entry, its listener and its
// links. The model isn't touched here, unlike in removeFromBoard(). `formerIndex` is the bubble's
// place in boardBubbles before the erase.
void GameScene::taken(int formerIndex, int shotIndex, ContactRule rule)
{
    // A counted copy, because the next line erases the list's own reference.
    const mw::RefPtr<Bubble> bubble = _grid.boardBubbles[static_cast<std::size_t>(formerIndex)];
    forgetBoardSprite(static_cast<std::size_t>(formerIndex));
    bubble->disconnectBubble();
    switch (rule) {
    case ContactRule::BurnsThrough:
        BubbleDestroyed(bubble, Bubble::kFireball);
        playSound("FireBall");
        break;
    case ContactRule::StrikesOne:
        BubbleDestroyed(bubble, Bubble::kArrow);
        break;
    case ContactRule::StrikesKind:
        // Thunder doesn't burst its victim now; the burst follows when the bolt has arrived.
        strikeWithThunder(_grid.flyingBubbles[static_cast<std::size_t>(shotIndex)], bubble);
        break;
    case ContactRule::Settles:
        break;
    }
}

void GameScene::strikeWithThunder(const Bubble* shot, const mw::RefPtr<Bubble>& victim)
{
    const mw::Vec2 origin = shot->getPosition();
    const mw::Vec2 victimPosition = sceneCentreOf(victim);
    if (mw::Sprite* bolt = mw::Sprite::createWithSpriteFrameName("plasma_child_1.png")) {
        bolt->runAction(mw::Animate::create(_engine.animationCache->getAnimation("Plasma Child")));
        bolt->setAnchorPoint({1, 0.5f});
        connect2PointsWithSprite(origin, victimPosition, bolt, false);
        bolt->runAction(mw::Sequence::create(mw::MoveTo::create(kThunderSeconds, victimPosition),
                                             mw::CallFunc::create([this, bolt] { removeTrash(bolt); })));
        addChild(bolt, kBoltZOrder);
    }
    // Scheduled apart from the bolt, so the victim bursts even if the bolt's sprite couldn't be
    // created. The captured RefPtr keeps the victim alive through the delay, as the board's list
    // no longer holds it.
    _stage.actionNode->runAction(
        mw::Sequence::create(mw::DelayTime::create(kThunderSeconds),
                             mw::CallFunc::create([this, victim] { BubbleDestroyed(victim, Bubble::kThunder); })));
}

void GameScene::struckKind(int)
{
    _play.paused = true;
    // updateBoard() serves requests right after the flight step, in this same frame and despite
    // the pause just set. A pending drop check would thus drop bubbles before the blast, so it is
    // cancelled and asked for again when the delay ends.
    _requests.cancelDropCheck();
    _stage.actionNode->runAction(
        mw::Sequence::create(mw::DelayTime::create(kThunderSeconds), mw::CallFunc::create([this] {
                                 _play.paused = false;
                                 _requests.requestDropCheck();
                             })));
    playSound("ThunderBubble");
}

void GameScene::endStruckShot(Bubble* shot)
{
    // removeShot() releases the list's reference, and the shot is still used after that.
    mw::RefPtr<Bubble> keep = shot;
    removeShot(shot);
    shot->disconnectBubble();
    // An arrow goes as a burst bubble; thunder in its own blast.
    if (contactOf(shot) == ContactRule::StrikesOne) {
        BubbleDestroyed(shot, -1);
        _requests.requestDropCheck();
        return;
    }
    // Thunder asks for no drop check here; struckKind() requests it once the pause is over.
    shot->removeAllChildren();
    shot->runAction(mw::Sequence::create(mw::Animate::create(_engine.animationCache->getAnimation("Plasma Blast")),
                                         mw::CallFunc::create([this, shot] { removeTrash(shot); })));
}

void GameScene::resolveShot(Bubble* shot)
{
    playSound("BubbleTouch");
    if (contactOf(shot) != ContactRule::Settles) {
        endStruckShot(shot);
    } else {
        snapIntoGrid(shot);
    }
}

void GameScene::snapIntoGrid(Bubble* shot)
{
    mw::RefPtr<Bubble> keep = shot;
    // The cell is chosen from the shot's scene position and velocity, so this must come before the
    // position is overwritten with board coordinates.
    const mw::Vec2 cell = board().snapCell(shot->getPosition(), shot->velocity);
    shot->column = static_cast<int>(cell.x);
    shot->row = static_cast<int>(cell.y);
    shot->setPosition(getRealPositonOfGrid(shot->column, shot->row));
    // Without cleanup the running actions survive the change of parent; the spin is then stopped
    // by its tag below. `keep` and the flying list hold the shot while it has no parent.
    shot->removeFromParentAndCleanup(false);
    _stage.boardNode->addChild(shot);
    removeShot(shot);
    // Needs column and row, set above. addToBoard() copies them and the position into the model,
    // so it too has to come after they are final.
    setBubbleRelativeLink(shot);
    addToBoard(shot);
    shot->stopActionByTag(kSpinActionTag);
    shot->setRotation(0);
}
