/*
 * Runs a game in which a fixed number of rows, chosen by difficulty, must be cleared and the
 * elapsed time is the result, a shorter one being better. While play is on, each frame advances
 * the clock and then updateBoard, which measures the board, flies the shot, resolves its landing,
 * serves the resulting requests, tests for the win, and only then moves the board and adds rows.
 * The row counts in _rows tie these steps together: the scan sets them, while the win test, the
 * board movement and the HUD read them. Winning saves the time before the result panel comes up.
 */
#include "modes/TimerModeScene.h"

#include "board/TimerRules.h"

#include "shell/GlobalConfig.h"
#include "shell/Services.h"
#include "shell/SettingsKeys.h"
#include "shell/DumpWriter.h"
#include "shell/GameEvents.h"

#include "mw/Label.h"
#include "mw/Scene.h"

#include <algorithm>
#include <cstdlib>

namespace {

// One height serves as the drawn danger line, the limit in scanBoard and the board's position
// after the start slide, so changing it moves all three.
constexpr float kHoldLine = TimerRules::kHoldLine;

// The hints of the first game.
constexpr HintCard::Line kFirstGameHints[] = {
    {"soc_a.png", "Tap the squirrel to swap the two bubbles"},
    {"bubble4.png", "Clear every row as fast as you can"},
};

} // namespace

mw::Scene* TimerModeScene::createScene(const GameRequest& request)
{
    return sceneHolding(create(request));
}

TimerModeScene* TimerModeScene::create(const GameRequest& request)
{
    return makeFor<TimerModeScene>(request);
}

