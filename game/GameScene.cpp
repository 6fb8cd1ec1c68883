// GameScene: creation, life cycle, the assembly of the board and launcher,
// and the helpers every part uses (sounds, trash, sprites between two points).
#include "game/GameScene.h"

#include "board/RowDealer.h"

#include "shell/GlobalConfig.h"
#include "shell/Navigation.h"
#include "shell/Services.h"
#include "shell/SoundSwitch.h"
#include "shell/GameEvents.h"

#include "mw/Animation.h"
#include "mw/AnimationCache.h"
#include "mw/Create.h"
#include "mw/DelayTime.h"
#include "mw/Director.h"
#include "mw/EventListenerKeyboard.h"
#include "mw/EventListenerTouchOneByOne.h"
#include "mw/Hide.h"
#include "mw/MenuItemSprite.h"
#include "mw/RepeatForever.h"
#include "mw/Scene.h"
#include "mw/Sequence.h"
#include "mw/Show.h"
#include "mw/Sprite.h"
#include "mw/SpriteFrameCache.h"
#include "mw/TransitionFlipX.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

constexpr float kSceneTransitionSeconds = 0.5f;
// Above the board (z 1); the walls, added later at the same z, stay over it.
constexpr int kCoverZ = 2;

// A named flip-book of the sheets: frames format % first .. last.
struct AnimationRecipe {
    const char* name;
    // Holds a single %d, which is filled with 1 up to frameCount, so a sheet's numbering has to
    // start at 1.
    const char* frameFormat;
    int frameCount;
    // Bomb Explosion, with 7 frames of 0.07, lasts about 0.49 seconds a loop.
    float delayPerFrame;
    int loops;
};

constexpr AnimationRecipe kAnimations[] = {
    {"Bomb Explosion", "bombexplosion_%d.png", 7, 0.07f, 1},
    {"Bubble Break", "gembreak_%d.png", 6, 0.07f, 1},
    {"Fire", "fire_%d.png", 3, 0.04f, mw::Animation::Forever},
    {"Plasma Blast", "plasma_%d.png", 3, 0.1f, 1},
    {"Plasma Child", "plasma_child_%d.png", 4, 0.1f, mw::Animation::Forever},
};

} // namespace

