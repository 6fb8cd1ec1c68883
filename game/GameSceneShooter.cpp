// GameScene: the launcher's bullets, the aiming guide and the touch handlers.
// It reads the board (GameSceneGrid) and launches shots (GameSceneFlight);
// neither calls back into it: the frame loop (GameSceneLoop) reloads it.
#include "game/GameScene.h"

#include "board/Launcher.h"

#include "mw/CallFunc.h"
#include "mw/DelayTime.h"
#include "mw/MoveBy.h"
#include "mw/MoveTo.h"
#include "mw/Rect.h"
#include "mw/RepeatForever.h"
#include "mw/RotateBy.h"
#include "mw/RotateTo.h"
#include "mw/Sequence.h"
#include "mw/Spawn.h"
#include "mw/Sprite.h"
#include "mw/Touch.h"

#include <algorithm>

namespace {

// The launcher's geometry and timing are the board model's.
constexpr float kLauncherY = Launcher::kLauncherY;
// The constants from the board model are repeated under local names, so the launcher's geometry
// and timing are changed there; the z orders, the swap area and the guide layout below belong to
// this code.
constexpr float kReserveOffsetX = Launcher::kReserveOffsetX;
constexpr float kReserveY = Launcher::kReserveY;
constexpr float kReserveStartY = Launcher::kReserveStartY;
constexpr float kReserveOvershootY = Launcher::kReserveOvershootY;
constexpr float kRiseStepSeconds = Launcher::kRiseStepSeconds;
constexpr float kLoadSeconds = Launcher::kLoadSeconds;
constexpr float kHopHeight = Launcher::kHopHeight;
constexpr float kHopStepSeconds = Launcher::kHopStepSeconds;
constexpr float kReadyDelaySeconds = Launcher::kReadySeconds;
constexpr int kReserveZOrder = 7;
constexpr int kShotZOrder = 3;
constexpr int kGuideZOrder = 3;
constexpr float kSpinDegreesPerSecond = 360;
const mw::Rect kSwapArea{40, 65, 110, 130};

// Guide layout: dots 50 points apart creeping one point a frame; the walker
// steps 25 points and stops short of the top bar.
constexpr int kDotSpacing = 50;
// Two walker steps make one dot spacing, which is why placeSlantedGuide puts down a dot on every
// second step.
constexpr float kGuideStep = 25;
constexpr float kGuideTopMargin = 72;
// An aim of -90 leaves the launcher unrotated, so this range is 15 degrees to either side of it.
// Inside it the guide is laid without looking at the walls.
constexpr float kStraightAimMin = -105;
constexpr float kStraightAimMax = -75;
const mw::Vec2 kHiddenDot{-1000, -1000};

// The two moves cancel out, so a hop adds nothing to where the bubble ends up. A negative height
// dips first and then comes back.
mw::FiniteTimeAction* hop(float height)
{
    return mw::Sequence::create(mw::MoveBy::create(kHopStepSeconds, {0, height}),
                                mw::MoveBy::create(kHopStepSeconds, {0, -height}));
}

// Glides a bullet to `target` while it hops by `height` and back.
void glideWithHop(Bubble* bubble, const mw::Vec2& target, float height)
{
    // A move still running would go on pulling the bullet towards its old place. This also drops a
    // spin, so loadBubbleBullet has to start the spin after the glide.
    bubble->stopAllActions();
    bubble->runAction(mw::Spawn::create(mw::MoveTo::create(kLoadSeconds, target), hop(height)));
}

} // namespace

mw::Vec2 GameScene::launcherPosition() const
{
    return {_stage.visibleOrigin.x + _stage.visibleSize.width / 2, kLauncherY};
}

mw::Vec2 GameScene::reservePosition() const
{
    return {_stage.visibleOrigin.x + _stage.visibleSize.width / 2 + kReserveOffsetX, kReserveY};
}

