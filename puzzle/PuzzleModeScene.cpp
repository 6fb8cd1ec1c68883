/*
 * Runs one puzzle level from map file to result panel. init() sets the counters, builds the
 * labels, then the panels, then the board, and later steps use what earlier ones made. While the
 * game runs, updateBoard() turns a landed shot into a burst or a miss. Misses only raise
 * rowsDescended, from which boardTargetY() derives the height that MoveBubbleBoard() slides to. A
 * loss comes from the danger countdown there, a win from updateHUD(). Both endings go through
 * saveResult(), which must run before the panel shows because it fills in the texts and the star
 * count.
 */
#include "puzzle/PuzzleModeScene.h"

#include "shell/GlobalConfig.h"
#include "shell/Services.h"
#include "shell/SettingsKeys.h"
#include "shell/DumpWriter.h"
#include "shell/GameEvents.h"

#include "mw/FileUtils.h"
#include "mw/Log.h"
#include "mw/Menu.h"
#include "mw/MoveTo.h"
#include "mw/ScaleTo.h"
#include "mw/Scene.h"
#include "mw/services/SettingsStore.h"
#include "mw/Spawn.h"
#include "mw/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Board heights are measured from this fixed height, not from the visible height that places the
// walls and panels.
constexpr float kDesignHeight = 800;
constexpr float kRowHeight = BoardGrid::kRowHeight;
// The puzzle board stands a quarter cell right of the other modes', between
// walls a quarter cell further in.
constexpr float kQuarterCell = BoardGrid::kCellWidth / 4;
constexpr float kDangerLineHeight = 210;
// A plain shot that bursts nothing and rests lower than this falls at once.
constexpr float kFallLine = kDangerLineHeight - kRowHeight / 2;
// Settling shots stop at the row under the ceiling.
constexpr float kCeilingBoardY = PuzzleModeScene::kMapRows * kRowHeight - kRowHeight - 8;
// The board rests this far below the top of its 15 rows.
constexpr float kBoardRestDrop = 64;
constexpr float kBoardStep = 5;
// Must stay larger than kBoardStep: a step is then taken only from 6 or more points away, so it
// cannot jump past the target and make the board swing around it.
constexpr int kBoardSnapDistance = 6;
constexpr int kCeilingLineZ = 2;
// Not kGoDelaySeconds: inside the scene that name is the base class's 2 s.
constexpr float kPuzzleGoDelaySeconds = 2.5f;
// A gift is drawn from kFirstGiftPower up to kFirstGiftPower + kGiftPowerCount - 1, so 2 to 4.
// Each of these values needs a case in grantPower().
constexpr int kFirstGiftPower = 2;
constexpr int kGiftPowerCount = 3;
constexpr float kShortBuffSeconds = 30;
constexpr float kLongBuffSeconds = 60;
constexpr int kPanelTextZ = 3;
constexpr float kStarSpacing = 60;
constexpr float kStarLift = 135;
constexpr float kStarScale = 0.4f;
// Lit stars wait at one and a half times the visible height, spread wide and 20 times their final
// scale, until flyInStars() brings them in.
constexpr float kLitStarStartSpacing = 1000;
constexpr float kLitStarStartScale = 8;
constexpr float kStarFlightSeconds = 1;
constexpr mw::Color3B kLoseRecordColor{150, 30, 30};
// The puzzle panels draw their texts at 0.8 of the font size.
constexpr float kPanelTextScale = 0.8f;

// The hints of the first game.
constexpr HintCard::Line kFirstGameHints[] = {
    {"soc_a.png", "Tap the squirrel to swap the two bubbles"},
    {"socroi1.png", "One bubble carries a gift power: burst it"},
    {"bubble1.png", "7 shots that burst nothing lower the board"},
    {"ica.png", "Bubbles 7 s below the red line end the game"},
};

} // namespace

mw::Scene* PuzzleModeScene::createScene(const GameRequest& request)
{
    return sceneHolding(create(request));
}

