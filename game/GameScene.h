#pragma once

#include "shell/Dumpable.h"
#include "board/Board.h"
#include "board/BoardGrid.h"
#include "board/Flight.h"
#include "board/FrameRequests.h"
#include "board/GameCounters.h"
#include "board/ShotContact.h"
#include "game/Bubble.h"
#include "game/BurstFeedback.h"
#include "board/ShotPhysics.h"

#include "mw/KeyCode.h"
#include "mw/Label.h"
#include "mw/Layer.h"
#include "mw/Menu.h"
#include "mw/MenuItemSprite.h"
#include "mw/Rect.h"
#include "mw/RefPtr.h"
#include "mw/Size.h"
#include "mw/Sprite.h"
#include "mw/Value.h"
#include "mw/Vec2.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace mw {
class AnimationCache;
class AudioEngine;
class Event;
class Ref;
class Scene;
class SpriteFrameCache;
class Touch;
} // namespace mw

class GameSceneTestAccess;

// The layer on which every game is played, and the base of the mode scenes.
// It shows the board (bubbles in offset rows hanging from the top, in the space
// of `boardNode`) whose truth is a board model (board/Board): the searches,
// contact and snapping are the model's, and `boardBubbles` are its sprites in
// its order. It holds the launcher with its loaded and reserve bubbles, the shots in
// flight (in scene space) and the frame loop that moves them, settles them,
// bursts groups and drops what no longer hangs from the top row.
//
// Conventions: motion is per frame (a shot moves 25 points a frame, the board a
// fixed amount), timers count seconds with the frame time. Requests between the
// steps of a frame are the flags `needBurst`, `needDropCheck`, `needSpread`,
// served in that order. Every random draw is one lrand48() taken modulo its
// range. Delayed work runs as actions on `actionNode`, which pauses with the
// game. The state is private, in groups named by what they hold (the
// launcher, the counters, the danger...): everyone reads a group whole and
// const; the modes change it through protected methods that say what they do
// (addScore, requestBurst, endGame...), the tests through GameSceneTestAccess.
//
// A mode's init runs cacheEnvironment (or GameScene::init), sets colorCount and
// calls initGameVariables, initAnimationsAndEffects, initDefaultComponents and
// initBoard; it registers the touch listener when it enters and sets `started`
// when play begins. Mode overrides of the touch and key handlers call these.
class GameScene : public mw::Layer, public Dumpable, private ShotContact::Listener {
public:
    using RelativePos = BoardGrid::RelativePos;
    using enum BoardGrid::RelativePos;
    using BubbleList = std::vector<mw::RefPtr<Bubble>>;

    static constexpr float kDangerLineY = 210;
    static constexpr float kDangerSeconds = 7;
    static constexpr int kInitialRows = 14;
    static constexpr int kGuideDotCount = 25;
    static constexpr int kArrowExtraShots = 4;
    static constexpr int kSpinActionTag = 1004;
    static constexpr int kLongGuideBuffTag = 5;
    static constexpr const char* kBuffName = "Buff";

    static mw::Scene* createScene();
    static GameScene* create();

    GameScene();
    ~GameScene() override;
    bool init() override;
    // Caches the visible size and origin and the engine services.
    void cacheEnvironment();

    // Life cycle and input (engine overrides).
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void update(float dt) override;
    bool onTouchBegan(mw::Touch* touch, mw::Event* event) override;
    void onTouchMoved(mw::Touch* touch, mw::Event* event) override;
    void onTouchEnded(mw::Touch* touch, mw::Event* event) override;
    // Left and right arrows turn the aim, Space and Enter shoot.
    void onKeyPressed(mw::KeyCode code, mw::Event* event) override;
    void onKeyReleased(mw::KeyCode code, mw::Event* event) override;

    // Assembly
    void initGameVariables();
    void initAnimationsAndEffects();
    void initDefaultComponents();
    void coverAboveTheBand(const mw::Size& image);
    void initBoard();
    void menuAudioToggleCallback(mw::Ref* sender);
    void menuMoreAppCallback(mw::Ref* sender);
    void menuRateCallback(mw::Ref* sender);
    // The common end of a temporary node: hidden, out of `activeBuffs` when it
    // is a buff, off its parent.
    void removeTrash(mw::Node* node);
    // Plays a sound effect by its name ("Break", "Shoot", ...).
    void playSound(const std::string& name);

