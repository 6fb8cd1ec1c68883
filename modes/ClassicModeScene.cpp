// ClassicModeScene: creation, start-up, the HUD and panels, records and menus.
#include "modes/ClassicModeScene.h"

#include "shell/GlobalConfig.h"
#include "shell/Services.h"
#include "shell/SettingsKeys.h"
#include "shell/DumpWriter.h"
#include "shell/GameEvents.h"

#include "mw/Animate.h"
#include "mw/Animation.h"
#include "mw/AnimationCache.h"
#include "mw/Menu.h"
#include "mw/Scene.h"
#include "mw/SpriteFrameCache.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kUpgradeBirdFrames = 4;
constexpr float kUpgradeBirdFrameSeconds = 0.07f;
constexpr int kUpgradeBirdZ = 8;
constexpr float kUpgradeBirdPictureScale = 0.5f;
constexpr int kFirstBulletPower = 5;
// The fill of the target bar is at most this long.
constexpr float kTargetBarLength = 129;
// Below this share of the level left, the bar's ends shrink instead of the fill.
constexpr float kTargetBarEndShare = 0.1f;
constexpr float kDangerLineHeight = 210;
// Works out to 500.
constexpr float kStartBoardY = 800 / 2 + 100;

// Difficulties other than 1 and 2 start with three colours, the fewest of the three cases.
int colorCountFor(int difficulty)
{
    switch (difficulty) {
    case 1:
        return 4;
    case 2:
        return 6;
    default:
        return 3;
    }
}

// The hints of the first game.
constexpr HintCard::Line kFirstGameHints[] = {
    {"soc_a.png", "Tap the squirrel to swap the two bubbles"},
    {"trym1.png", "Hit the bird, or its colour joins the game"},
    {"socroi1.png", "Burst a shaking gift bubble for a power"},
    {"ica.png", "Bubbles 7 s below the red line end the game"},
};

constexpr const char* kBirdHintTitle = "The bird";
constexpr HintCard::Line kBirdHints[] = {
    {"trym1.png", "A bird carries a new colour up the board"},
    {"trym1.png", "Hit it, or its colour joins the game"},
};

} // namespace

mw::Scene* ClassicModeScene::createScene(const GameRequest& request)
{
    return sceneHolding(create(request));
}

ClassicModeScene* ClassicModeScene::create(const GameRequest& request)
{
    return makeFor<ClassicModeScene>(request);
}

// The order matters: the level is set before the HUD prints it, the bar is built before updateHUD
// resizes it, and the bird's animation is registered before initBoard looks it up. A failing base
// class stops everything else.
bool ClassicModeScene::init()
{
    if (!GameScene::init()) {
        return false;
    }
    GlobalConfig::getInstance()->setSceneTag(dumpSceneName());
    initGameVariables();
    initAnimationsAndEffects();
    initDefaultComponents();
    initHUD();
    updateHUD();
    initMessages();
    initBoard();
    GameEvents::current().screenShown(ModeHud::format("ClassicModeScene-%d-%d", request().difficulty, _progress.level));
    setKeypadEnabled(true);
    return true;
}

void ClassicModeScene::initGameVariables()
{
    GameScene::initGameVariables();
    setColorCount(colorCountFor(request().difficulty));
    showScoreAtOnce();
    _progress.level = 1;
    _bird.birdTimer = kBirdPeriodSeconds;
    _bird.birdsHit = 0;
    _progress.shakeTimer = 0;
    _progress.fastDescentTime = 0;
    // The score is the one value read back for a continued game, and the level is worked out from
    // it. A negative stored score counts as 0, which keeps the level at 1 or higher.
    if (request().continued) {
        const IntSetting saved = SettingsKeys::gameSavedScore(request().difficulty);
        setScore(std::max(0, Services::settings().getIntegerForKey(saved.key, saved.defaultValue)));
        // Whole levels' worth of points, plus one: a score of two and a half times kLevelPoints
        // means level 3.
        _progress.level = counters().score() / kLevelPoints + 1;
    }
}