PuzzleModeScene* PuzzleModeScene::create(const GameRequest& request)
{
    return makeFor<PuzzleModeScene>(request);
}

// The order matters: updateHUD() writes the label made by initHUD() and runs before any bubble or
// panel exists, so play().started must still be false here or the empty board would count as a
// win. An unreadable map does not make init() fail; onEnterTransitionDidFinish() deals with it.
bool PuzzleModeScene::init()
{
    if (!GameScene::init()) {
        return false;
    }
    GameEvents::current().screenShown(ModeHud::format("PuzzleModeScene-%d", request().level + 1));
    GlobalConfig::getInstance()->setSceneTag(dumpSceneName());
    initGameVariables();
    initAnimationsAndEffects();
    initDefaultComponents();
    initHUD();
    updateHUD();
    initMessages();
    initBoard();
    setKeypadEnabled(true);
    return true;
}

// Must run before anything asks for startBoardY(), which is computed from rowsDescended.
void PuzzleModeScene::initGameVariables()
{
    GameScene::initGameVariables();
    _progress.rowsDescended = 0;
    _progress.missesLeft = kMissesPerLowering;
    const IntSetting best = SettingsKeys::puzzleHighScore(request().level);
    setBestScore(Services::settings().getIntegerForKey(best.key, best.defaultValue));
    showScoreAtOnce();
    setScoreMultiplier(1);
}

void PuzzleModeScene::initBoard()
{
    // Created before the base builds the board, because setRowSize() dereferences the ceiling
    // line.
    _map.ceilingLine = ModeHud::frameSprite("day.png");
    _map.ceilingLine->setAnchorPoint({0.5f, 0});
    GameScene::initBoard();
    // An empty node with the buff's tag is enough to register the long guide. It goes in through
    // trackBuff() with no duration, unlike the timed buffs of grantPower().
    mw::Node* longGuide = mw::Node::create();
    longGuide->setTag(kLongGuideBuffTag);
    trackBuff(longGuide);
    boardNode()->addChild(_map.ceilingLine.get(), kCeilingLineZ);
    // Needs the bubbles already on the board; with none it does nothing.
    giveGiftPower();
}

void PuzzleModeScene::giveGiftPower()
{
    // Also keeps the remainder below from dividing by zero.
    if (boardBubbles().empty()) {
        return;
    }
    Bubble* gifted = boardBubbles()[static_cast<std::size_t>(lrand48()) % boardBubbles().size()];
    // Only one draw is made: if it lands on a bubble whose type is not above kBlank, the level has
    // no gift. For the others, lrand48() % 3 + 2 gives 2, 3 or 4.
    if (gifted->bubbleType > Bubble::kBlank) {
        gifted->setPower(static_cast<int>(lrand48() % kGiftPowerCount) + kFirstGiftPower);
    }
}

void PuzzleModeScene::setRowSize(int n)
{
    placeWalls(n, kQuarterCell);
    const float w = visibleSize().width;
    const float h = visibleSize().height;
    // The board must be in place before the ceiling line is positioned, since convertToNodeSpace()
    // below depends on it.
    boardNode()->setPosition(visibleOrigin() + mw::Vec2(w / 2 + kQuarterCell, h));
    _map.ceilingLine->setScaleX(danger().dangerLine->getScaleX());
    // Converting the window centre to board space takes the quarter-cell shift back out, so the
    // line is centred on the window and not on the board. Row kMapRows is one above the top row
    // 14; half a row below its position is the upper edge of row 14, where the line's bottom
    // anchor sits.
    _map.ceilingLine->setPosition(boardNode()->convertToNodeSpace({w / 2, h}).x,
                                  getRealPositonOfGrid(0, kMapRows).y - kRowHeight / 2);
}

