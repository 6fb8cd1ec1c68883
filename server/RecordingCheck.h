#pragma once

#include <string>

// A run's recording as the server takes it: the game's own recording of a
// daily game (the recorder's format), whose opening lines (comments, `seed`,
// `scene`, `day`) choose the game, followed only by the player's inputs:
// frames, touches, keys and lifecycle events. The opening is not trusted: the
// replay chooses the day's game itself and plays the inputs on it.
class RecordingCheck {
public:
    struct Result {
        // 0 when the recording is good, else the HTTP status of the refusal
        // (413 too large or too long, 400 malformed) with its problem.
        int status = 0;
        std::string problem;
        // The input lines, as the replay plays them.
        std::string inputs;
        long frames = 0;

        bool ok() const { return status == 0; }
    };

    static Result check(const std::string& recording, int maxBytes, long maxFrames);
    // The script a verifier runs: the day's game, the inputs, then one dump.
    // (The game plays its own rules version; runs of another are refused earlier.)
    static std::string replayScript(const std::string& day, const std::string& inputs);
};