// The request is already stored when this runs, so the difficulty can be read here. The order
// matters: updateHUD needs the row counts from initGameVariables and the labels from initHUD.
// Returning false makes create() give null.
bool TimerModeScene::init()
{
    if (!GameScene::init()) {
        return false;
    }
    GameEvents::current().screenShown(ModeHud::format("TimerModeScene-%d", request().difficulty));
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

void TimerModeScene::initGameVariables()
{
    GameScene::initGameVariables();
    const TimerRules::Setup setup = TimerRules::setupFor(request().difficulty);
    setColorCount(setup.colors);
    _rows.totalRows = setup.rows;
    _rows.rowsLeft = _rows.totalRows;
    // Row numbers grow upwards from 0, so 0 means that nothing is cleared yet.
    _rows.lowestRow = 0;
}

void TimerModeScene::initBoard()
{
    // No removal is scheduled for this buff, unlike those of addBuff, so the long guide has no
    // time limit here.
    GameScene::initBoard();
    mw::Node* longGuide = mw::Node::create();
    longGuide->setTag(kLongGuideBuffTag);
    trackBuff(longGuide);
}

void TimerModeScene::initHUD()
{
    buildTopBarAndPausePanel("time_d.png", "diem_a.png", action(&ModeScene::menuQuitCallback));
}

void TimerModeScene::initMessages()
{
    // Replay stands left of home, as on every result panel.
    buildResultPanels("Graphics/completed.png",
                      {"btn_restart.png", "btn_restartclick.png", {-100, 0}, action(&ModeScene::menuReplayCallback)},
                      {"btn_home.png", "btn_homeclick.png", {100, 0}, action(&ModeScene::menuQuitCallback)});
}

void TimerModeScene::stepFrame(float dt)
{
    // Aiming comes before the state check, so it is also stepped before the start and during a
    // pause, while the clock and board stand still.
    stepKeyAim(dt);
    updateShootArrow();
    if (!play().started || play().gameOver || play().paused) {
        return;
    }
    countPlayTime(dt);
    updateBoard(dt);
    updateHUD();
}

void TimerModeScene::updateHUD()
{
    // Fractions are cut off and minutes do not roll into hours: 125.9 s shows as 02:05, 3725 s as
    // 62:05.
    const int seconds = static_cast<int>(play().playTime);
    hud().scoreLabel->setString(ModeHud::format("%02d:%02d", seconds / 60, seconds % 60));
    hud().secondaryLabel->setString(ModeHud::format("%d", _rows.rowsLeft));
}

void TimerModeScene::updateBoard(float dt)
{
    setScoreMultiplier(1);
    // Measured before the shot flies, so the row counts and danger state below describe the board
    // as the frame found it.
    scanBoard();
    Bubble* landed = updateFlyingBubble(dt);
    if (landed) {
        playSound("BubbleTouch");
        resolveLanding(landed);
    }
    const bool changed = serveRequests();
    const auto few = static_cast<std::size_t>(TimerRules::kFewBubbles);
    if (changed && !boardBubbles().empty() && boardBubbles().size() <= few) {
        updateBubbleBullets();
    }
    reloadAfterSettling(landed);
    // An emptied board ends the game in this frame, before a new row can come.
    if (boardBubbles().empty()) {
        // The scan ran before the landing and still names a row that has just been cleared;
        // without this correction rowsLeft would stay above zero for this frame.
        _rows.lowestRow = _rows.totalRows;
    }
    // With 30 rows in total and row 12 the lowest still occupied, 18 are left.
    _rows.rowsLeft = _rows.totalRows - _rows.lowestRow;
    if (play().started && _rows.rowsLeft == 0) {
        // The won board stays as it is.
        showWinScene();
        return;
    }
    MoveBubbleBoard(dt);
    // Rows stop coming once the grid has counted the full total, which keeps the game finite.
    if (grid().rowCount < _rows.totalRows && needNewRow()) {
        createBubblesRow();
    }
}

void TimerModeScene::scanBoard()
{
    bool inDanger = false;
    float lowestY = visibleSize().height;
    // Starting from the total makes an empty board yield zero rows left.
    _rows.lowestRow = _rows.totalRows;
    for (const mw::RefPtr<Bubble>& bubble : boardBubbles()) {
        const float y = sceneCentreOf(bubble).y;
        lowestY = std::min(lowestY, y);
        _rows.lowestRow = std::min(_rows.lowestRow, bubble->row);
        if (y < kHoldLine) {
            inDanger = true;
        }
    }
    setBoardMeasure(lowestY, inDanger);
}

// Special bubbles are left alone here. A plain one either bursts its group or, if it settled below
// kFallRow without bursting, drops off instead of staying.
void TimerModeScene::resolveLanding(Bubble* landed)
{
    if (!Bubble::isPlainColor(landed->bubbleType)) {
        return;
    }
    if (collectLanding(landed).bursts()) {
        requestBurst();
    } else if (landed->row < TimerRules::kFallRow) {
        // Holds a reference across takeOffBoard, because BubbleDropped still needs the bubble
        // afterwards.
        mw::RefPtr<Bubble> keep = landed;
        takeOffBoard(landed);
        BubbleDropped(landed, -1);
    }
}

bool TimerModeScene::serveRequests()
{
    // Read before serving, so the result tells whether there was work, not whether some remains.
    const bool pending = requests().anyRequest();
    serveBoardRequests();
    return pending;
}

Bubble* TimerModeScene::updateFlyingBubble(float)
{
    return flyUnderCeiling(ceilingY());
}

std::optional<float> TimerModeScene::shotCeilingBoardY() const
{
    return ceilingY();
}

float TimerModeScene::ceilingY() const
{
    return TimerRules::ceilingFor(_rows.totalRows);
}

void TimerModeScene::MoveBubbleBoard(float)
{
    // The height comes from the scan at the start of the frame; the step does not depend on the
    // frame time.
    boardNode()->setPositionY(TimerRules::nextBoardY(
        boardNode()->getPositionY(), {_rows.lowestRow, _rows.totalRows, grid().rowCount, danger().lowestBubbleY}));
}

void TimerModeScene::saveResult(bool won)
{
    const int clearSeconds = static_cast<int>(play().playTime);
    mw::SettingsStore& settings = Services::settings();
    const IntSetting record = SettingsKeys::timerHighScore(request().difficulty);
    int best = settings.getIntegerForKey(record.key, record.defaultValue);
    // A stored time below zero is no time at all.
    if (best < 0 || clearSeconds < best) {
        best = clearSeconds;
        if (keepsRecord()) {
            settings.setIntegerForKey(record.key, best);
        }
    }
    if (won) {
        writeResultTexts(clearSeconds, best);
    }
}

void TimerModeScene::writeResultTexts(int clearSeconds, int bestSeconds)
{
    const float w = visibleSize().width;
    const float h = visibleSize().height;
    ModeHud::replacePanelText(
        hud().winLayer.get(),
        {"TargetCompleteLabel", "Success", mw::Vec2::ANCHOR_MIDDLE, {w / 2, h / 2 + 140}, std::nullopt});
    ModeHud::replacePanelText(hud().winLayer.get(),
                              {"ScoreLabel",
                               ModeHud::format("Score          :      %02d:%02d", clearSeconds / 60, clearSeconds % 60),
                               {0, 0.5f},
                               {w / 2 - 125, h / 2 + 75},
                               ModeHud::kRecordColor});
    ModeHud::replacePanelText(hud().winLayer.get(),
                              {"HiScoreLabel",
                               ModeHud::format("Fastest        :      %02d:%02d", bestSeconds / 60, bestSeconds % 60),
                               {0, 0.5f},
                               {w / 2 - 125, h / 2 + 21},
                               ModeHud::kRecordColor});
}

void TimerModeScene::showWinScene()
{
    GameEvents::current().gameEnded();
    saveResult(true);
    endGame();
    showEndPanel(hud().winLayer.get(), "WinSound");
}

void TimerModeScene::menuReplayCallback(mw::Ref*)
{
    playSound("Button");
    // The request is passed on unchanged, so the difficulty, and a seed if it carries one, apply
    // again.
    playRequest(request());
}

float TimerModeScene::dangerLineY() const
{
    return kHoldLine;
}

float TimerModeScene::startBoardY() const
{
    return kHoldLine;
}

void TimerModeScene::winPanelBackAction()
{
    // Back on the win panel starts a new game instead of leaving for the title.
    menuReplayCallback(this);
}

const char* TimerModeScene::dumpSceneName() const
{
    return "TimerModeScene";
}

void TimerModeScene::dumpState(DumpWriter& out) const
{
    GameScene::dumpState(out);
    out.field("totalRows", rows().totalRows);
    out.field("rowsLeft", rows().rowsLeft);
    out.field("lowestRow", rows().lowestRow);
}

ModeScene::FirstGameHints TimerModeScene::firstGameHints() const
{
    return {SettingsKeys::timerHintShown(), kFirstGameHints};
}