    // Grid and neighbour links
    mw::Vec2 getRealPositonOfGrid(int column, int row) const;
    mw::Vec2 getGridInPosition(const mw::Vec2& boardPoint) const;
    Bubble* getBubbleAtGrid(int column, int row) const;
    Bubble* getBubbleAtGrid(const mw::Vec2& cell) const;
    mw::Vec2 getBubbleInRelativePos(RelativePos dir, int column, int row) const;
    Bubble* getBubbleInRelativePos(RelativePos dir, Bubble* bubble) const;
    void setBubbleInRelativePos(RelativePos dir, Bubble* from, Bubble* to);
    void setBubbleRelativeLink(Bubble* bubble);
    mw::Vec2 findNearestAvailableGrid(const mw::Vec2& boardPoint) const;
    // Makes a board bubble (plain colours go through the palette rotation);
    // null when the kind has no picture.
    Bubble* createBubbleAt(int type, int column, int row);
    void createBubblesRow();
    // A plain colour drawn from the board, -1 when the board holds none.
    virtual int getRandomColor();
    virtual void initBubbles();
    virtual void setRowSize(int n);

    // The board model: `boardBubbles` are its sprites, in its order. Every
    // bubble joins and leaves the board through these; a board bubble that
    // changes kind tells the model itself.
    void addToBoard(Bubble* bubble);
    // Takes the bubble off the board (nothing when it is not on it).
    void removeFromBoard(Bubble* bubble);
    // Takes the bubble off the board and out of `linkedBubbles`, its
    // neighbours' links to it cleared: a landed bubble that goes at once.
    void takeOffBoard(Bubble* bubble);
    // Every board bubble off the board and its parent.
    void clearBoard();
    // The model as the board stands now (its origin where `boardNode` is).
    const Board& board() const;

    // Matching and dropping
    void collectAllLinkedBubbles(Bubble* start, bool sameColor, int depth);
    // What the landed bubble does by its kind's landing rule; `linkedBubbles`
    // then holds the bubbles it bursts or recolours.
    Board::Landing collectLanding(Bubble* landed);
    // The bubbles that hang from the top row, in board order.
    void collectAllSecuredBubbles();
    void dropDisconectedBubbles();
    void destroyLinkedBubbles();
    void spreadColorBubbles();
    virtual void BubbleDropped(Bubble* bubble, int kind);
    virtual void BubbleDestroyed(Bubble* bubble, int kind);
    // What the bubble that settled this frame does: a group of its colour,
    // a spread or a bomb (it sets the request flags).
    void resolveLandedBubble(Bubble* landed);
    // Serves the burst, drop and spread requests, in that order.
    void serveBoardRequests();
    // After a shot settled: an empty launcher loads again while the board holds bubbles.
    void reloadAfterSettling(Bubble* settled);

    // Shooter
    static float vectorToAngle(const mw::Vec2& v);
    static float rangeBetween2Vector(const mw::Vec2& a, const mw::Vec2& b);
    void connect2PointsWithSprite(const mw::Vec2& from, const mw::Vec2& to, mw::Sprite* sprite, bool stretch);
    void createBubbleBullet();
    void loadBubbleBullet(const mw::Vec2& target);
    void swapBubbleBullet();
    void setBulletReady();
    void updateBubbleBullets();
    virtual void callUpgradeBubble();
    void createShootArrow();
    virtual void updateShootArrow();
    // Shoots the loaded bubble along `aimAngle`, as a release above the launcher does.
    void shootAtAimAngle();
    mw::Vec2 launcherPosition() const;
    mw::Vec2 reservePosition() const;
    bool hasLongGuide() const;
    // Whether aiming and shooting are open now (play running, the bullet ready).
    bool canAim() const;

    // Flight: `flyingBubbles` are the sprites of the flight model's shots, in its order.
    // A shot sprite, placed and aimed, starts to fly (the scene holds it).
    void launchShot(Bubble* shot);
    // The shot stops flying (nothing when it does not fly).
    void removeShot(Bubble* shot);
    void removeShotAt(std::size_t index);
    void clearShots();
    const Flight& flight() const { return _flight; }
    virtual Bubble* updateFlyingBubble(float dt);
    // The board-space height at which shots that would settle stop under the
    // board's ceiling (ShotPhysics::reachesCeiling); none when they fly off the top.
    virtual std::optional<float> shotCeilingBoardY() const { return std::nullopt; }
    Bubble* meetAnyBubble(const mw::Vec2& scenePoint) const;
    ShotPhysics::WallLines wallLines() const;
    // The scene position of a board bubble.
    mw::Vec2 sceneCentreOf(const Bubble* bubble) const;