// Fills the reserve slot. When there is no colour to draw or no bubble can be made, the slot keeps
// what it held, and loadBubbleBullet therefore empties it before calling.
void GameScene::createBubbleBullet()
{
    const int color = getRandomColor();
    if (color == -1) {
        return;
    }
    Bubble* reserve = Bubble::objectWithID(color, 0, 0);
    if (!reserve) {
        return;
    }
    _shooter.nextBullet = reserve;
    reserve->setAnchorPoint(mw::Vec2::ANCHOR_MIDDLE);
    // The power goes to one bullet and is then used up. If the bubble could not be made, the early
    // return above leaves it pending for the next try.
    if (_shooter.pendingPower > 0) {
        reserve->setPower(_shooter.pendingPower);
        _shooter.pendingPower = 0;
    }
    const float x = reservePosition().x;
    // The bubble rises past its resting height and then settles back to kReserveY, one rise step
    // each way, with x unchanged throughout.
    reserve->setPosition(x, kReserveStartY);
    reserve->runAction(mw::Sequence::create(mw::MoveTo::create(kRiseStepSeconds, {x, kReserveOvershootY}),
                                            mw::MoveTo::create(kRiseStepSeconds, {x, kReserveY})));
    addChild(reserve, kReserveZOrder);
}

// Moves the reserve into the launcher, gliding to `target`, and then makes a new reserve.
// shootAtAimAngle passes the place of the bullet it has just fired.
void GameScene::loadBubbleBullet(const mw::Vec2& target)
{
    // The slot is empty when the last attempt to fill it failed, so one more attempt is made
    // before giving up.
    if (!_shooter.nextBullet) {
        createBubbleBullet();
    }
    if (!_shooter.nextBullet) {
        // Nothing to load: the launcher is empty rather than holding a shot bubble.
        _shooter.currentBullet = nullptr;
        return;
    }
    _shooter.currentBullet = _shooter.nextBullet;
    glideWithHop(_shooter.currentBullet, target, kHopHeight);
    swingMascotArm();
    readyAfterDelay();
    // The tag counts the extra shots left. shootAtAimAngle fires a copy while it is above zero and
    // the arrow itself at zero, so a tag of 2 would give three shots in all.
    if (_shooter.currentBullet->bubbleType == Bubble::kArrow) {
        _shooter.currentBullet->setTag(kArrowExtraShots);
    }
    // Started after glideWithHop, which stops every action on the bullet. The tag lets the endless
    // spin be picked out from the bullet's other actions.
    if (BubbleKinds::info(_shooter.currentBullet->kind()).spinsWhenLoaded) {
        mw::Action* spin = _shooter.currentBullet->runAction(
            mw::RepeatForever::create(mw::RotateBy::create(1.0f, kSpinDegreesPerSecond)));
        spin->setTag(kSpinActionTag);
    } else {
        _shooter.currentBullet->setRotation(0);
    }
    // Emptied first, so that a failed creation leaves no reserve instead of the same bubble
    // standing in both slots.
    _shooter.nextBullet = nullptr;
    createBubbleBullet();
}

// Exchanges the loaded bullet and the reserve; with either one absent nothing moves and the
// launcher stays as ready as it was.
void GameScene::swapBubbleBullet()
{
    if (!_shooter.currentBullet || !_shooter.nextBullet) {
        return;
    }
    // Both places are read before a glide starts, because each bullet travels to where the other
    // one stands now.
    const mw::Vec2 reserveSpot = _shooter.nextBullet->getPosition();
    const mw::Vec2 launcherSpot = _shooter.currentBullet->getPosition();
    glideWithHop(_shooter.nextBullet, launcherSpot, kHopHeight);
    // The opposite hop sends this bullet below the line while the other goes above it, so they
    // pass without overlapping on the same path.
    glideWithHop(_shooter.currentBullet, reserveSpot, -kHopHeight);
    std::swap(_shooter.currentBullet, _shooter.nextBullet);
    swingMascotArm();
    // Until the delay ends, a touch can neither aim, shoot nor swap again.
    _shooter.bulletReady = false;
    readyAfterDelay();
}

void GameScene::swingMascotArm()
{
    // Both turns are to absolute angles, so the arm comes to rest at 20 degrees whatever angle it
    // started from.
    _hud.mascotArm->runAction(mw::Sequence::create(mw::RotateTo::create(0.075f, -40), mw::RotateTo::create(0.15f, 20)));
}