// A file that is not found becomes an empty byte vector, which readFromBytes() rejects as too
// short, so a missing and a short file end the same way: the record cleared and false returned.
bool PuzzleModeScene::loadMapData()
{
    const std::string name = MapData::fileNameForLevel(request().level);
    mw::FileUtils* files = mw::FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(name);
    const std::vector<unsigned char> bytes =
        path.empty() ? std::vector<unsigned char>() : files->getDataFromFile(path, MapData::FileSize);
    if (!_map.mapData.readFromBytes(bytes)) {
        mw::log("puzzle level %d: map %s is missing or not %zu bytes long; leaving the level", request().level + 1,
                name.c_str(), MapData::FileSize);
        return false;
    }
    return true;
}

void PuzzleModeScene::initBubbles()
{
    // No early return is needed on failure: the cleared record yields no placements, and the flag
    // stops the empty board from being played as a won level.
    _map.mapUnreadable = !loadMapData();
    for (const MapData::Placement& placement : _map.mapData.puzzlePlacements()) {
        createBubbleAt(placement.type, placement.column, placement.row);
    }
    setRowCount(kMapRows);
    dealBullets();
}

void PuzzleModeScene::initHUD()
{
    buildTopBarAndPausePanel("diem.png", "level.png", action(&ModeScene::menuQuitCallback));
    hud().secondaryLabel->setString(ModeHud::format("%d", request().level + 1));
}

void PuzzleModeScene::initMessages()
{
    const ModeHud::Button home{"btn_home.png", "btn_homeclick.png", {0, 0}, action(&ModeScene::menuQuitCallback)};
    const ModeHud::Button back{
        "btn_back.png", "btn_backclick.png", {-150, 0}, action(&PuzzleModeScene::menuPrevLevelCallback)};
    setWinPanel(ModeHud::buildWinPanel(
        this, screenArea(), "Graphics/completed 2.png",
        {home,
         {"btn_next.png", "btn_nextclick.png", {150, 0}, action(&PuzzleModeScene::menuNextLevelCallback)},
         back}));
    // Adds its sprites to hud().winLayer, so the win panel has to be set first.
    addStars();

    // Replay stands left of home, as on every result panel.
    const mw::Vec2 raised(0, 20);
    setLosePanel(ModeHud::buildLosePanel(
        this, screenArea(), "Graphics/game over 2.png",
        {{home.normalFrame, home.pressedFrame, {150, 20}, home.action},
         {"btn_restart.png", "btn_restartclick.png", raised, action(&PuzzleModeScene::menuReplayCallback)},
         {back.normalFrame, back.pressedFrame, back.position + raised, back.action}}));
}

// Lays down three grey stars at their final places and three lit ones off screen, one layer higher
// so that they cover the grey ones on arrival. The loop runs left to right, and flyInStars()
// relies on that order.
void PuzzleModeScene::addStars()
{
    const float w = visibleSize().width;
    const float h = visibleSize().height;
    for (int i = -1; i <= 1; ++i) {
        const auto offset = static_cast<float>(i);
        mw::Sprite* grey = ModeHud::frameSprite("ic_star_gray.png");
        grey->setPosition(w / 2 + kStarSpacing * offset, h / 2 + kStarLift);
        grey->setScale(kStarScale);
        hud().winLayer->addChild(grey, kPanelTextZ);
        mw::Sprite* lit = ModeHud::frameSprite("ic_star_lighting.png");
        lit->setPosition(w / 2 + kLitStarStartSpacing * offset, 1.5f * h);
        lit->setScale(kLitStarStartScale);
        hud().winLayer->addChild(lit, kPanelTextZ + 1);
        addWinStar(lit);
    }
}

void PuzzleModeScene::onEnterTransitionDidFinish()
{
    if (!_map.mapUnreadable) {
        ModeScene::onEnterTransitionDidFinish();
        return;
    }
    // Calls GameScene's version directly to pass over ModeScene's, which the readable case above
    // uses, and then leaves the level.
    GameScene::onEnterTransitionDidFinish();
    menuQuitCallback(nullptr);
}

