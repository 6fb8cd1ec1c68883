#pragma once

#include "game/GameScene.h"

// What a test (or a benchmark) changes of a game scene to set up the
// situation it looks at: the scene's state groups, writable. The game itself
// changes them only through its own rules.
class GameSceneTestAccess {
public:
    static GameScene::Stage& stage(GameScene& scene) { return scene._stage; }
    static GameScene::Engine& engine(GameScene& scene) { return scene._engine; }
    static GameScene::Grid& grid(GameScene& scene) { return scene._grid; }
    static GameScene::Sides& sides(GameScene& scene) { return scene._sides; }
    static GameScene::Shooter& shooter(GameScene& scene) { return scene._shooter; }
    static GameScene::Requests& requests(GameScene& scene) { return scene._requests; }
    static GameScene::Danger& danger(GameScene& scene) { return scene._danger; }
    static GameScene::Counters& counters(GameScene& scene) { return scene._counters; }
    static GameScene::Scoreboard& scoreboard(GameScene& scene) { return scene._scoreboard; }
    // A streak of `shots` bursting shots in a row.
    static void setStreak(GameScene& scene, int shots)
    {
        scene._counters.breakStreak();
        for (int shot = 0; shot < shots; ++shot) {
            scene._counters.extendStreak();
        }
    }
    static GameScene::Play& play(GameScene& scene) { return scene._play; }
    static GameScene::Hud& hud(GameScene& scene) { return scene._hud; }
};