void ClassicModeScene::initAnimationsAndEffects()
{
    GameScene::initAnimationsAndEffects();
    std::vector<mw::SpriteFrame*> frames;
    for (int i = 1; i <= kUpgradeBirdFrames; ++i) {
        // Missing pictures are left out of the animation. If none is found nothing is registered,
        // and initBoard then shows the bird without flapping.
        if (mw::SpriteFrame* frame =
                engine().spriteFrameCache->getSpriteFrameByName(ModeHud::format("trym%d.png", i))) {
            frames.push_back(frame);
        }
    }
    if (!frames.empty()) {
        engine().animationCache->addAnimation(
            mw::Animation::createWithSpriteFrames(frames, kUpgradeBirdFrameSeconds, mw::Animation::Forever),
            "UpgradeBird");
    }
}

void ClassicModeScene::initBoard()
{
    GameScene::initBoard();
    chargeNextBullet(kFirstBulletPower);
    // An empty sprite carries the picture, so the bird can be moved as a whole while the scale and
    // the flapping stay on the child. It waits far outside the view.
    _bird.upgradeBird = mw::Sprite::create();
    _bird.upgradeBird->setPosition(-1000, -1000);
    mw::Sprite* picture = ModeHud::frameSprite("trym1.png");
    picture->setScale(kUpgradeBirdPictureScale);
    if (mw::Animation* flap = engine().animationCache->getAnimation("UpgradeBird")) {
        picture->runAction(mw::Animate::create(flap));
    }
    _bird.upgradeBird->addChild(picture, 1);
    addChild(_bird.upgradeBird, kUpgradeBirdZ);
    _bird.upgradeBubble = nullptr;
    _progress.boardY = boardNode()->getPositionY();
}

// buildTopBarAndPausePanel comes first, because the level label and the bar that the target bar is
// attached to are used right after it.
void ClassicModeScene::initHUD()
{
    buildTopBarAndPausePanel("diem.png", "level.png", action(&ClassicModeScene::menuQuitAndSaveCallback));
    hud().secondaryLabel->setString(ModeHud::format("%d", _progress.level));
    initTargetBar();
}

// Puts the bar together from a left end, a fill and a right end on a common base. The pieces are
// anchored at their left edge, so updateTargetBar can stretch them to the right without moving
// their start.
void ClassicModeScene::initTargetBar()
{
    const mw::Size t = hud().topBar->getContentSize();
    mw::Sprite* base = ModeHud::frameSprite("timebar_base.png");
    base->setAnchorPoint({0, 0.5f});
    // The offset comes to 220 left of the top bar's middle, which is 20 in from the edge if the
    // bar is 480 wide.
    base->setPosition(t.width / 2 - 480.0f / 2 + 20, t.height / 2 - 30);
    hud().topBar->addChild(base, 1);
    const mw::Size b = base->getContentSize();

    _targetBar.targetBarLeft = ModeHud::frameSprite("timebar_rear.png");
    _targetBar.targetBarLeft->setAnchorPoint({0, 0.5f});
    _targetBar.targetBarLeft->setPosition(12, b.height / 2);
    base->addChild(_targetBar.targetBarLeft, 1);
    const mw::Vec2 left = _targetBar.targetBarLeft->getPosition();
    const float leftWidth = _targetBar.targetBarLeft->getContentSize().width;

    _targetBar.targetBarFill = ModeHud::frameSprite("timebar.png");
    _targetBar.targetBarFill->setAnchorPoint({0, 0.5f});
    // Overlaps the left end by 2 so that no gap shows between them.
    _targetBar.targetBarFill->setPosition(left.x + leftWidth - 2, left.y);
    base->addChild(_targetBar.targetBarFill, 2);

    _targetBar.targetBarRight = ModeHud::frameSprite("timebar_rear.png");
    // The right end is the left end's picture mirrored.
    _targetBar.targetBarRight->setFlippedX(true);
    _targetBar.targetBarRight->setAnchorPoint({0, 0.5f});
    _targetBar.targetBarRight->setPosition(left.x + leftWidth + _targetBar.targetBarFill->getContentSize().width,
                                           left.y);
    base->addChild(_targetBar.targetBarRight, 1);

    mw::Sprite* knob = ModeHud::frameSprite("timebar_sphere.png");
    knob->setAnchorPoint({0, 0});
    knob->setPosition(4, 3);
    base->addChild(knob, 2);
}

