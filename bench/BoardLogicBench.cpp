// One frame of endless-mode board logic: the typical frame with a shot in
// flight over boards of 10 to 165 bubbles, and the worst frame of a shot's
// life on the full board (contact, snap, group search, burst, drop check);
// and the board model's share of the same two frames on the model alone
// (board/: the lowest bubble, the flight, the contact, the snap, the landing
// and the drop), with no scene, sprite or director.
#include "bench/BenchWorld.h"
#include "bench/EndlessBoard.h"
#include "tests/game/GameSceneTestAccess.h"

#include "modes/ClassicModeScene.h"

#include "board/ShotContact.h"

#include "mw/Director.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int kDifficulty = 1;
// Frames that let the bursts and drops of a worst-case shot play out.
constexpr int kSettleFrames = 120;
constexpr int kWorstCaseBurst = 16;
constexpr int kWorstCaseDrop = 50;

void BM_BoardLogicFrame(benchmark::State& state)
{
    BenchWorld world;
    ClassicModeScene* game = EndlessBoard::startGame(state, world, kDifficulty);
    if (game == nullptr) {
        return;
    }
    EndlessBoard::fill(*game, static_cast<int>(state.range(0)));
    Bubble* shot = EndlessBoard::launchLow(*game, 2);
    auto* director = mw::Director::getInstance();
    for (auto _ : state) {
        EndlessBoard::holdInPlace(*game);
        EndlessBoard::rewindLowShot(*game, *shot);
        director->mainLoop(BenchWorld::kFrame);
    }
    state.counters["bubbles"] = static_cast<double>(game->boardBubbles().size());
    state.counters["shots_flying"] = static_cast<double>(game->flyingBubbles().size());
}
BENCHMARK(BM_BoardLogicFrame)->Arg(10)->Arg(50)->Arg(100)->Arg(165)->Unit(benchmark::kMicrosecond);

// Lets the last shot's bursts and drops finish with play held, then lays the
// worst-case board out afresh, with the score and the streak as at the start.
int prepareWorstCase(ClassicModeScene& game)
{
    GameSceneTestAccess::play(game).started = false;
    BenchWorld::step(kSettleFrames);
    const int kind = EndlessBoard::fillWorstCase(game);
    GameSceneTestAccess::counters(game).setScore(0);
    GameSceneTestAccess::scoreboard(game).shownScore = 0;
    GameSceneTestAccess::setStreak(game, 0);
    GameSceneTestAccess::play(game).started = true;
    EndlessBoard::launchUnderBand(game, kind);
    return kind;
}

void BM_BoardLogicWorstFrame(benchmark::State& state)
{
    BenchWorld world;
    ClassicModeScene* game = EndlessBoard::startGame(state, world, kDifficulty);
    if (game == nullptr) {
        return;
    }
    auto* director = mw::Director::getInstance();
    const int expectedLeft = EndlessBoard::kFullCount - kWorstCaseBurst - kWorstCaseDrop;
    for (auto _ : state) {
        prepareWorstCase(*game);
        const auto start = std::chrono::steady_clock::now();
        director->mainLoop(BenchWorld::kFrame);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        if (static_cast<int>(game->boardBubbles().size()) != expectedLeft) {
            state.SkipWithError("the worst-case shot did not burst and drop the bubbles laid out for it");
            break;
        }
    }
    state.counters["burst"] = kWorstCaseBurst + 1;
    state.counters["dropped"] = kWorstCaseDrop;
}
BENCHMARK(BM_BoardLogicWorstFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// What the model's contact step tells: nothing to show without a scene.
class NoView : public ShotContact::Listener {
public:
    void taken(int, int, ContactRule) override {}
    void struckKind(int) override {}
};

// The board's share of a frame: the lowest bubble measured, every shot moved,
// their contact with the board; the frame's shot, if any, settles, bursts its
// group and drops what no longer hangs. The bubbles burst and dropped.
int modelFrame(Board& board, Flight& flight, NoView& view)
{
    const float lowest = board.lowestY();
    for (int i = 0; i < flight.count(); ++i) {
        flight.move(i, board.placement().walls);
    }
    const ShotContact::Result contact = ShotContact::meet(board, flight, lowest, view);
    if (contact.frameShot < 0) {
        return 0;
    }
    const Flight::Shot& shot = flight.shot(contact.frameShot);
    const mw::Vec2 cell = board.snapCell(shot.position, shot.velocity);
    const int landed = board.add(shot.kind, static_cast<int>(cell.x), static_cast<int>(cell.y));
    flight.remove(contact.frameShot);
    const Board::Landing landing = board.landingOf(landed);
    if (!landing.bursts()) {
        return 0;
    }
    board.remove(landing.affected);
    const std::vector<int> loose = board.loose();
    board.remove(loose);
    return static_cast<int>(landing.affected.size() + loose.size());
}

void BM_ModelBoardFrame(benchmark::State& state)
{
    BenchWorld world;
    ClassicModeScene* game = EndlessBoard::startGame(state, world, kDifficulty);
    if (game == nullptr) {
        return;
    }
    EndlessBoard::fill(*game, static_cast<int>(state.range(0)));
    EndlessBoard::launchLow(*game, 2);
    Board board = game->board();
    const Flight start = game->flight();
    NoView view;
    for (auto _ : state) {
        Flight flight = start;
        benchmark::DoNotOptimize(modelFrame(board, flight, view));
    }
    state.counters["bubbles"] = static_cast<double>(board.count());
}
BENCHMARK(BM_ModelBoardFrame)->Arg(165)->Unit(benchmark::kMicrosecond);

void BM_ModelBoardWorstFrame(benchmark::State& state)
{
    BenchWorld world;
    ClassicModeScene* game = EndlessBoard::startGame(state, world, kDifficulty);
    if (game == nullptr) {
        return;
    }
    GameSceneTestAccess::play(*game).started = false;
    EndlessBoard::launchUnderBand(*game, EndlessBoard::fillWorstCase(*game));
    const Board start = game->board();
    const Flight shots = game->flight();
    NoView view;
    for (auto _ : state) {
        state.PauseTiming();
        Board board = start;
        Flight flight = shots;
        state.ResumeTiming();
        if (modelFrame(board, flight, view) != kWorstCaseBurst + 1 + kWorstCaseDrop) {
            state.SkipWithError("the worst-case shot did not burst and drop the bubbles laid out for it");
            break;
        }
    }
    state.counters["burst"] = kWorstCaseBurst + 1;
    state.counters["dropped"] = kWorstCaseDrop;
}
BENCHMARK(BM_ModelBoardWorstFrame)->Unit(benchmark::kMicrosecond);

} // namespace
