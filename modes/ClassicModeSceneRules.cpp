// ClassicModeScene: the frame loop, the board's slide and the danger warning,
// scoring, powers and gifts, the streak special and the upgrade bird.
#include "modes/ClassicModeScene.h"

#include "mw/Animate.h"
#include "mw/AnimationCache.h"
#include "mw/CallFunc.h"
#include "mw/DelayTime.h"
#include "mw/MoveBy.h"
#include "mw/MoveTo.h"
#include "mw/RepeatForever.h"
#include "mw/RotateTo.h"
#include "mw/Sequence.h"
#include "mw/Sprite.h"

#include <cstdlib>

namespace {

// A plain shot that bursts nothing and rests lower than this falls at once.
constexpr float kFallLine = 210 - BoardGrid::kRowHeight / 2;

// Shaking gift bubbles: at most one starts per 20 s of the rate limiter, with
// a chance of 5 in 10,000 per bubble and frame while the limiter is below 30.
constexpr float kShakeLimit = 30;
constexpr float kShakeCost = 20;
constexpr long kShakeDraws = 10000;
// The draw is compared with <=, so 0 to 4 all count, which makes 5 draws of 10,000.
constexpr long kShakeChance = 4;
constexpr float kShakeSeconds = 6;
constexpr int kGiftZ = 6;
constexpr float kGiftSwingDegrees = 20;
constexpr float kGiftFallSeconds = 4;

constexpr float kPushBackSeconds = 1;
// Points the board rises on each MoveBubbleBoard call. This and the descent steps below are not
// multiplied by dt, so the distance covered in a given time depends on the frame rate, while the
// durations beside them count seconds.
constexpr float kPushBackStep = 3;
constexpr float kFastDescentStep = 2;
constexpr float kFastDescentSeconds = 2;
// A board whose lowest bubble is higher than this is nearly empty.
constexpr float kNearlyEmptyLine = 800 - BoardGrid::kRowHeight;
constexpr float kSlowDescentStep = 0.08f;
constexpr float kNormalDescentStep = 0.5f;
constexpr float kSlowDescentShare = 55.0f / 100;
constexpr float kShortBuffSeconds = 30;
constexpr float kLongBuffSeconds = 60;

// Shots past this height (the design height plus a row) are gone.
constexpr float kTopExitLine = 800 + BoardGrid::kRowHeight;
constexpr float kBirdStartY = -200;
constexpr float kBirdExitMargin = 200;
constexpr float kBirdExitSeconds = 2;
constexpr float kBirdSideSpeed = 3;
constexpr float kBirdClimb = 2;
constexpr float kBirdClimbPerHit = 0.5f;
constexpr long kBirdSpread = 480;
constexpr float kBirdBubbleOffsetY = -30;
constexpr float kBirdReach = 30;
constexpr int kMostColors = 8;
constexpr const char* kUpgradeBubbleName = "UpgradeBubble";

// A node's position is relative to its parent, so the parent does the conversion; a node without a
// parent gives its position unchanged.
mw::Vec2 worldPositionOf(const mw::Node* node)
{
    const mw::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

} // namespace

// Aim, arrow and HUD are stepped even while the game is paused or over. The flags are read after
// updateHUD, so a change it makes to them already stops the board in the same frame.
void ClassicModeScene::stepFrame(float dt)
{
    stepKeyAim(dt);
    updateShootArrow();
    updateHUD();
    if (play().started && !play().gameOver && !play().paused) {
        updateBoard(dt);
    }
}

void ClassicModeScene::updateBoard(float dt)
{
    _bird.birdTimer -= dt;
    if (_bird.birdTimer <= 0) {
        callUpgradeBubble();
        // The period restarts even when callUpgradeBubble returns early because there are too many
        // colours, so the next try also waits 60 s.
        _bird.birdTimer = kBirdPeriodSeconds;
    }
    updateScoreMultiplier();
    // The cap has to follow the update, and both come before the landing, so that this frame's
    // points use the limited multiplier.
    capScoreMultiplier(kMaxScoreMultiplier);
    scanBoard(dt);

    Bubble* landed = updateFlyingBubble(dt);
    if (landed) {
        playSound("BubbleTouch");
        resolveLanding(landed);
    }
    serveBoardRequests();
    reloadAfterSettling(landed);
    MoveBubbleBoard(dt);
    if (needNewRow()) {
        createBubblesRow();
    }
}

// Each gift adds 20 to a timer that loses one per second, and gifts start only while it is below
// 30. From 0, a first gift makes it 20 and a second 40, and then 10 s must pass before a third.
// The timer has no floor, so a long time without gifts lets several start close together.
void ClassicModeScene::scanBoard(float dt)
{
    measureBoard(visibleSize().height);
    _progress.shakeTimer -= dt;
    for (const mw::RefPtr<Bubble>& bubble : boardBubbles()) {
        if (_progress.shakeTimer < kShakeLimit && !bubble->shaking && lrand48() % kShakeDraws <= kShakeChance) {
            bubble->startShaking(kShakeSeconds);
            _progress.shakeTimer += kShakeCost;
        }
    }
}

// A special goes to the shared rules and leaves the streak alone here. A plain shot either bursts,
// which extends the streak, or breaks it, and then it also falls if it rests too low; a fallen one
// still scores through BubbleDropped.
void ClassicModeScene::resolveLanding(Bubble* landed)
{
    if (!Bubble::isPlainColor(landed->bubbleType)) {
        GameScene::resolveLandedBubble(landed);
        return;
    }
    if (!collectLanding(landed).bursts()) {
        breakStreak();
        if (sceneCentreOf(landed).y < kFallLine) {
            // Keeps the bubble alive between leaving the board and BubbleDropped, as the board's
            // own reference may be given up by takeOffBoard.
            mw::RefPtr<Bubble> keep = landed;
            takeOffBoard(landed);
            BubbleDropped(landed, -1);
        }
        return;
    }
    extendStreak();
    // Tested with >= because the streak can grow past 6 while there is no reserve bubble to turn
    // into a special.
    if (counters().comboCount() >= kStreakForSpecial) {
        grantStreakSpecial();
    }
    requestBurst();
}

void ClassicModeScene::grantStreakSpecial()
{
    // Without a reserve bubble the streak waits for the next bursting shot.
    if (!shooter().nextBullet) {
        return;
    }
    int special = BubbleKinds::id(BubbleKinds::special(static_cast<int>(lrand48() % BubbleKinds::kSpecialCount)));
    // Difficulty 0 gets no arrow from a streak; that draw becomes a bomb.
    if (request().difficulty == 0 && special == Bubble::kArrow) {
        special = Bubble::kBomb;
    }
    shooter().nextBullet->setBubbleColor(special);
    // The streak is spent only once the special is handed out, so the next one needs six more
    // bursting shots.
    breakStreak();
    playSound("ReceiveSpecial");
}

// Moves the bird and tests it against the shots before the shots themselves move. The bird's
// bubble doubles as the flag that a flight is on: a hit or an exit at the top clears it, and the
// bird is no longer steered from here.
Bubble* ClassicModeScene::updateFlyingBubble(float dt)
{
    if (_bird.upgradeBubble) {
        if (_bird.upgradeBird->getPositionY() <= visibleSize().height + kBirdExitMargin) {
            flyUpgradeBird();
            for (std::size_t i = 0; i < flyingBubbles().size(); ++i) {
                if (meetUpgradeBubble(flight().shot(static_cast<int>(i)).position)) {
                    releaseUpgradeBubble();
                    _bird.birdsHit += 1;
                    dropFlyingBubble(i);
                    // The shot has just left the list, so the loop cannot go on with its indexes.
                    // The other shots stand still for this frame and no landing is reported.
                    return nullptr;
                }
            }
        } else {
            // The bird got past the top with its bubble, so the colour joins the game and the run
            // of hits that speeds up the bird starts again from 0.
            addColor();
            releaseUpgradeBubble();
            _bird.birdsHit = 0;
        }
    }
    for (std::size_t i = 0; i < flyingBubbles().size(); ++i) {
        // With half a row added, a shot is gone once its position is above 800 plus half a row.
        if (flight().shot(static_cast<int>(i)).position.y + BoardGrid::kRowHeight / 2 > kTopExitLine) {
            // The node is detached first because the index no longer names this shot after
            // removeShotAt. The loop then ends, so at most one shot is cleared per frame.
            flyingBubbles()[i]->removeFromParent();
            removeShotAt(i);
            break;
        }
    }
    return GameScene::updateFlyingBubble(dt);
}

// The velocity is added whole on each call, so it is in points per frame. At a side the bird is
// set exactly on the bound and its sideways speed mirrored, so the next step leads back inside.
void ClassicModeScene::flyUpgradeBird()
{
    mw::Vec2 position = _bird.upgradeBird->getPosition() + _bird.birdVelocity;
    if (position.x <= sides().leftBound) {
        _bird.birdVelocity.x = -_bird.birdVelocity.x;
        position.x = sides().leftBound;
    } else if (position.x >= sides().rightBound) {
        _bird.birdVelocity.x = -_bird.birdVelocity.x;
        position.x = sides().rightBound;
    }
    _bird.upgradeBird->setPosition(position);
}

// Clearing upgradeBubble ends the steering by flyUpgradeBird, which would otherwise fight the exit
// move for the bird's position. The tag lets callUpgradeBubble stop that move if it is still
// running.
void ClassicModeScene::releaseUpgradeBubble()
{
    _bird.upgradeBird->removeChild(_bird.upgradeBubble.get(), true);
    _bird.upgradeBubble = nullptr;
    mw::Action* leave = _bird.upgradeBird->runAction(mw::MoveTo::create(
        kBirdExitSeconds, mw::Vec2(visibleSize().width / 2, visibleSize().height + kBirdExitMargin)));
    leave->setTag(kUpgradeBirdActionTag);
}

void ClassicModeScene::dropFlyingBubble(std::size_t index)
{
    // Holds the shot, since removing it from the list may drop the last other reference before
    // BubbleDropped uses it.
    mw::RefPtr<Bubble> shot = flyingBubbles()[index];
    removeShotAt(index);
    BubbleDropped(shot.get(), -1);
}

bool ClassicModeScene::meetUpgradeBubble(const mw::Vec2& scenePoint) const
{
    if (!_bird.upgradeBubble) {
        return false;
    }
    // The carried bubble is a child of the bird, so its position is converted from the bird's
    // space before it is compared with a scene point.
    const mw::Vec2 carried = _bird.upgradeBird->convertToWorldSpace(_bird.upgradeBubble->getPosition());
    return carried.distance(scenePoint) <= kBirdReach;
}

void ClassicModeScene::callUpgradeBubble()
{
    if (grid().colorCount > kMostColors) {
        return;
    }
    playSound("BirdSound");
    const int kind = BubbleKinds::dealtColour(grid().colorCount + 1, grid().colorShift);
    // Each hit in a row makes the next bird faster: after 3 hits it climbs 2 + 0.5 × 3 = 3.5
    // points per frame.
    const float climb = kBirdClimb + kBirdClimbPerHit * static_cast<float>(_bird.birdsHit);
    _bird.birdVelocity = lrand48() % 2 == 0 ? mw::Vec2(kBirdSideSpeed, climb) : mw::Vec2(-kBirdSideSpeed, climb);
    // Leftovers of the last flight go first: a running exit move would pull the bird away from its
    // new start, and an old bubble would hang beside the new one.
    _bird.upgradeBird->stopActionByTag(kUpgradeBirdActionTag);
    _bird.upgradeBird->removeChildByName(kUpgradeBubbleName, true);
    _bird.upgradeBubble = Bubble::objectWithID(kind, 0, 0);
    // Without a bubble the bird just waits below the screen, because updateFlyingBubble moves it
    // only while it carries one.
    if (_bird.upgradeBubble) {
        const float birdScale = _bird.upgradeBird->getScale();
        _bird.upgradeBubble->setAnchorPoint(mw::Vec2::ANCHOR_MIDDLE);
        _bird.upgradeBubble->setName(kUpgradeBubbleName);
        // A child is scaled along with its parent, so the bird's scale is divided out. A bubble of
        // scale 0.6 on a bird of scale 1.5 gets 0.4, and 0.4 × 1.5 shows it at 0.6 again.
        _bird.upgradeBubble->setScale(_bird.upgradeBubble->getScaleX() / birdScale,
                                      _bird.upgradeBubble->getScaleY() / birdScale);
        _bird.upgradeBubble->setPosition(0, kBirdBubbleOffsetY);
        _bird.upgradeBird->addChild(_bird.upgradeBubble.get(), -1);
    }
    // The draw of 0 to 479 less 240 starts the bird between 240 points left and 239 points right
    // of the middle.
    _bird.upgradeBird->setPosition(
        visibleSize().width / 2 + static_cast<float>(lrand48() % kBirdSpread) - kBirdSpread / 2, kBirdStartY);
}

// Just one branch acts per frame, in order of priority: push-back, fast descent, danger, normal
// slide. In danger the board stands still while the countdown runs, and a push-back lifts it and
// ends the warning.
void ClassicModeScene::MoveBubbleBoard(float dt)
{
    if (play().pushBackTime > 0) {
        _progress.boardY += kPushBackStep;
        countDownPushBack(dt);
        stopDangerWarning();
    } else if (_progress.fastDescentTime > 0) {
        _progress.fastDescentTime -= dt;
        _progress.boardY -= kFastDescentStep;
    } else if (danger().inDanger) {
        countDownDanger(dt);
        if (danger().dangerCountdown <= 0) {
            showLoseScene();
        }
        if (!danger().countdownRunning) {
            startDangerWarning();
        }
    } else {
        if (danger().lowestBubbleY > kNearlyEmptyLine) {
            // Takes effect from the next frame; this one still makes its normal step below.
            _progress.fastDescentTime = kFastDescentSeconds;
        }
        // The board slows down once its lowest bubble is under 55% of the visible height: 10
        // points then take 125 frames instead of 20.
        _progress.boardY -=
            danger().lowestBubbleY < visibleSize().height * kSlowDescentShare ? kSlowDescentStep : kNormalDescentStep;
        stopDangerWarning();
    }
    boardNode()->setPositionY(_progress.boardY);
}

void ClassicModeScene::BubbleDestroyed(Bubble* bubble, int kind)
{
    switch (bubble->power) {
    case 0:
        scorePlainBubble(bubble);
        if (bubble->shaking) {
            chargeNextBullet(static_cast<int>(lrand48() % 5) + 1);
            // On difficulties 0 and 1 a pending push-back is replaced by power 2; other
            // difficulties keep it.
            if ((request().difficulty == 0 || request().difficulty == 1) && shooter().pendingPower == 1) {
                chargeNextBullet(2);
            }
            dropGift(worldPositionOf(bubble));
        }
        break;
    case 1:
        startPushBack(kPushBackSeconds);
        break;
    case 2:
    case 3:
    case 4:
        addBuff(bubble->power, kShortBuffSeconds);
        break;
    case kLongGuideBuffTag:
        addBuff(kLongGuideBuffTag, kLongBuffSeconds);
        break;
    default:
        break;
    }
    playBurst(bubble, kind);
}

// The power is not looked at here, so a plain bubble with a power scores when it falls, though not
// when it bursts.
void ClassicModeScene::BubbleDropped(Bubble* bubble, int kind)
{
    GameScene::BubbleDropped(bubble, kind);
    scorePlainBubble(bubble);
}

void ClassicModeScene::scorePlainBubble(const Bubble* bubble)
{
    if (Bubble::isPlainColor(bubble->bubbleType)) {
        addScore(kBubblePoints * counters().scoreMultiplier());
    }
}

void ClassicModeScene::dropGift(const mw::Vec2& scenePosition)
{
    mw::Sprite* gift = ModeHud::frameSprite(lrand48() % 2 == 1 ? "socroi1.png" : "socroi2.png");
    gift->setScale(0.5f);
    gift->setAnchorPoint({0.5f, 0.9f});
    gift->setPosition(scenePosition);
    // The gift belongs to the scene and not to the board, so the board's slide does not move it;
    // this is why it needs a scene position.
    addChild(gift, kGiftZ);
    gift->runAction(mw::RepeatForever::create(mw::Sequence::create(mw::RotateTo::create(0.5f, kGiftSwingDegrees),
                                                                   mw::RotateTo::create(0.5f, -kGiftSwingDegrees))));
    // It falls one whole visible height, so from any point on the screen it ends at or below the
    // bottom edge before it is removed.
    gift->runAction(mw::Sequence::create(mw::MoveBy::create(kGiftFallSeconds, mw::Vec2(0, -visibleSize().height)),
                                         mw::CallFunc::create([this, gift] { removeTrash(gift); })));
}

void ClassicModeScene::playBurst(Bubble* bubble, int kind)
{
    bubble->removeAllChildren();
    // Makes a fresh action per call. Each path below runs one, so the bubble is removed even when
    // its animation is not in the cache.
    auto removeAfter = [this, bubble] { return mw::CallFunc::create([this, bubble] { removeTrash(bubble); }); };
    if (kind == Bubble::kFireball) {
        bubble->setScale(0.6f);
        if (mw::Animation* fire = engine().animationCache->getAnimation("Fire")) {
            bubble->runAction(mw::Animate::create(fire));
        }
        bubble->runAction(mw::Sequence::create(mw::DelayTime::create(0.5f), removeAfter()));
        return;
    }
    const bool bomb = bubble->bubbleType == Bubble::kBomb;
    bubble->setScale(bomb ? 1.0f : 0.6f);
    mw::Animation* burst = engine().animationCache->getAnimation(bomb ? "Bomb Explosion" : "Bubble Break");
    if (burst) {
        bubble->runAction(mw::Sequence::create(mw::Animate::create(burst), removeAfter()));
    } else {
        bubble->runAction(removeAfter());
    }
}
