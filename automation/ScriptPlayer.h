#pragma once

#include "mw/Vec2.h"

#include <memory>
#include <optional>
#include <string>

// What the `autoplay` command drives: frames and the touch events a player
// makes, counted and delivered by the script runner exactly as a script's own.
class AutoPlayContext {
public:
    virtual ~AutoPlayContext() = default;

    // Runs one frame of 1/60 s.
    virtual void runFrame() = 0;
    // One touch event, delivered before the next frame; design points.
    virtual void touchDown(float x, float y) = 0;
    virtual void touchMove(float x, float y) = 0;
    virtual void touchUp(float x, float y) = 0;
    // Frames run by the script so far.
    virtual unsigned long framesRun() const = 0;
    // True once the run has ended (the game quit, the window closed).
    virtual bool isStopped() const = 0;
};

// The player behind the `autoplay` command: it takes shots in the running game
// scene through touches, running frames as it goes. It never draws from the
// game's random generator. The build's player plays the game scenes with the
// game's own automatic player; tests may install another.
class ScriptPlayer {
public:
    // The most frames one `autoplay` without a count runs.
    static constexpr long kFrameLimit = 100'000;

    virtual ~ScriptPlayer() = default;

    // Takes the next `shots` shots, or without a count plays until the game
    // is won or lost, a result panel shows, or kFrameLimit frames have run.
    // False, with problem set, when the running scene is not one it can play.
    virtual bool play(AutoPlayContext& context, std::optional<long> shots, std::string& problem) = 0;

    // The touch the game's automatic player makes next in the running game, in
    // design points of the visible area (as `down` and `up` take them): its
    // shot, or a tap on the reserve when it swaps first (releasesShot false).
    // None while the running scene is no game, the game is over or paused, a
    // shot flies or the launcher cannot aim. The page's tests play through it.
    struct PlannedTouch {
        mw::Vec2 at;
        bool releasesShot = true;
    };
    static std::optional<PlannedTouch> plannedTouch();

    // The player of this build, or null.
    static ScriptPlayer* instance();
    // Replaces the player (tests); null leaves the build without one.
    static void install(std::unique_ptr<ScriptPlayer> player);
};
