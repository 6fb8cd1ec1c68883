#pragma once

#include "shell/RunPlayback.h"

// The playback reader of the game: a recording read with the script parser
// into RunPlayback's inputs. After the opening lines (`seed`, `day`, `scene`)
// only inputs may follow: `frames`, the touches, `tap`, `key`, `hold`, and
// `background` and `focus-lost` (the player away; `foreground` asks nothing
// of the game).
class RecordedPlayback {
public:
    static std::optional<RunPlayback::Run> read(const std::string& recording, std::string& problem);

    // Makes this the process's playback reader.
    static void install();
};