// A hit is resolved before the requests are served, so the burst it asks for is handled in the
// same frame. The board moves last, after the shot has been judged at the board's current height.
void PuzzleModeScene::updateBoard(float dt)
{
    updateScoreMultiplier();
    measureBoard(visibleSize().height);
    Bubble* hit = updateFlyingBubble(dt);
    if (hit) {
        playSound("BubbleTouch");
        resolveHit(hit);
    }
    // Read before serving, since serving may clear the requests.
    const bool boardChanges = requests().anyRequest();
    serveBoardRequests();
    if (boardChanges && !boardBubbles().empty()) {
        updateBubbleBullets();
    }
    reloadAfterSettling(hit);
    MoveBubbleBoard(dt);
}

Bubble* PuzzleModeScene::updateFlyingBubble(float)
{
    // The frame time is ignored, so the shot's speed follows the frame rate. shotCeilingBoardY()
    // reports this same ceiling; change the two together.
    return flyUnderCeiling(kCeilingBoardY);
}

std::optional<float> PuzzleModeScene::shotCeilingBoardY() const
{
    return kCeilingBoardY;
}

// Only a plain shot that bursts nothing counts as a miss. Special shots and bursting shots return
// earlier and leave missesLeft as it is.
void PuzzleModeScene::resolveHit(Bubble* hit)
{
    if (!Bubble::isPlainColor(hit->bubbleType)) {
        // A spread or a bomb does what it does in every mode.
        resolveLandedBubble(hit);
        return;
    }
    if (collectLanding(hit).bursts()) {
        requestBurst();
        return;
    }
    // This may lower the board's target but does not move the board yet, so the fall line test
    // below still sees the bubble where it landed.
    countMiss();
    if (sceneCentreOf(hit).y < kFallLine) {
        // Holds a reference while the bubble is off the board but still needed by BubbleDropped();
        // without it, removal could free the bubble.
        mw::RefPtr<Bubble> keep = hit;
        takeOffBoard(hit);
        BubbleDropped(hit, -1);
    }
}

// Keeps missesLeft between 1 and 7 from shot to shot: the seventh miss takes it from 1 to 0, adds
// one descended row and refills it to 7.
void PuzzleModeScene::countMiss()
{
    _progress.missesLeft -= 1;
    if (_progress.missesLeft < 1) {
        _progress.rowsDescended += 1;
        _progress.missesLeft = kMissesPerLowering;
    }
}

int PuzzleModeScene::boardTargetY() const
{
    // With a row height of 32 the start is 800 - 15 * 32 - 64 = 256, and one descended row gives
    // 224.
    return static_cast<int>(kDesignHeight - static_cast<float>(_progress.rowsDescended + kMapRows) * kRowHeight -
                            kBoardRestDrop);
}

void PuzzleModeScene::MoveBubbleBoard(float dt)
{
    const int target = boardTargetY();
    // For a lowering from 256 to 224 the gap runs 32, 27, 22, 17, 12, 7, 2, and at 2 the board
    // snaps to the target. The slide takes no account of dt, which only feeds the danger
    // countdown.
    const int gap = static_cast<int>(boardNode()->getPositionY() - static_cast<float>(target));
    if (std::abs(gap) < kBoardSnapDistance) {
        boardNode()->setPositionY(static_cast<float>(target));
    } else {
        // Here the gap is at least 6 either way, so a gap below 1 means the board is under its
        // target and has to rise.
        boardNode()->setPositionY(boardNode()->getPositionY() + (gap < 1 ? kBoardStep : -kBoardStep));
    }
    if (!danger().inDanger) {
        stopDangerWarning();
        return;
    }
    countDownDanger(dt);
    if (danger().dangerCountdown <= 0) {
        showLoseScene();
    }
    if (!danger().countdownRunning) {
        startDangerWarning();
    }
}

void PuzzleModeScene::updateHUD()
{
    // easeShownScore() stands first so that it runs on every call, whatever the other conditions
    // say. The gameOver test keeps the still empty board from winning again on later frames.
    if (easeShownScore() && play().started && !play().gameOver && boardBubbles().empty()) {
        showWinScene();
    }
    hud().scoreLabel->setString(ModeHud::format("%d", scoreboard().shownScore));
}

