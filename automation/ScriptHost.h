#pragma once

#include <string>

// What the script runner needs of the platform it runs on: frames of the game
// and screenshots. Headless, a frame only steps the game; in a window it is
// also drawn, shown and paced to real time.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;

    // Runs one frame of dt seconds.
    virtual void runFrame(float dt) = 0;
    // Writes what the screen shows now as a PNG file; false on failure.
    virtual bool saveScreenshot(const std::string& path) = 0;
    // True once the player has closed the window.
    virtual bool isStopRequested() const = 0;
};
