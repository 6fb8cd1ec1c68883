#pragma once

#include "board/Board.h"
#include "board/BubbleKind.h"

#include "mw/Size.h"
#include "mw/Vec2.h"

#include <optional>
#include <vector>

class GameScene;

// An automatic player for any game scene. It chooses each shot from what it
// sees of the game (a Situation: the board model, the bullets and the view),
// without the scene: it traces the aims that whole-point touches above the
// launcher give, with the game's own flight, contact and snapping rules, on a
// copy of the board model, and
// scores what each shot would do there: groups burst, bubbles dropped, specials
// spent, landing near the danger line. It then plays the best shot through the
// same touch events a player makes (a touch down and up at one point), or taps
// the reserve first when the reserve bubble would do clearly better. It never
// changes the scene itself and never draws random numbers; ties go to the
// straighter aim, so a board always gets the same shot. Other players (the
// casual one) choose differently among the same traced shots and play them
// the same way.
class AutoPlayer {
public:
    struct Shot {
        mw::Vec2 touch;
        float aimAngle = 0;
        int score = 0;
        bool swapFirst = false;
        // Wall bounces before the shot meets the board (or leaves the game).
        int banks = 0;
        // The cell it settles in or the bubble cell it strikes; (-1, -1) for a
        // shot that meets nothing.
        mw::Vec2 target{-1, -1};
    };

    // What a player sees of a game: the board, the loaded and the reserve
    // bubble (kind and scene position), where the launcher is and the view.
    struct Bullet {
        BubbleKind kind;
        mw::Vec2 at;
    };
    struct Situation {
        Board board;
        std::optional<Bullet> loaded;
        std::optional<Bullet> reserve;
        mw::Vec2 launcher;
        mw::Vec2 viewOrigin;
        mw::Size viewSize;
    };

    virtual ~AutoPlayer() = default;

    static Situation situationOf(const GameScene& scene);
    // The best shot for the loaded bubble (or the reserve, with swapFirst),
    // none when there is no loaded bubble.
    static std::optional<Shot> planShot(const Situation& situation);
    static std::optional<Shot> planShot(const GameScene& scene) { return planShot(situationOf(scene)); }
    // Every aim the loaded bubble can take, traced and scored, straightest first.
    static std::vector<Shot> loadedShots(const Situation& situation);
    static std::vector<Shot> loadedShots(const GameScene& scene) { return loadedShots(situationOf(scene)); }

    // A scene point (a shot's touch, the reserve's place) as the director's
    // touch events take it: in design points of the visible area, which on a
    // screen taller than the design's starts below the scene's origin.
    static mw::Vec2 touchPoint(const mw::Vec2& scenePoint);

    // Called before a frame runs: when the scene would take a shot and none is
    // in flight, queues the touches of the chosen shot (or the tap on the
    // reserve) for that frame. True when a shot was released.
    bool beforeFrame(const GameScene& scene);
    int shotsReleased() const { return _shotsReleased; }

protected:
    // The shot to play now: planShot's for this player.
    virtual std::optional<Shot> choose(const Situation& situation);
    std::optional<Shot> choose(const GameScene& scene) { return choose(situationOf(scene)); }

private:
    struct Candidate {
        mw::Vec2 touch;
        float aimAngle;
    };

    static std::vector<Candidate> candidates(const Situation& situation, const mw::Vec2& bullet);
    static std::vector<Shot> tracedShots(const Situation& situation, BubbleKind bulletKind, const mw::Vec2& bullet);
    static std::optional<Shot> bestShot(const Situation& situation, BubbleKind bulletKind, const mw::Vec2& bullet);
    // The shot's score, banks and target on a copy of the board.
    static Shot traceShot(Board board, BubbleKind bulletKind, const mw::Vec2& bullet, const Candidate& candidate);

    int _shotsReleased = 0;
};