// The result also decides the scoring: BubbleDestroyed() gives no points for a bubble whose power
// was granted here.
bool PuzzleModeScene::grantPower(const Bubble* bubble)
{
    switch (bubble->power) {
    case 2:
    case 3:
    case 4:
        addBuff(bubble->power, kShortBuffSeconds);
        return true;
    case kLongGuideBuffTag:
        addBuff(kLongGuideBuffTag, kLongBuffSeconds);
        return true;
    default:
        return false;
    }
}

void PuzzleModeScene::BubbleDestroyed(Bubble* bubble, int kind)
{
    // grantPower() must come first in the condition so that bubbles of any type hand over their
    // buff. A plain bubble without one scores 10 times the multiplier, so 20 at a multiplier of 2.
    if (!grantPower(bubble) && Bubble::isPlainColor(bubble->bubbleType)) {
        addScore(kBubblePoints * counters().scoreMultiplier());
    }
    GameScene::BubbleDestroyed(bubble, kind);
}

// A dropped bubble earns no points here but still hands over its buff. Its power is read after the
// base call, so callers must keep the bubble alive throughout, as resolveHit() does.
void PuzzleModeScene::BubbleDropped(Bubble* bubble, int kind)
{
    GameScene::BubbleDropped(bubble, kind);
    grantPower(bubble);
}

int PuzzleModeScene::finalScore() const
{
    // With 800 points and 6 rows descended this gives 800 + 9 * 200 = 2600; with no rows descended
    // the bonus alone is 3000.
    return counters().score() + (kMapRows - _progress.rowsDescended) * kRowBonus;
}

void PuzzleModeScene::showWinScene()
{
    GameEvents::current().gameEnded();
    // Sets starsEarned, which flyInStars() reads, so it has to come before the stars are launched.
    saveResult(true);
    endGame();
    flyInStars();
    showEndPanel(hud().winLayer.get(), "WinSound");
}

void PuzzleModeScene::flyInStars()
{
    const float w = visibleSize().width;
    const float h = visibleSize().height;
    const int shown = std::min(_progress.starsEarned, static_cast<int>(hud().winStars.size()));
    for (int i = 0; i < shown; ++i) {
        // Index 0, 1, 2 maps to offset -1, 0, 1, the places of the grey stars, so one earned star
        // fills the left place and two leave the right one grey.
        const mw::Vec2 place(w / 2 + kStarSpacing * static_cast<float>(i - 1), h / 2 + kStarLift);
        hud().winStars[static_cast<std::size_t>(i)]->runAction(mw::Spawn::create(
            mw::MoveTo::create(kStarFlightSeconds, place), mw::ScaleTo::create(kStarFlightSeconds, kStarScale)));
    }
}

void PuzzleModeScene::showLoseScene()
{
    GameEvents::current().gameEnded();
    saveResult(false);
    endGame();
    showEndPanel(hud().loseLayer.get(), "LoseSound");
}

// Both outcomes may raise the best score, but a loss returns before the completion flag and the
// stars, so it never changes those.
void PuzzleModeScene::saveResult(bool won)
{
    mw::SettingsStore& settings = Services::settings();
    const int final = finalScore();
    const IntSetting bestKey = SettingsKeys::puzzleHighScore(request().level);
    int best = settings.getIntegerForKey(bestKey.key, bestKey.defaultValue);
    if (final > best) {
        best = final;
        settings.setIntegerForKey(bestKey.key, final);
    }
    if (!won) {
        writeLoseTexts(best);
        return;
    }
    // Keyed by the 0-based index of the level just played, not of the next one.
    settings.setBoolForKey(SettingsKeys::unlockedLevel(request().level).key, true);
    // Whole thousands count: 2600 gives 2 stars, 3000 gives 3. The clamp grants one star for a win
    // below 1000 and stops at three above 3999.
    _progress.starsEarned = std::clamp(final / kPointsPerStar, 1, kMostStars);
    const IntSetting starsKey = SettingsKeys::puzzleHighStar(request().level);
    if (settings.getIntegerForKey(starsKey.key, starsKey.defaultValue) < _progress.starsEarned) {
        settings.setIntegerForKey(starsKey.key, _progress.starsEarned);
    }
    writeWinTexts(final, best);
}