    // Frame loop
    virtual void updateBoard(float dt);
    virtual void MoveBubbleBoard(float dt);
    virtual void updateHUD();
    virtual bool needNewRow() const;
    void updateScoreMultiplier();
    // Sets `lowestBubbleY` (from `startLowest`) and `inDanger` from the board.
    void measureBoard(float startLowest);

    // Automation dump
    const char* dumpSceneName() const override;
    void dumpState(DumpWriter& out) const override;

    // The state of the game, in groups; each group is read whole through its
    // accessor below and changed by the scene and, through the protected
    // methods, by the modes' rules.
    //
    // The game plays in the design's band of the visible area (all of it on
    // a screen of the design's shape or wider): visibleSize and visibleOrigin
    // are that band's. A taller screen's visible area (scenery) shows the
    // background and the walls above and below it. Delayed work runs on
    // actionNode; the board's bubbles live in the space of boardNode.
    struct Stage {
        mw::Size visibleSize;
        mw::Vec2 visibleOrigin;
        mw::Rect scenery;
        mw::RefPtr<mw::Node> actionNode;
        mw::RefPtr<mw::Node> boardNode;
    };
    // The engine's services the scene uses and the texts of its language.
    struct Engine {
        mw::AudioEngine* audioEngine = nullptr;
        mw::SpriteFrameCache* spriteFrameCache = nullptr;
        mw::AnimationCache* animationCache = nullptr;
        mw::ValueMap localizedStrings;
    };
    // The board's sprites and rows: boardBubbles in the model's order, the
    // shots in flight, the results of the last searches (securedBubbles,
    // linkedBubbles), the rows dealt, the width of a row, the colours in play
    // and the palette's rotation.
    struct Grid {
        int rowCount = 0;
        int rowSize = 0;
        int colorCount = 0;
        int colorShift = 0;
        BubbleList boardBubbles;
        BubbleList flyingBubbles;
        BubbleList securedBubbles;
        BubbleList linkedBubbles;
    };
    // The walls and the bounds the shots bounce between.
    struct Sides {
        mw::RefPtr<mw::Sprite> leftWall;
        mw::RefPtr<mw::Sprite> rightWall;
        float leftBound = 0;
        float rightBound = 0;
    };
    // The launcher: its loaded and reserve bubbles, the aim and the guide,
    // and the power the next bullet carries.
    struct Shooter {
        mw::RefPtr<mw::Sprite> launcher;
        mw::RefPtr<Bubble> currentBullet;
        mw::RefPtr<Bubble> nextBullet;
        bool bulletReady = false;
        float aimAngle = 0;
        bool aiming = false;
        std::vector<mw::RefPtr<mw::Sprite>> guideDots;
        bool showGuide = false;
        int guideFrame = 0;
        int pendingPower = 0;
    };
    // The requests between the steps of a frame, served in this order, and
    // the colour a spread paints: the board model's.
    using Requests = FrameRequests;
    // The danger line and its countdown.
    struct Danger {
        mw::RefPtr<mw::Sprite> dangerLine;
        mw::RefPtr<mw::Sprite> dangerLineLeftCap;
        mw::RefPtr<mw::Sprite> dangerLineRightCap;
        bool inDanger = false;
        float lowestBubbleY = 0;
        float dangerCountdown = 0;
        bool countdownRunning = false;
    };
    // The counters the rules keep (the score, the streak of bursting shots
    // and the multiplier of the points): the board model's.
    using Counters = GameCounters;
    // The points as the player sees them: the score as shown and the best.
    struct Scoreboard {
        int bestScore = 0;
        int shownScore = 0;
    };
    // Where play stands: begun, paused, over; the clocks of play and of the
    // push-back power, and the timed powers running (`activeBuffs`).
    struct Play {
        bool started = false;
        bool paused = false;
        bool gameOver = false;
        float playTime = 0;
        float shownTime = 0;
        float pushBackTime = 0;
        std::vector<mw::RefPtr<mw::Node>> activeBuffs;
    };
    // What the player sees around the board: the top bar, its menu and
    // labels, the pause and result panels, the stars of a won level, the
    // mascot.
    struct Hud {
        mw::RefPtr<mw::Sprite> topBar;
        mw::RefPtr<mw::Menu> hudMenu;
        mw::RefPtr<mw::Node> winLayer;
        mw::RefPtr<mw::Node> loseLayer;
        mw::RefPtr<mw::Node> pauseLayer;
        std::vector<mw::RefPtr<mw::Sprite>> winStars;
        mw::RefPtr<mw::Label> scoreLabel;
        mw::RefPtr<mw::Label> secondaryLabel;
        mw::RefPtr<mw::MenuItemSprite> soundToggleItem;
        mw::RefPtr<mw::Sprite> mascot;
        mw::RefPtr<mw::Sprite> mascotArm;
        mw::RefPtr<mw::Sprite> mascotBlink;
    };