void GameScene::readyAfterDelay()
{
    // The wait runs on the stage's action node and not on a bullet, since glideWithHop would
    // cancel it together with the bullet's other actions.
    _stage.actionNode->runAction(mw::Sequence::create(mw::DelayTime::create(kReadyDelaySeconds),
                                                      mw::CallFunc::create([this] { setBulletReady(); })));
}

// Ends the loading time and takes up a press made during it, so a player who touched early can aim
// without lifting the finger.
void GameScene::setBulletReady()
{
    // Has to be set before canAim is asked, as canAim requires it.
    _shooter.bulletReady = true;
    if (_waitingPress && canAim()) {
        aimAtTouch(*_waitingPress);
        // aimAtTouch has just switched the guide on; a press at or below the launcher hides it
        // again but leaves the aim active, so moving the finger up brings the guide back.
        _shooter.showGuide = _waitingPress->y > kLauncherY;
    }
    // Forgotten even when it could not be used, so that a stale press does not start an aim later.
    _waitingPress.reset();
}

// Gives a new colour to a reserve or loaded bullet whose type no longer occurs on the board. One
// matching bubble is enough to keep it, and so is a draw that yields no colour.
void GameScene::updateBubbleBullets()
{
    for (Bubble* bullet : {_shooter.nextBullet.get(), _shooter.currentBullet.get()}) {
        if (!bullet) {
            continue;
        }
        const bool onBoard =
            std::any_of(_grid.boardBubbles.begin(), _grid.boardBubbles.end(),
                        [bullet](const mw::RefPtr<Bubble>& b) { return b->bubbleType == bullet->bubbleType; });
        if (onBoard) {
            continue;
        }
        const int color = getRandomColor();
        if (color != -1) {
            bullet->setBubbleColor(color);
        }
    }
}

void GameScene::callUpgradeBubble() {}

// Builds the pool of guide dots that the other guide methods move about. Old dots leave the scene
// first, so calling this again does not leave a second set behind.
void GameScene::createShootArrow()
{
    for (const mw::RefPtr<mw::Sprite>& dot : _shooter.guideDots) {
        dot->removeFromParent();
    }
    _shooter.guideDots.clear();
    for (int i = 0; i < kGuideDotCount; ++i) {
        mw::Sprite* dot = mw::Sprite::createWithSpriteFrameName("chihuong.png");
        // A missing picture is replaced by an empty sprite, which keeps the pool at kGuideDotCount
        // entries.
        if (!dot) {
            dot = mw::Sprite::create();
        }
        dot->setAnchorPoint(mw::Vec2::ANCHOR_MIDDLE);
        addChild(dot, kGuideZOrder);
        _shooter.guideDots.emplace_back(dot);
    }
    updateShootArrow();
}

bool GameScene::hasLongGuide() const
{
    return std::any_of(_play.activeBuffs.begin(), _play.activeBuffs.end(),
                       [](const mw::RefPtr<mw::Node>& buff) { return buff->getTag() == kLongGuideBuffTag; });
}

// Lays the guide out again from the current aim. Each call with the guide on counts as one frame,
// while with it off the dots are parked outside the view and the count stands still.
void GameScene::updateShootArrow()
{
    if (!_shooter.showGuide) {
        for (const mw::RefPtr<mw::Sprite>& dot : _shooter.guideDots) {
            dot->setPosition(kHiddenDot);
        }
        return;
    }
    _shooter.guideFrame += 1;
    _shooter.launcher->setRotation(_shooter.aimAngle + 90);
    tintGuideDots();
    const mw::Vec2 dir = ShotPhysics::direction(_shooter.aimAngle);
    // The shift runs from 0 to 49 and then starts over, at the moment when a dot would reach its
    // neighbour's old place, so the row seems to flow without a jump. Frame 73 gives a shift of
    // 23.
    const int shift = _shooter.guideFrame % kDotSpacing;
    const bool straight = _shooter.aimAngle >= kStraightAimMin && _shooter.aimAngle <= kStraightAimMax;
    const int placed = straight ? placeStraightGuide(launcherPosition(), dir, shift)
                                : placeSlantedGuide(launcherPosition(), dir, shift);
    // Dots that were shown by an earlier, longer guide would otherwise stay on the screen.
    hideGuideDots(static_cast<std::size_t>(placed));
}