// Both lines are anchored at their left edge on the same x, so they start flush however many
// digits the numbers have.
void PuzzleModeScene::writeWinTexts(int final, int best)
{
    const float w = visibleSize().width;
    const float h = visibleSize().height;
    ModeHud::replacePanelText(hud().winLayer.get(), {"ScoreLabel",
                                                     ModeHud::format("Score          :      %d", final),
                                                     {0, 0.5f},
                                                     {w / 2 - 125, h / 2 + 75},
                                                     ModeHud::kRecordColor,
                                                     kPanelTextScale});
    ModeHud::replacePanelText(hud().winLayer.get(), {"HiScoreLabel",
                                                     ModeHud::format("HighScore    :      %d", best),
                                                     {0, 0.5f},
                                                     {w / 2 - 125, h / 2 + 21},
                                                     ModeHud::kRecordColor,
                                                     kPanelTextScale});
}

void PuzzleModeScene::writeLoseTexts(int best)
{
    const float w = visibleSize().width;
    const float h = visibleSize().height;
    ModeHud::replacePanelText(
        hud().loseLayer.get(),
        {"LoseLabel", "PuzzleMode", mw::Vec2::ANCHOR_MIDDLE, {w / 2, h / 2 + 140}, std::nullopt, kPanelTextScale});
    ModeHud::replacePanelText(hud().loseLayer.get(), {"BestScoreLabel",
                                                      ModeHud::format("Score     :      %d", best),
                                                      mw::Vec2::ANCHOR_MIDDLE,
                                                      {w / 2, h / 2 + 75},
                                                      kLoseRecordColor,
                                                      kPanelTextScale});
}

void PuzzleModeScene::menuNextLevelCallback(mw::Ref*)
{
    playSound("Button");
    playLevel(request().level + 1);
}

void PuzzleModeScene::menuPrevLevelCallback(mw::Ref*)
{
    playSound("Button");
    playLevel(request().level - 1);
}

void PuzzleModeScene::menuReplayCallback(mw::Ref*)
{
    playSound("Button");
    playLevel(request().level);
}

// Previous on level 0 asks for -1 and next on level 99 asks for 100; both lead to
// menuQuitCallback(). Otherwise the request is copied and only its level changed, so its other
// settings carry over.
void PuzzleModeScene::playLevel(int level)
{
    if (level < 0 || level >= kLevelCount) {
        menuQuitCallback(nullptr);
        return;
    }
    GameRequest other = request();
    other.level = level;
    playRequest(other);
}

float PuzzleModeScene::dangerLineY() const
{
    return kDangerLineHeight;
}

float PuzzleModeScene::startBoardY() const
{
    // The same height MoveBubbleBoard() aims for, so a new board has no gap to slide across.
    return static_cast<float>(boardTargetY());
}

void PuzzleModeScene::winPanelBackAction()
{
    // Back on the win panel acts as the next button, so after the last level it leaves for the
    // title. The sender is not used by the callback.
    menuNextLevelCallback(this);
}

float PuzzleModeScene::goDelaySeconds() const
{
    return kPuzzleGoDelaySeconds;
}

const char* PuzzleModeScene::dumpSceneName() const
{
    return "PuzzleModeScene";
}

void PuzzleModeScene::dumpState(DumpWriter& out) const
{
    GameScene::dumpState(out);
    // The 0-based index, one less than the number shown in the HUD and sent to screenShown().
    out.field("_Level", request().level);
    out.field("missesLeft", progress().missesLeft);
    out.field("rowsDescended", progress().rowsDescended);
    out.field("starsEarned", progress().starsEarned);
}

ModeScene::FirstGameHints PuzzleModeScene::firstGameHints() const
{
    return {SettingsKeys::puzzleHintShown(), kFirstGameHints};
}
