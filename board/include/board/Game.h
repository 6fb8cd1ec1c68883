#pragma once

#include "board/Board.h"
#include "board/BubbleKind.h"
#include "board/Flight.h"
#include "board/FrameRequests.h"
#include "board/FrameTimers.h"
#include "board/GameCounters.h"
#include "board/Glide.h"
#include "board/Launcher.h"
#include "board/ModeRules.h"
#include "board/RowDealer.h"
#include "board/ShotContact.h"

#include "mw/Vec2.h"

#include <memory>
#include <optional>
#include <variant>
#include <vector>

// One game on the board model alone, without a scene: the board and the shots
// in flight, the launcher with its bullets where their sprites would be, the
// counters, the rows dealt and the delayed work, stepped a frame at a time by
// the same arithmetic and the same lrand48() draws in the same order as the
// game scene. Its inputs are the player's (touches in view points, the aiming
// and firing keys); its rules are a mode's (ModeRules); what happens is told
// as events (landed, burst, dropped, struck by a special, row added, won,
// lost), which a view would turn into sprites and sounds.
//
// A frame: the inputs given since the last one reach the game first, then
// the key aim, then (while play runs) the play time and the mode's board
// step, then the delayed work and the bullets' glides.
class Game : private ShotContact::Listener {
public:
    // The band of the screen the game is played in.
    struct View {
        float width = 480;
        float height = 800;
        mw::Vec2 origin;
    };

    struct Event {
        enum class Kind { Landed, Burst, Dropped, Struck, RowAdded, Won, Lost };
        Kind kind;
        BubbleKind bubble = BubbleKind::Blank;
        int column = 0;
        int row = 0;
    };

    Game(const View& view, std::unique_ptr<ModeRules> rules);
    ~Game() override;

    // The game's start: its palette turned, the mode set up, the board dealt
    // and the first reserve made (the draws of a scene's initialisation).
    void start();
    // The screen is up: the start sequence begins (the board slides in for a
    // second, play begins three seconds on with the first bullet loaded).
    void enter();

    // Inputs, reaching the game at the start of the next frame.
    void touchDown(const mw::Vec2& location);
    void touchMove(const mw::Vec2& location);
    void touchUp(const mw::Vec2& location);
    // Left and right (-1, +1) turn the aim while held; fire shoots.
    void aimKeyPressed(int direction);
    void aimKeyReleased(int direction);
    void fireKeyPressed();

    // One frame of dt seconds; the events of the frame replace the last one's.
    void frame(float dt = FrameTimer::kFrameSeconds);

    // State.
    const View& view() const { return _view; }
    const Board& board() const;
    const Flight& flight() const { return _flight; }
    const Launcher& launcher() const { return _launcher; }
    const GameCounters& counters() const { return _counters; }
    GameCounters& counters() { return _counters; }
    const FrameRequests& requests() const { return _requests; }
    FrameRequests& requests() { return _requests; }
    const RowDealer& dealer() const { return _dealer; }
    RowDealer& dealer() { return _dealer; }
    const std::vector<Event>& events() const { return _events; }
    bool started() const { return _started; }
    bool paused() const { return _paused; }
    bool gameOver() const { return _gameOver; }
    float playTime() const { return _playTime; }
    float aimAngle() const { return _aimAngle; }
    unsigned long frames() const { return _frames; }
    float boardY() const { return _boardY; }
    float lowestBubbleY() const { return _lowestBubbleY; }
    bool inDanger() const { return _inDanger; }
    mw::Vec2 launcherPosition() const;
    mw::Vec2 reservePosition() const;

    // The steps a mode's frame is made of.
    // The board as the frame starts: the lowest centre (from `startLowest`
    // down) and whether any centre is under `dangerLine`.
    void measureBoard(float startLowest, float dangerLine);
    // The flight of a board with a ceiling: every shot moves; a settling shot
    // that reaches the ceiling, else the first settling one in contact, settles;
    // the specials act on contact. The cell index of the settled shot, or -1.
    int flyUnderCeiling(float ceilingBoardY);
    // What the bubble at `index` does by its landing; its group is kept for a burst.
    Board::Landing collectLanding(int index);
    // The bubble at `index` leaves the board at once and falls (a lone landing).
    void dropAtOnce(int index);
    // Serves the burst, drop and spread requests in that order; whether any was pending.
    bool serveRequests();
    // The bullets keep to colours still on the board.
    void keepBulletsPlayable();
    // After a shot settled: an empty launcher loads again while the board holds bubbles.
    void reloadAfterSettling(bool settled);
    // Whether the board's top has come down far enough for another row.
    bool needNewRow() const;
    void addRow();
    void setBoardY(float y) { _boardY = y; }
    // The shots' wall lines for a board of rowSize columns.
    void setWallsFor(int rowSize);
    void win();
    void lose();

private:
    struct KeyAim {
        int heldDirection = 0;
        int heldFrames = 0;
        float guideSecondsLeft = 0;
    };
    struct Touch {
        enum class Phase { Down, Move, Up };
        Phase phase;
        mw::Vec2 location;
    };
    struct Key {
        int direction = 0;
        bool pressed = false;
        bool fire = false;
    };
    using Input = std::variant<Touch, Key>;

    void deliver(const Touch& touch);
    void deliver(const Key& key);
    void stepKeyAim(float dt);
    void turnAimByKey(float degrees);
    bool canAim() const;
    bool touchesSwapTarget(const mw::Vec2& location) const;
    void aimAtTouch(const mw::Vec2& location);
    mw::Vec2 loadedPosition() const;
    void shootAtAimAngle();
    void swap();
    void makeReserve();
    void loadBullet(const mw::Vec2& target);
    void bulletReady();
    void beginPlay();
    Board::Placement placement() const;
    int addToBoard(BubbleKind kind, int column, int row);
    void taken(int formerIndex, int shot, ContactRule rule) override;
    void struckKind(int shot) override;
    void tell(Event::Kind kind, BubbleKind bubble, int column = 0, int row = 0);
    void dropLoose();

    View _view;
    std::unique_ptr<ModeRules> _rules;
    mutable Board _board;
    Flight _flight;
    Launcher _launcher;
    GameCounters _counters;
    FrameRequests _requests;
    RowDealer _dealer;
    FrameTimers _timers;
    Glide _loadedGlide;
    Glide _reserveGlide;
    Glide _boardGlide;
    std::vector<Input> _inputs;
    std::vector<Event> _events;
    std::vector<int> _linked;
    ShotPhysics::WallLines _walls;
    KeyAim _keyAim;
    std::optional<mw::Vec2> _waitingPress;
    bool _touchClaimed = false;
    bool _entered = false;
    bool _started = false;
    bool _paused = false;
    bool _gameOver = false;
    bool _aiming = false;
    bool _inDanger = false;
    float _playTime = 0;
    float _aimAngle = -90;
    float _boardY = 0;
    float _lowestBubbleY = 0;
    unsigned long _frames = 0;
};
