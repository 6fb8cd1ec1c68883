#include "tools/levelgen/LevelPlay.h"

#include "tools/levelgen/LevelDesigner.h"

#include "app/Services.h"
#include "app/StartUp.h"
#include "game/AutoPlayer.h"
#include "puzzle/MapData.h"
#include "puzzle/PuzzleModeScene.h"

#include "mw/Engine.h"
#include "mw/SettingsStore.h"
#include "mw/SilentAudioEngine.h"

#include <cstdlib>
#include <filesystem>

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kStartFrames = 400;

void step()
{
    mw::Director::getInstance()->mainLoop(kFrame);
}

PuzzleModeScene* enterLevel(int levelIndex)
{
    mw::Scene* root = PuzzleModeScene::createScene(levelIndex);
    mw::Director::getInstance()->runWithScene(root);
    step();
    for (const mw::RefPtr<mw::Node>& child : root->getChildren()) {
        if (auto* mode = dynamic_cast<PuzzleModeScene*>(child.get())) {
            return mode;
        }
    }
    return nullptr;
}

} // namespace

bool LevelPlay::startEngine(const std::string& assetDir, const std::string& workDir)
{
    std::filesystem::create_directories(std::filesystem::path(workDir) / "maps");
    mw::Director::getInstance()->reset();
    mw::FileUtils::getInstance()->setSearchPaths({workDir + "/", assetDir + "/"});
    StartUp::loadSpriteSheets();
    Services::setAudio(std::make_unique<mw::SilentAudioEngine>());
    Services::setSettings(std::make_unique<mw::SettingsStore>(workDir));
    return mw::SpriteFrameCache::getInstance()->getSpriteFrameByName("day.png") != nullptr;
}

bool LevelPlay::installMap(const Level& level, const std::string& workDir)
{
    const std::filesystem::path path =
        std::filesystem::path(workDir) / MapData::fileNameForLevel(level.plan.number - 1);
    return level.grid.toMapData().writeToFile(path.string());
}

LevelPlay::Game LevelPlay::play(int levelIndex, AutoPlayer& player, long seed)
{
    srand48(seed);
    PuzzleModeScene* mode = enterLevel(levelIndex);
    Game game;
    for (int frame = 0; mode && !mode->started && frame < kStartFrames; ++frame) {
        step();
    }
    if (!mode || !mode->started) {
        return game;
    }
    for (int frame = 0; frame < kFrameLimit && !mode->gameOver; ++frame) {
        player.beforeFrame(*mode);
        step();
    }
    game.won = mode->winLayer->isVisible();
    game.shots = player.shotsReleased();
    game.stars = mode->starsEarned;
    game.rowsDescended = mode->rowsDescended;
    game.bubblesLeft = static_cast<int>(mode->boardBubbles.size());
    return game;
}