// Puts dots in one line from the launcher up to the first bubble and returns how many it used.
// With a shift of 23 they lie 23, 73, 123 points out, and so on.
int GameScene::placeStraightGuide(const mw::Vec2& start, const mw::Vec2& dir, int shift)
{
    int placed = 0;
    for (int k = 0; k < kGuideDotCount; ++k) {
        const mw::Vec2 point = start + dir * static_cast<float>(kDotSpacing * k) + dir * static_cast<float>(shift);
        if (meetAnyBubble(point)) {
            break;
        }
        showGuideDot(static_cast<std::size_t>(placed), point, true);
        placed += 1;
    }
    return placed;
}

// Walks the path in 25-point steps to find where the guide ends, placing a dot at every 50 points.
// `dir` is taken by value because bounces are worked out on it along the way.
int GameScene::placeSlantedGuide(const mw::Vec2& start, mw::Vec2 dir, int shift)
{
    const ShotPhysics::WallLines walls = wallLines();
    const bool longGuide = hasLongGuide();
    mw::Vec2 walker = start;
    float travelled = 0;
    int placed = 0;
    for (;;) {
        walker += dir * kGuideStep;
        travelled += kGuideStep;
        // The first wall ends the guide unless the long-guide buff is active, and even then it
        // ends there when one dot is left. A step that bounces skips the top and bubble tests
        // below.
        if (ShotPhysics::bounceGuide(walker, dir, walls)) {
            if (!longGuide || placed == kGuideDotCount - 1) {
                break;
            }
        } else if (walker.y >= _stage.visibleSize.height - kGuideTopMargin || walker.y < 0) {
            break;
        } else if (meetAnyBubble(walker)) {
            break;
        }
        // Steps bring this to 25 and then 50, which passes the limit of 49; taking 50 off leaves 0
        // for the next dot.
        if (travelled > kDotSpacing - 1) {
            mw::Vec2 dot = walker;
            mw::Vec2 dotDir = dir;
            bool reflected = false;
            // The creep is walked one point at a time on copies, so that a wall is noticed
            // wherever it falls and the walker itself is not moved.
            for (int i = 0; i < shift; ++i) {
                dot += dotDir;
                reflected = ShotPhysics::bounceGuide(dot, dotDir, walls);
            }
            // `reflected` holds the result of the last point alone: a dot is hidden in the frame
            // in which it sits on the wall, yet still counts as placed.
            showGuideDot(static_cast<std::size_t>(placed), dot, !reflected);
            placed += 1;
            travelled -= kDotSpacing;
        }
        if (placed == kGuideDotCount) {
            break;
        }
    }
    return placed;
}

void GameScene::tintGuideDots()
{
    const mw::Color3B tint =
        _shooter.currentBullet ? _shooter.currentBullet->drawnColour() : mw::Color3B(255, 255, 255);
    for (const mw::RefPtr<mw::Sprite>& dot : _shooter.guideDots) {
        dot->setColor(tint);
    }
}

void GameScene::showGuideDot(std::size_t index, const mw::Vec2& position, bool visible)
{
    // Indexes beyond the pool are ignored, which also covers a pool that has not been built yet.
    if (index >= _shooter.guideDots.size()) {
        return;
    }
    _shooter.guideDots[index]->setPosition(position);
    _shooter.guideDots[index]->setVisible(visible);
}

void GameScene::hideGuideDots(std::size_t from)
{
    for (std::size_t i = from; i < _shooter.guideDots.size(); ++i) {
        _shooter.guideDots[i]->setVisible(false);
    }
}

bool GameScene::canAim() const
{
    return _play.started && !_play.gameOver && !_play.paused && _shooter.bulletReady && _shooter.currentBullet;
}