    const mw::Size& visibleSize() const { return _stage.visibleSize; }
    const mw::Vec2& visibleOrigin() const { return _stage.visibleOrigin; }
    const Stage& stage() const { return _stage; }
    mw::Node* actionNode() const { return _stage.actionNode; }
    mw::Node* boardNode() const { return _stage.boardNode; }
    const Grid& grid() const { return _grid; }
    const BubbleList& boardBubbles() const { return _grid.boardBubbles; }
    const BubbleList& flyingBubbles() const { return _grid.flyingBubbles; }
    const Sides& sides() const { return _sides; }
    const Shooter& shooter() const { return _shooter; }
    const Requests& requests() const { return _requests; }
    const Danger& danger() const { return _danger; }
    const Counters& counters() const { return _counters; }
    const Scoreboard& scoreboard() const { return _scoreboard; }
    const Play& play() const { return _play; }
    const Hud& hud() const { return _hud; }

protected:
    const Engine& engine() const { return _engine; }

    // What the modes' rules change, each by what it means.
    void setLocalizedStrings(mw::ValueMap strings) { _engine.localizedStrings = std::move(strings); }
    // The HUD a mode builds: the top bar with its menu and labels, the pause
    // panel with its sound switch, the result panels, a star of the win panel.
    void setTopBar(mw::Sprite* bar, mw::Menu* menu, mw::Label* scoreLabel, mw::Label* secondaryLabel);
    void setPausePanel(mw::Node* layer, mw::MenuItemSprite* soundToggleItem);
    void setWinPanel(mw::Node* layer) { _hud.winLayer = layer; }
    void setLosePanel(mw::Node* layer) { _hud.loseLayer = layer; }
    void addWinStar(mw::Sprite* star) { _hud.winStars.emplace_back(star); }

    void setColorCount(int colors) { _grid.colorCount = colors; }
    // An upgrade bird brought one more colour into play.
    void addColor() { _grid.colorCount += 1; }
    void setRowCount(int rows) { _grid.rowCount = rows; }

    // The launcher's first bullets: none loaded and not ready, a reserve
    // made, the aiming arrow.
    void dealBullets();
    // The next bullet loaded carries the power.
    void chargeNextBullet(int power) { _shooter.pendingPower = power; }

    void requestBurst() { _requests.requestBurst(); }
    void requestDropCheck() { _requests.requestDropCheck(); }

    void addScore(int points) { _counters.addPoints(points); }
    // A continued game starts from its saved score.
    void setScore(int score) { _counters.setScore(score); }
    void setBestScore(int best) { _scoreboard.bestScore = best; }
    void showScoreAtOnce() { _scoreboard.shownScore = _counters.score(); }
    // Moves the shown score toward the score by a tenth of the gap in whole
    // points and onto it once the gap is 10 or less; true when it has caught up.
    bool easeShownScore();
    void setScoreMultiplier(int multiplier) { _counters.setScoreMultiplier(multiplier); }
    void capScoreMultiplier(int most) { _counters.setScoreMultiplier(std::min(_counters.scoreMultiplier(), most)); }
    // The streak of bursting shots: one more, or broken.
    void extendStreak() { _counters.extendStreak(); }
    void breakStreak() { _counters.breakStreak(); }

    void setPaused(bool paused) { _play.paused = paused; }
    void startPlay() { _play.started = true; }
    void endGame() { _play.gameOver = true; }
    void countPlayTime(float dt) { _play.playTime += dt; }
    // The push-back power holds the board back for a while.
    void startPushBack(float seconds) { _play.pushBackTime = seconds; }
    void countDownPushBack(float dt) { _play.pushBackTime -= dt; }
    // The node counts among the timed powers running until removeTrash takes it.
    void trackBuff(mw::Node* buff) { _play.activeBuffs.emplace_back(buff); }