void ClassicModeScene::initMessages()
{
    buildResultPanels(
        "Graphics/target.png",
        {"btn_home.png", "btn_homeclick.png", {-100, 0}, action(&ClassicModeScene::menuQuitAndSaveCallback)},
        {"btn_next.png", "btn_nextclick.png", {100, 0}, action(&ClassicModeScene::menuNextLevelCallback)});
}

// Moves the shown score along and checks for a finished level, then redraws the bar and the score.
// The win check runs when easeShownScore returns true, and it compares the real score, not the
// shown one.
void ClassicModeScene::updateHUD()
{
    if (easeShownScore()) {
        // Widened before multiplying, so a high level cannot overflow an int.
        const long long target = static_cast<long long>(_progress.level) * kLevelPoints;
        // Reaching the target exactly is not enough; it has to be passed. showWinScene then raises
        // the level and pauses, so the same target does not win twice.
        if (play().started && !play().paused && !play().gameOver && counters().score() > target) {
            showWinScene();
        }
    }
    updateTargetBar();
    hud().scoreLabel->setString(ModeHud::format("%d", scoreboard().shownScore));
}

// Draws how much of the level is left, so the bar gets shorter as the score grows. It follows the
// shown score and therefore moves along with the counting digits.
void ClassicModeScene::updateTargetBar()
{
    const double left = static_cast<double>(_progress.level) * kLevelPoints - scoreboard().shownScore;
    // Clamped because the shown score can already be past the target, which would make the share
    // negative.
    const float share = std::clamp(static_cast<float>(left / kLevelPoints), 0.0f, 1.0f);
    const float leftX = _targetBar.targetBarLeft->getPositionX();
    const float leftWidth = _targetBar.targetBarLeft->getContentSize().width;
    if (share >= kTargetBarEndShare) {
        const float fillWidth = _targetBar.targetBarFill->getContentSize().width;
        // Scales the picture to the wanted length: with half the level left the fill is 64.5 long,
        // whatever its own width. A picture without width would mean dividing by zero, so it gets
        // scale 0.
        _targetBar.targetBarFill->setScale(fillWidth > 0 ? kTargetBarLength / fillWidth * share : 0, 1);
        _targetBar.targetBarLeft->setScaleX(1);
        _targetBar.targetBarRight->setScaleX(1);
        // Keeps the right end attached to the fill's current end, with an overlap of 4.
        _targetBar.targetBarRight->setPositionX(leftX + leftWidth + fillWidth * _targetBar.targetBarFill->getScaleX() -
                                                4);
    } else {
        // Runs from almost 2 just below the limit down to 1 when nothing is left: a share of 0.05
        // gives 1.5. The fill is gone by then, so the two ends alone show the remainder.
        const float endScale = (share + kTargetBarEndShare) / kTargetBarEndShare;
        _targetBar.targetBarFill->setScaleX(0);
        _targetBar.targetBarLeft->setScaleX(endScale);
        _targetBar.targetBarRight->setScaleX(endScale);
        _targetBar.targetBarRight->setPositionX(leftX + leftWidth * _targetBar.targetBarLeft->getScaleX() - 4);
    }
}

// The level is raised before the records, which compare it, and the records before the texts,
// which print them.
void ClassicModeScene::saveResult(bool won)
{
    if (won) {
        // Taken from the score and not just increased by one, so a large burst can skip levels:
        // from level 1, a score of 2.3 times kLevelPoints leads to level 3.
        _progress.level = counters().score() / kLevelPoints + 1;
    }
    raiseRecords();
    if (won) {
        writeWinTexts();
    } else {
        writeLoseTexts(_bestLevel);
    }
}

