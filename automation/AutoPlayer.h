#pragma once

#include <memory>
#include <optional>
#include <string>

// What an automatic player drives: frames and the touch events a player makes,
// counted and delivered by the script runner exactly as a script's own.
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

// The automatic player of the `autoplay` command: it takes shots in the
// running game scene through touches, running frames as it goes. It never
// draws from the game's random generator. The game's player is made by
// makeGamePlayer() (AutoPlayer.cpp); a build without one answers null.
class AutoPlayer {
public:
    // The most frames one `autoplay` without a count runs.
    static constexpr long kFrameLimit = 100'000;

    virtual ~AutoPlayer() = default;

    // Takes the next `shots` shots, or without a count plays until the game
    // is won or lost, a result panel shows, or kFrameLimit frames have run.
    // False, with problem set, when the running scene is not one it can play.
    virtual bool play(AutoPlayContext& context, std::optional<long> shots, std::string& problem) = 0;

    // The player of this build, or null.
    static AutoPlayer* instance();
    // Replaces the player (tests); null leaves the build without one.
    static void install(std::unique_ptr<AutoPlayer> player);
};