mw::Scene* GameScene::createScene()
{
    mw::Scene* scene = mw::Scene::create();
    GameScene* layer = create();
    // Either object may fail to be made; the caller then gets null and must check before it runs
    // the scene.
    if (!scene || !layer) {
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}

GameScene* GameScene::create()
{
    return mw::makeObject<GameScene>();
}

GameScene::GameScene() = default;

GameScene::~GameScene() = default;

bool GameScene::init()
{
    if (!mw::Layer::init()) {
        return false;
    }
    cacheEnvironment();
    return true;
}

void GameScene::cacheEnvironment()
{
    mw::Director* director = mw::Director::getInstance();
    _stage.scenery = mw::Rect(director->getVisibleOrigin(), director->getVisibleSize());
    // The band is never higher than the design and is centred in the scenery. On a scenery 200
    // points taller than kDesignHeight, the band is kDesignHeight high and starts 100 points above
    // the scenery's bottom; on a shorter one it is the whole scenery.
    const float band = std::min(_stage.scenery.size.height, ShotPhysics::kDesignHeight);
    _stage.visibleSize = mw::Size(_stage.scenery.size.width, band);
    _stage.visibleOrigin = _stage.scenery.origin + mw::Vec2(0, (_stage.scenery.size.height - band) / 2);
    _engine.audioEngine = &Services::audio();
    _engine.spriteFrameCache = mw::SpriteFrameCache::getInstance();
    _engine.animationCache = mw::AnimationCache::getInstance();
}

void GameScene::onEnter()
{
    mw::Layer::onEnter();
}

void GameScene::onEnterTransitionDidFinish()
{
    mw::Layer::onEnterTransitionDidFinish();
}

void GameScene::onExit()
{
    mw::Layer::onExit();
}

// Needs cacheEnvironment to have run, since the feedback at the end is given the band's origin and
// width. It leaves the board, walls and launcher alone; initBoard makes those.
void GameScene::initGameVariables()
{
    _stage.actionNode = mw::Node::create();
    addChild(_stage.actionNode);
    _grid.rowCount = 0;
    _play.started = false;
    _play.gameOver = false;
    _play.paused = false;
    _counters.reset();
    _grid.colorShift = RowDealer::drawColorShift();
    _play.playTime = 0;
    _play.shownTime = 0;
    _play.pushBackTime = 0;
    _danger.dangerCountdown = kDangerSeconds;
    _shooter.pendingPower = 0;
    _scoreboard.bestScore = 0;
    // Read after the counters' reset, so the shown score starts level with the score and has no
    // gap to ease over.
    _scoreboard.shownScore = _counters.score();
    _shooter.bulletReady = false;
    _shooter.aiming = false;
    _shooter.aimAngle = -90;
    _shooter.guideFrame = 0;
    _danger.countdownRunning = false;
    _shooter.showGuide = false;
    _requests.reset();
    _feedback.attach(this, _stage.visibleOrigin.x, _stage.visibleSize.width,
                     [this](mw::Node* node) { removeTrash(node); });
}

// The frames must already be in the sprite frame cache when this runs, as they are looked up by
// name and not loaded here.
void GameScene::initAnimationsAndEffects()
{
    for (const AnimationRecipe& recipe : kAnimations) {
        std::vector<mw::SpriteFrame*> frames;
        for (int i = 1; i <= recipe.frameCount; ++i) {
            // The longest name the table yields, bombexplosion_7.png, has 19 characters; snprintf
            // would cut a longer one off at 63, and the lookup would then miss its frame.
            char name[64];
            std::snprintf(name, sizeof name, recipe.frameFormat, i);
            // A missing frame is left out and the animation plays shorter.
            if (mw::SpriteFrame* frame = _engine.spriteFrameCache->getSpriteFrameByName(name)) {
                frames.push_back(frame);
            }
        }
        // With no frame found, nothing is registered under this name, so whoever asks the cache
        // for it has to cope with its absence.
        if (frames.empty()) {
            continue;
        }
        _engine.animationCache->addAnimation(
            mw::Animation::createWithSpriteFrames(frames, recipe.delayPerFrame, recipe.loops), recipe.name);
    }
}

void GameScene::initDefaultComponents()
{
    mw::Sprite* background = mw::Sprite::create("Graphics/background_gameplay.jpg");
    if (!background) {
        return;
    }
    const mw::Size image = background->getContentSize();
    background->setPosition(_stage.scenery.getMidX(), _stage.scenery.getMidY());
    // Width and height scale separately, so the picture fills the scenery whatever its shape, at
    // the cost of its proportions. An image without size is left unscaled, which avoids a division
    // by zero.
    if (image.width > 0 && image.height > 0) {
        background->setScale(_stage.scenery.size.width / image.width, _stage.scenery.size.height / image.height);
    }
    addChild(background);
    coverAboveTheBand(image);
}

void GameScene::coverAboveTheBand(const mw::Size& image)
{
    // The rows above the band stay out of sight, as off a screen of the
    // design's shape: the background's own top part is drawn again over them.
    const float above = _stage.scenery.getMaxY() - (_stage.visibleOrigin.y + _stage.visibleSize.height);
    // Nothing lies above the band when the scenery is no taller than the design. The height check
    // also protects the division in the scale below.
    if (above <= 0 || image.height <= 0) {
        return;
    }
    // The background is stretched over the whole scenery, so a share of the screen is the same
    // share of the image. With a scenery 1200 high and a band of 1000, 100 points lie above, and
    // the top twelfth of the image is cut out.
    const float share = above / _stage.scenery.size.height;
    mw::SpriteFrame* top =
        mw::SpriteFrame::create("Graphics/background_gameplay.jpg", mw::Rect(0, 0, image.width, image.height * share));
    mw::Sprite* cover = top != nullptr ? mw::Sprite::createWithSpriteFrame(top) : nullptr;
    if (cover == nullptr) {
        return;
    }
    // Anchored at its bottom edge on the band's top, and scaled exactly like the background, the
    // cover matches the picture beneath it and no seam shows.
    cover->setAnchorPoint({0.5f, 0});
    cover->setPosition(_stage.scenery.getMidX(), _stage.visibleOrigin.y + _stage.visibleSize.height);
    cover->setScale(_stage.scenery.size.width / image.width, _stage.scenery.size.height / image.height);
    addChild(cover, kCoverZ);
}

mw::Sprite* GameScene::addFrameSprite(const char* frameName, const mw::Vec2& anchor, const mw::Vec2& position,
                                      int zOrder)
{
    mw::Sprite* sprite = mw::Sprite::createWithSpriteFrameName(frameName);
    if (!sprite) {
        // An empty sprite stands in for a missing frame, so callers can use the result without a
        // null check. It has no size, which is why code dividing by its height must test it first.
        sprite = mw::Sprite::create();
    }
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    addChild(sprite, zOrder);
    return sprite;
}

// Builds from back to front by z order, not by the order of the calls: the board node is at 1, the
// walls at 2, the launcher's pieces from 3 to 6 and the mascot at 8. Run it after
// cacheEnvironment, whose band gives the positions.
void GameScene::initBoard()
{
    const float w = _stage.visibleSize.width;
    const float h = _stage.visibleSize.height;
    const float ox = _stage.visibleOrigin.x;
    const float oy = _stage.visibleOrigin.y;
    const float centreX = ox + w / 2;

    _stage.boardNode = mw::Node::create();
    // The board's origin is the middle of the band's top edge, so bubbles below it have negative
    // y: a board point (0, -50) is 50 points under the top, on the centre line.
    _stage.boardNode->setPosition(centreX, oy + h);
    addChild(_stage.boardNode, 1);

    // The walls reach the screen's edges, beyond the band on a tall screen.
    auto addWallStrip = [&](const mw::Vec2& anchor, const mw::Vec2& position) {
        mw::Sprite* strip = addFrameSprite("thanhdoc.png", anchor, position, 2);
        if (strip->getContentSize().height > 0) {
            strip->setScaleY(_stage.scenery.size.height / strip->getContentSize().height);
        }
        return strip;
    };
    // Each of these walls is anchored on its inner edge, so its x is the line facing the board.
    // The x of 0 is only a start; layOutSides is what places the walls.
    _sides.leftWall = addWallStrip({1, 0.5f}, {0, oy + h / 2});
    _sides.rightWall = addWallStrip({0, 0.5f}, {0, oy + h / 2});
    // These two are anchored the other way round, on the outer edge, and so lie just inside the
    // screen's sides. They are not kept in a member because their place is final.
    addWallStrip({0, 0.5f}, {ox, oy + h / 2});
    addWallStrip({1, 0.5f}, {ox + w, oy + h / 2});
    addFrameSprite("co.png", {0.5f, 0}, {centreX, oy}, 9);

    _danger.dangerLine = addFrameSprite("day.png", mw::Vec2::ANCHOR_MIDDLE, {}, 2);
    _danger.dangerLineLeftCap = addFrameSprite("ica.png", mw::Vec2::ANCHOR_MIDDLE, {}, 5);
    _danger.dangerLineRightCap = addFrameSprite("ica.png", mw::Vec2::ANCHOR_MIDDLE, {}, 5);

    _shooter.launcher = addFrameSprite("sung1.png", {0.5f, 0.2f}, {centreX, 100}, 4);
    addFrameSprite("sung3.png", mw::Vec2::ANCHOR_MIDDLE, {centreX, 100}, 3);
    addFrameSprite("sung4.png", {0.5f, 0}, {centreX, 60}, 5);
    addFrameSprite("sung2.png", mw::Vec2::ANCHOR_MIDDLE, {centreX, 100}, 6);

    _hud.mascot = addFrameSprite("soc_a.png", mw::Vec2::ANCHOR_MIDDLE, {centreX - 153, 135}, 8);
    _hud.mascotArm = mw::Sprite::createWithSpriteFrameName("soc_c.png");
    if (!_hud.mascotArm) _hud.mascotArm = mw::Sprite::create();
    // The arm and the blink are children of the mascot, placed in its own space, so they follow it
    // wherever it moves; the arm's z of 2 keeps it over the blink.
    _hud.mascotArm->setAnchorPoint({0.11f, 0.78f});
    _hud.mascotArm->setPosition(73, 78);
    _hud.mascotArm->setRotation(20);
    _hud.mascot->addChild(_hud.mascotArm, 2);
    _hud.mascotBlink = mw::Sprite::createWithSpriteFrameName("soc_b.png");
    if (!_hud.mascotBlink) _hud.mascotBlink = mw::Sprite::create();
    _hud.mascotBlink->setAnchorPoint(mw::Vec2::ANCHOR_MIDDLE);
    _hud.mascotBlink->setPosition(80, 112);
    _hud.mascotBlink->setOpacity(0);
    _hud.mascot->addChild(_hud.mascotBlink, 1);
    _hud.mascotBlink->runAction(mw::RepeatForever::create(mw::Sequence::create(
        mw::DelayTime::create(1.5f), mw::Show::create(), mw::DelayTime::create(0.2f), mw::Hide::create())));

    setKeyboardEnabled(true);
    // The row size must be set before initBubbles deals rows of that width. Both calls are
    // virtual, so a mode can change the width or the deal and keep the rest of this assembly.
    setRowSize(BoardGrid::kColumns);
    initBubbles();
}

void GameScene::menuAudioToggleCallback(mw::Ref*)
{
    // The click is asked for before the switch flips, so it is handled under the setting in force
    // until this press.
    playSound("Button");
    const bool soundOn = SoundSwitch::toggle();
    // The item is null until a mode calls setPausePanel; the switch still flips, only without a
    // picture to change.
    if (_hud.soundToggleItem) {
        _hud.soundToggleItem->setNormalImage(
            mw::Sprite::createWithSpriteFrameName(soundOn ? "btn_soundon.png" : "btn_soundoff.png"));
    }
}

void GameScene::menuMoreAppCallback(mw::Ref*)
{
    playSound("Button");
    // Without a gallery the button only clicks. Otherwise the scene is pushed, not replaced, so
    // this game stays on the director's stack and resumes when the gallery is popped.
    if (mw::Scene* gallery = Navigation::current().gallery()) {
        mw::Director::getInstance()->pushScene(mw::TransitionFlipX::create(kSceneTransitionSeconds, gallery));
    }
}

void GameScene::menuRateCallback(mw::Ref*)
{
    playSound("Button");
    GameEvents::current().ratingAsked();
}

void GameScene::removeTrash(mw::Node* node)
{
    if (!node) {
        return;
    }
    // Dropping the node from activeBuffs or from its parent may release the last reference to it.
    // This one keeps it alive until the function returns, as it is still used after the first of
    // those steps.
    mw::RefPtr<mw::Node> keepAlive = node;
    node->setOpacity(0);
    // The name decides whether the list is searched: a tracked buff without kBuffName would stay
    // in activeBuffs after leaving the screen.
    if (node->getName() == kBuffName) {
        std::erase_if(_play.activeBuffs, [node](const mw::RefPtr<mw::Node>& buff) { return buff.get() == node; });
    }
    node->removeFromParent();
}

void GameScene::playSound(const std::string& name)
{
    // The engine pointer is set by cacheEnvironment; a sound asked for before that is silently
    // dropped.
    if (_engine.audioEngine) {
        _engine.audioEngine->playEffect(GlobalConfig::getAudioFilePath(name), false, 1.0f, 0.0f, 1.0f);
    }
}

void GameScene::initBubbles()
{
    // The rows come before the bullets because getRandomColor draws from the colours on the board
    // and gives -1 when it is empty.
    for (int i = 0; i < kInitialRows; ++i) {
        createBubblesRow();
    }
    dealBullets();
}

void GameScene::dealBullets()
{
    // Clearing these only lets go of the scene's references; a bubble that still has a parent
    // stays in the node tree.
    _shooter.currentBullet = nullptr;
    _shooter.nextBullet = nullptr;
    _shooter.bulletReady = false;
    createBubbleBullet();
    createShootArrow();
}

// Keeps references only. The mode that built these nodes also adds them to the tree, and a second
// call lets go of the former set.
void GameScene::setTopBar(mw::Sprite* bar, mw::Menu* menu, mw::Label* scoreLabel, mw::Label* secondaryLabel)
{
    _hud.topBar = bar;
    _hud.hudMenu = menu;
    _hud.scoreLabel = scoreLabel;
    _hud.secondaryLabel = secondaryLabel;
}

void GameScene::setPausePanel(mw::Node* layer, mw::MenuItemSprite* soundToggleItem)
{
    _hud.pauseLayer = layer;
    // This is the item whose picture menuAudioToggleCallback swaps, so it should be created
    // showing the current sound setting.
    _hud.soundToggleItem = soundToggleItem;
}

float GameScene::vectorToAngle(const mw::Vec2& v)
{
    return ShotPhysics::vectorToAngle(v);
}

float GameScene::rangeBetween2Vector(const mw::Vec2& a, const mw::Vec2& b)
{
    return a.distance(b);
}

// Position, rotation and scale all work from the sprite's anchor, so it spans the two points only
// when anchored at the middle of its left edge.
void GameScene::connect2PointsWithSprite(const mw::Vec2& from, const mw::Vec2& to, mw::Sprite* sprite, bool stretch)
{
    sprite->setPosition(from);
    // The y difference is reversed because scene y grows upwards while a sprite's rotation turns
    // clockwise: from (0, 0) to (30, 40) the vector passed is (30, -40).
    sprite->setRotation(vectorToAngle({to.x - from.x, from.y - to.y}));
    const float width = sprite->getContentSize().width;
    // For that same pair the distance is 50, so a sprite 100 wide gets a scale of 0.5. Without
    // stretch the scale is not touched, and one set by an earlier call remains.
    if (stretch && width > 0) {
        sprite->setScaleX(rangeBetween2Vector(from, to) / width);
    }
}