// Loads both records for this difficulty and writes one back when this game has beaten it. After a
// win the level is already the next one, so the record holds the level reached and not the last
// one completed.
void ClassicModeScene::raiseRecords()
{
    mw::SettingsStore& settings = Services::settings();
    const IntSetting highScore = SettingsKeys::endlessHighScore(request().difficulty);
    setBestScore(settings.getIntegerForKey(highScore.key, highScore.defaultValue));
    if (scoreboard().bestScore < counters().score()) {
        setBestScore(counters().score());
        settings.setIntegerForKey(highScore.key, scoreboard().bestScore);
    }
    const IntSetting highLevel = SettingsKeys::endlessHighLevel(request().difficulty);
    _bestLevel = settings.getIntegerForKey(highLevel.key, highLevel.defaultValue);
    if (_bestLevel < _progress.level) {
        _bestLevel = _progress.level;
        settings.setIntegerForKey(highLevel.key, _bestLevel);
    }
}

// Expects saveResult to have raised the level: the target shown is the coming level's, and the
// completed level is one less.
void ClassicModeScene::writeWinTexts()
{
    const float w = visibleSize().width;
    const float h = visibleSize().height;
    ModeHud::replacePanelText(hud().winLayer.get(),
                              {"TargetLabel",
                               ModeHud::format("Target Level %d:    %lld", _progress.level,
                                               static_cast<long long>(_progress.level) * kLevelPoints),
                               mw::Vec2::ANCHOR_MIDDLE,
                               {w / 2, h / 2 + 58},
                               ModeHud::kRecordColor});
    ModeHud::replacePanelText(hud().winLayer.get(), {"TargetCompleteLabel",
                                                     ModeHud::format("Level %d Completed", _progress.level - 1),
                                                     mw::Vec2::ANCHOR_MIDDLE,
                                                     {w / 2, h / 2 + 140},
                                                     std::nullopt});
}

void ClassicModeScene::writeLoseTexts(int bestLevelReached)
{
    const float w = visibleSize().width;
    const float h = visibleSize().height;
    ModeHud::replacePanelText(
        hud().loseLayer.get(),
        {"LoseLabel", "Endless Puzzle", mw::Vec2::ANCHOR_MIDDLE, {w / 2, h / 2 + 140}, std::nullopt});
    // Shows the record that raiseRecords has just loaded or raised, so that has to run first.
    ModeHud::replacePanelText(hud().loseLayer.get(), {"BestScoreLabel",
                                                      ModeHud::format("Best Score :      %d", scoreboard().bestScore),
                                                      {0, 0.5f},
                                                      {w / 2 - 125, h / 2 + 75},
                                                      ModeHud::kRecordColor});
    ModeHud::replacePanelText(hud().loseLayer.get(), {"BestLevelLabel",
                                                      ModeHud::format("Best Level  :      %d", bestLevelReached),
                                                      {0, 0.5f},
                                                      {w / 2 - 125, h / 2 + 21},
                                                      ModeHud::kRecordColor});
    // This game's own score, on a third strip under the records.
    ModeHud::replacePanelText(hud().loseLayer.get(), {kLoseScoreLabel,
                                                      ModeHud::format(kLoseScoreFormat, counters().score()),
                                                      {0, 0.5f},
                                                      {w / 2 - 125, h / 2 + kLoseScoreRowY},
                                                      ModeHud::kRecordColor});
}

// Ends a level but not the game: play is paused and the score carries on until
// menuNextLevelCallback takes it up again.
void ClassicModeScene::showWinScene()
{
    GameEvents::current().gameEnded();
    saveResult(true);
    setPaused(true);
    showEndPanel(hud().winLayer.get(), "WinSound");
    // Has to follow saveResult, so that the label shows the new level. The event below reports
    // that new level as well.
    hud().secondaryLabel->setString(ModeHud::format("%d", _progress.level));
    GameEvents::current().levelWon(ModeHud::format("ClassicModeScene-%d-%d", request().difficulty, _progress.level));
}

// Unlike a win this ends the game, after which keepForLater no longer saves anything.
void ClassicModeScene::showLoseScene()
{
    GameEvents::current().gameEnded();
    saveResult(false);
    endGame();
    showEndPanel(hud().loseLayer.get(), "LoseSound");
}