    // The board measured by a mode's own rule (see measureBoard).
    void setBoardMeasure(float lowestBubbleY, bool inDanger);
    void countDownDanger(float dt) { _danger.dangerCountdown -= dt; }
    void startDangerCountdown() { _danger.countdownRunning = true; }
    // The countdown stopped and full again.
    void resetDangerCountdown();

    // The pieces of the flight step and of the frame loop that a mode with its
    // own loop reuses: the contact step of every shot in flight (fireballs
    // burn, arrows and thunder strike; the struck ones are listed), the end of
    // a struck arrow or thunder shot, the resolution and the settling of the
    // frame's shot, and the key aiming step of each frame.
    Bubble* strikeOnContact(std::vector<Bubble*>& struckShots);
    void endStruckShot(Bubble* shot);
    void resolveShot(Bubble* shot);
    void snapIntoGrid(Bubble* shot);
    void stepKeyAim(float dt);
    // Moves the shot one frame (the sprite follows); with `leaving`, true when it has left the game.
    bool moveShot(std::size_t index, bool leaving);
    // Sets `rowSize` and places the walls `wallInset` and the bounds
    // BoardGrid::kBoundInset inside the board's sides, both `narrowing` further in.
    void layOutSides(int n, float wallInset, float narrowing);

private:
    // Key aiming: the arrow held (-1 left, +1 right, 0 none), how long, and how
    // long the guide stays after the key is let go.
    struct KeyAim {
        int heldDirection = 0;
        int heldFrames = 0;
        float guideSecondsLeft = 0;
        bool guideShown = false;
    };

    void swingMascotArm();
    void readyAfterDelay();
    void hideGuideDots(std::size_t from);
    // Both place guide dots from the first and give how many they placed.
    int placeStraightGuide(const mw::Vec2& start, const mw::Vec2& dir, int shift);
    int placeSlantedGuide(const mw::Vec2& start, mw::Vec2 dir, int shift);
    void showGuideDot(std::size_t index, const mw::Vec2& position, bool visible);
    // The guide's dots take the loaded bubble's colour.
    void tintGuideDots();
    void moveFlyingBubbles();
    // The view of what the shots take (ShotContact): the hooks, sounds, bolts
    // and the thunder's pause.
    void taken(int formerIndex, int shot, ContactRule rule) override;
    void struckKind(int shot) override;
    void strikeWithThunder(const Bubble* shot, const mw::RefPtr<Bubble>& victim);
    // The sprite at `index` leaves `boardBubbles`, the model having lost its cell.
    void forgetBoardSprite(std::size_t index);
    void burstWithAnimation(Bubble* bubble, const char* animationName);
    // A dropped bubble falls for a moment, then breaks.
    void fallAndBurst(Bubble* bubble);
    // The board bubbles that no longer hang from the top row (after
    // collectAllSecuredBubbles), in board order.
    BubbleList looseBubbles() const;
    void turnAimByKey(float degrees);
    // A touch on the reserve bubble, the swap area or the loaded bubble.
    bool touchesSwapTarget(const mw::Vec2& location) const;
    // Aims at the touch and shows the guide.
    void aimAtTouch(const mw::Vec2& location);
    void releaseKeyGuide();
    mw::Sprite* addFrameSprite(const char* frameName, const mw::Vec2& anchor, const mw::Vec2& position, int zOrder);

    // The board's index of a board bubble, or -1.
    int boardIndexOf(const Bubble* bubble) const;
    // The model's placement of the board from the scene's walls, rows and board node.
    Board::Placement boardPlacement() const;
    void kindChanged(const Bubble& bubble);

    Stage _stage;
    Engine _engine;
    Grid _grid;
    Sides _sides;
    Shooter _shooter;
    Requests _requests;
    Danger _danger;
    Counters _counters;
    Scoreboard _scoreboard;
    Play _play;
    Hud _hud;
    KeyAim _keyAim;
    // The truth of the settled board; its placement follows the scene and is
    // brought up to date whenever the board is read.
    mutable Board _board;
    Flight _flight;
    // Where the finger is that pressed while the next bullet was still loading;
    // it aims once the bullet is ready, and its release shoots.
    std::optional<mw::Vec2> _waitingPress;
    // The points and streak texts of bursts and drops.
    BurstFeedback _feedback;

    friend class GameSceneTestAccess;
};
