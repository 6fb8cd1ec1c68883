#pragma once

#include "board/BubbleKind.h"

#include "mw/Vec2.h"

#include <optional>
#include <vector>

class Board;
class GameScene;

// An automatic player for any game scene. It chooses each shot by tracing the
// aims that whole-point touches above the launcher give, with the game's own
// flight, contact and snapping rules, on a copy of the current board, and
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

    virtual ~AutoPlayer() = default;

    // The best shot for the loaded bubble now (or the reserve, with swapFirst),
    // none when there is no loaded bubble.
    static std::optional<Shot> planShot(const GameScene& scene);
    // Every aim the loaded bubble can take now, traced and scored, straightest first.
    static std::vector<Shot> loadedShots(const GameScene& scene);

    // Called before a frame runs: when the scene would take a shot and none is
    // in flight, queues the touches of the chosen shot (or the tap on the
    // reserve) for that frame. True when a shot was released.
    bool beforeFrame(const GameScene& scene);
    int shotsReleased() const { return _shotsReleased; }

protected:
    // The shot to play now: planShot's for this player.
    virtual std::optional<Shot> choose(const GameScene& scene);

private:
    struct Candidate {
        mw::Vec2 touch;
        float aimAngle;
    };

    static std::vector<Candidate> candidates(const GameScene& scene, const mw::Vec2& bullet);
    static std::vector<Shot> tracedShots(const GameScene& scene, const Board& board, BubbleKind bulletKind,
                                         const mw::Vec2& bullet);
    static std::optional<Shot> bestShot(const GameScene& scene, const Board& board, BubbleKind bulletKind,
                                        const mw::Vec2& bullet);
    // The shot's score, banks and target on a copy of the board.
    static Shot traceShot(Board board, BubbleKind bulletKind, const mw::Vec2& bullet, const Candidate& candidate);

    int _shotsReleased = 0;
};