// Swaps, starts an aim or remembers the press, depending on the launcher. A swap returns false, as
// does a touch before the start or after the end of the game.
bool GameScene::onTouchBegan(mw::Touch* touch, mw::Event*)
{
    if (_play.gameOver || !_play.started) {
        return false;
    }
    const mw::Vec2 location = touch->getLocation();
    if (_shooter.bulletReady && !_play.paused) {
        if (touchesSwapTarget(location)) {
            swapBubbleBullet();
            return false;
        }
        aimAtTouch(location);
    } else if (!_play.paused && !touchesSwapTarget(location)) {
        // The launcher is still loading: setBulletReady will aim from this press. Presses on the
        // swap target are not kept, so they do not turn into an aim.
        _waitingPress = location;
    }
    return true;
}

void GameScene::onTouchMoved(mw::Touch* touch, mw::Event*)
{
    if (_play.paused || _play.gameOver || !_play.started) {
        return;
    }
    const mw::Vec2 location = touch->getLocation();
    if (_waitingPress) {
        // Follows the finger, so the aim begins where it is when the bullet becomes ready and not
        // where it first went down.
        _waitingPress = location;
    }
    _shooter.showGuide = location.y > kLauncherY ? _shooter.aiming : false;
    if (_shooter.bulletReady && _shooter.aiming) {
        _shooter.aimAngle = ShotPhysics::aimAngleForTouch(
            location, _shooter.currentBullet ? _shooter.currentBullet->getPosition() : launcherPosition());
    }
}

void GameScene::onTouchEnded(mw::Touch* touch, mw::Event*)
{
    // The finger is gone, so a bullet that becomes ready later must not start aiming on its own.
    _waitingPress.reset();
    _shooter.showGuide = false;
    if (!_play.paused && !_play.gameOver && _play.started && _shooter.aiming && _shooter.bulletReady &&
        touch->getLocation().y > kLauncherY) {
        shootAtAimAngle();
    }
}

// The loaded bullet is tested by its present bounds, so pressing it works as a swap too, in
// addition to the fixed area.
bool GameScene::touchesSwapTarget(const mw::Vec2& location) const
{
    return kSwapArea.containsPoint(location) ||
           (_shooter.currentBullet && _shooter.currentBullet->getBoundingBox().containsPoint(location));
}

void GameScene::aimAtTouch(const mw::Vec2& location)
{
    _shooter.aiming = true;
    _shooter.showGuide = true;
    _shooter.aimAngle = ShotPhysics::aimAngleForTouch(
        location, _shooter.currentBullet ? _shooter.currentBullet->getPosition() : launcherPosition());
}

// Fires in one of two ways: an arrow with extra shots sends out a copy and stays loaded, while
// another bullet leaves the launcher itself and is replaced from the reserve.
void GameScene::shootAtAimAngle()
{
    _shooter.aiming = false;
    const mw::Vec2 dir = ShotPhysics::direction(_shooter.aimAngle);
    // Cleared before looking for a bullet, so an empty launcher stops being ready as well.
    _shooter.bulletReady = false;
    if (!_shooter.currentBullet) {
        return;
    }
    if (_shooter.currentBullet->bubbleType == Bubble::kArrow && _shooter.currentBullet->getTag() > 0) {
        if (Bubble* arrow = Bubble::objectWithID(Bubble::kArrow, 0, 0)) {
            arrow->setPosition(_shooter.currentBullet->getPosition());
            arrow->velocity = dir;
            addChild(arrow, kShotZOrder);
            launchShot(arrow);
        }
        _shooter.currentBullet->setTag(_shooter.currentBullet->getTag() - 1);
        // Nothing is reloaded on this path, so the delay that loadBubbleBullet would have started
        // has to be started here.
        readyAfterDelay();
        playSound("ArrowBubble");
        return;
    }
    // This reference keeps the shot at hand, because loadBubbleBullet puts another bubble into
    // currentBullet and the shot's position is still needed as its target.
    mw::RefPtr<Bubble> shot = _shooter.currentBullet;
    shot->velocity = dir;
    shot->setLocalZOrder(kShotZOrder);
    launchShot(shot);
    loadBubbleBullet(shot->getPosition());
    playSound("Shoot");
}
