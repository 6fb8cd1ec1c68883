/*
 * Runs the real puzzle mode without a person at the controls: it sets up a game session with
 * silent audio, steps the engine frame by frame and lets an AutoPlayer act before each frame. A
 * level's map has to be installed in the work folder before play is called for its index, and
 * ready tells whether the sprites were loaded.
 */
#include "tools/levelgen/LevelPlay.h"

#include "tools/levelgen/LevelDesigner.h"

#include "game/AutoPlayer.h"
#include "puzzle/MapData.h"
#include "puzzle/PuzzleModeScene.h"
#include "shell/StartUp.h"

#include "mw/Engine.h"
#include "mw/services/SettingsStore.h"
#include "mw/services/SilentAudioEngine.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

constexpr float kFrame = 1.0f / 60;
// At 1/60 s a frame this gives a level about 6.7 seconds of game time to start.
constexpr int kStartFrames = 400;

void step()
{
    mw::Director::getInstance()->mainLoop(kFrame);
}

PuzzleModeScene* enterLevel(int levelIndex)
{
    mw::Scene* root = PuzzleModeScene::createScene({.mode = GameMode::Puzzle, .level = levelIndex});
    mw::Director::getInstance()->runWithScene(root);
    step();
    // The mode is looked up by type among the children of the scene that createScene returns; null
    // when none of them matches.
    for (const mw::RefPtr<mw::Node>& child : root->getChildren()) {
        if (auto* mode = dynamic_cast<PuzzleModeScene*>(child.get())) {
            return mode;
        }
    }
    return nullptr;
}

std::string absoluteFolder(const std::string& folder)
{
    const std::string path = std::filesystem::absolute(folder).lexically_normal().string();
    // "assets" and "assets/" both come out with one trailing slash.
    return path.back() == '/' ? path : path + "/";
}

// The search paths are absolute: the sprite sheets name their pictures by the
// path they were found under.
GameSession::Setup sessionSetup(const std::string& assetDir, const std::string& workDir)
{
    std::filesystem::create_directories(std::filesystem::path(workDir) / "maps");
    GameSession::Setup setup;
    setup.assetSearchPaths = {absoluteFolder(workDir), absoluteFolder(assetDir)};
    setup.writablePath = absoluteFolder(workDir);
    setup.settings = std::make_unique<mw::SettingsStore>(workDir);
    setup.audio = std::make_unique<mw::SilentAudioEngine>();
    return setup;
}

} // namespace

LevelPlay::LevelPlay(const std::string& assetDir, const std::string& workDir)
    : _workDir(workDir),
      _session(sessionSetup(assetDir, workDir))
{
    StartUp::chooseLanguageSuffix();
    StartUp::loadSpriteSheets();
}

bool LevelPlay::ready() const
{
    return mw::SpriteFrameCache::getInstance()->getSpriteFrameByName("day.png") != nullptr;
}

bool LevelPlay::installMap(const Level& level) const
{
    // Plan numbers start at 1 and level indexes at 0, so level 7 is stored under the name for
    // index 6.
    const std::filesystem::path path =
        std::filesystem::path(_workDir) / MapData::fileNameForLevel(level.plan.number - 1);
    return level.grid.toMapData().writeToFile(path.string());
}

LevelPlay::Game LevelPlay::play(int levelIndex, AutoPlayer& player, long seed) const
{
    // Seeded before the scene is created, so drand48-family draws made while the level sets up
    // follow the seed too.
    srand48(seed);
    PuzzleModeScene* mode = enterLevel(levelIndex);
    Game game;
    for (int frame = 0; mode && !mode->play().started && frame < kStartFrames; ++frame) {
        step();
    }
    if (!mode || !mode->play().started) {
        return game;
    }
    for (int frame = 0; frame < kFrameLimit && !mode->play().gameOver; ++frame) {
        player.beforeFrame(*mode);
        step();
    }
    // The loop also ends when the frames run out, so a win is read from the win layer and not from
    // the loop having ended.
    game.won = mode->hud().winLayer->isVisible();
    game.shots = player.shotsReleased();
    game.stars = mode->progress().starsEarned;
    game.rowsDescended = mode->progress().rowsDescended;
    game.bubblesLeft = static_cast<int>(mode->boardBubbles().size());
    return game;
}
