#pragma once

#include "modes/ClassicModeScene.h"
#include "modes/TimerModeScene.h"
#include "puzzle/PuzzleModeScene.h"

// What a test (or a benchmark) changes of a mode's own state to set up the
// situation it looks at, writable; the game scene's groups are reached
// through GameSceneTestAccess.
class ModeSceneTestAccess {
public:
    static ClassicModeScene::Progress& progress(ClassicModeScene& scene) { return scene._progress; }
    static ClassicModeScene::Bird& bird(ClassicModeScene& scene) { return scene._bird; }
    static ClassicModeScene::TargetBar& targetBar(ClassicModeScene& scene) { return scene._targetBar; }
    static TimerModeScene::Rows& rows(TimerModeScene& scene) { return scene._rows; }
    static PuzzleModeScene::Map& map(PuzzleModeScene& scene) { return scene._map; }
    static PuzzleModeScene::Progress& progress(PuzzleModeScene& scene) { return scene._progress; }
};
