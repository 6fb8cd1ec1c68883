// Reading the 100 map files of the build as the puzzle mode reads them and
// building each one's board (every placement a bubble linked to its
// neighbours) on a game scene.
#include "bench/BenchWorld.h"
#include "bench/EndlessBoard.h"
#include "tests/game/GameSceneTestAccess.h"

#include "modes/ClassicModeScene.h"
#include "puzzle/MapData.h"

#include "mw/FileUtils.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kLevelCount = 100;

// Reads one level's map and builds its board; false when the map is unreadable.
bool buildLevel(ClassicModeScene& game, int level)
{
    mw::FileUtils* files = mw::FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(MapData::fileNameForLevel(level));
    MapData map;
    if (path.empty() || !map.readFromBytes(files->getDataFromFile(path))) {
        return false;
    }
    EndlessBoard::clear(game);
    for (const MapData::Placement& placement : map.puzzlePlacements()) {
        game.createBubbleAt(placement.type, placement.column, placement.row);
    }
    return true;
}

void BM_MapsReadAndBuild(benchmark::State& state)
{
    BenchWorld world;
    ClassicModeScene* game = EndlessBoard::startGame(state, world, 1);
    if (game == nullptr) {
        return;
    }
    GameSceneTestAccess::play(*game).started = false;
    double bubbles = 0;
    for (auto _ : state) {
        bubbles = 0;
        for (int level = 0; level < kLevelCount; ++level) {
            if (!buildLevel(*game, level)) {
                state.SkipWithError("a map file of the build could not be read");
                return;
            }
            bubbles += static_cast<double>(game->boardBubbles().size());
        }
    }
    state.counters["bubbles_built"] = bubbles;
}
BENCHMARK(BM_MapsReadAndBuild)->Unit(benchmark::kMillisecond);

} // namespace