void ClassicModeScene::menuQuitAndSaveCallback(mw::Ref*)
{
    playSound("Button");
    saveContinue();
    leaveForTitle();
}

// A finished game is not offered for continuing, so what is stored stays as it is.
void ClassicModeScene::keepForLater()
{
    if (!play().gameOver) {
        saveContinue();
    }
}

void ClassicModeScene::saveContinue()
{
    mw::SettingsStore& settings = Services::settings();
    const BoolSetting saved = SettingsKeys::gameSaved(request().difficulty);
    // Level 1 is not worth keeping, and neither is a game whose danger countdown is running. In
    // both cases the flag is cleared, which also withdraws a game saved earlier, and the stored
    // score is not touched.
    const bool keep = !danger().countdownRunning && _progress.level >= 2;
    settings.setBoolForKey(saved.key, keep);
    if (keep) {
        // The score is enough, because initGameVariables works out the level from it.
        settings.setIntegerForKey(SettingsKeys::gameSavedScore(request().difficulty).key, counters().score());
    }
}

// Leaves without keeping the game; a game saved earlier at this difficulty can no longer be
// continued either.
void ClassicModeScene::menuQuitCallback(mw::Ref*)
{
    playSound("Button");
    Services::settings().setBoolForKey(SettingsKeys::gameSaved(request().difficulty).key, false);
    leaveForTitle();
}

// Takes back the pause from showWinScene and hides its panel. The action node is resumed as well,
// since waits such as the launcher's ready delay run on it.
void ClassicModeScene::menuNextLevelCallback(mw::Ref*)
{
    playSound("Button");
    hud().winLayer->setVisible(false);
    hud().hudMenu->setEnabled(true);
    setPaused(false);
    actionNode()->resume();
}

void ClassicModeScene::menuReplayCallback(mw::Ref*)
{
    playSound("Button");
    GameRequest newGame = request();
    // The running game may itself have been a continued one; without this the replay would start
    // from the saved score again.
    newGame.continued = false;
    playRequest(newGame);
}

float ClassicModeScene::dangerLineY() const
{
    return kDangerLineHeight;
}

float ClassicModeScene::startBoardY() const
{
    return kStartBoardY;
}

void ClassicModeScene::winPanelBackAction()
{
    // Going back from the win panel does the same as its Next button. The callback does not use
    // its argument.
    menuNextLevelCallback(this);
}

void ClassicModeScene::beginPlay()
{
    // Replaces the height noted in initBoard with the board's height at the moment play begins.
    _progress.boardY = boardNode()->getPositionY();
    ModeScene::beginPlay();
}

const char* ClassicModeScene::dumpSceneName() const
{
    // Also the tag that init hands to GlobalConfig, so changing it changes both.
    return "ClassicModeScene";
}

void ClassicModeScene::dumpState(DumpWriter& out) const
{
    GameScene::dumpState(out);
    out.field("level", progress().level);
    out.field("birdTimer", bird().birdTimer);
    out.field("birdsHit", bird().birdsHit);
    out.field("boardY", progress().boardY);
    out.field("fastDescentTime", progress().fastDescentTime);
    // Without a bird the waiting place outside the view is written, so the field is there in
    // either case.
    out.pointField("upgradeBird", bird().upgradeBird ? bird().upgradeBird->getPosition() : mw::Vec2(-1000, -1000));
}

void ClassicModeScene::offerInPlayHints()
{
    ModeScene::offerInPlayHints();
    // Without a bird the height is set just below the visible area, so the test fails and no hint
    // is offered. The hint comes when the bird is in view, where the player can see what it is
    // about.
    const float birdY = _bird.upgradeBird ? _bird.upgradeBird->getPositionY() : visibleOrigin().y - 1;
    if (birdY > visibleOrigin().y && birdY < visibleOrigin().y + visibleSize().height) {
        offerHint(SettingsKeys::birdHintShown(), kBirdHintTitle, kBirdHints);
    }
}

ModeScene::FirstGameHints ClassicModeScene::firstGameHints() const
{
    return {SettingsKeys::endlessHintShown(), kFirstGameHints};
}
