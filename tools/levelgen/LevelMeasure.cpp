/*
 * Plays designed levels and turns the games into difficulty records. The parent forks a child for
 * each level; the child builds its own LevelPlay, measures the level and writes one record to a
 * result file, which the parent reads back once that child has ended. Records travel between the
 * processes only through those files, kept under a temporary folder that is removed at the end.
 */
#include "tools/levelgen/LevelMeasure.h"

#include "tools/levelgen/LevelPlay.h"

#include "game/AutoPlayer.h"
#include "game/CasualPlayer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Measures one level in a child process and writes its record line to `path`.
[[noreturn]] void measureInChild(const Level& level, const std::string& assetDir, const std::string& workDir,
                                 const std::string& path)
{
    int status = 1;
    {
        // The inner scope destroys the play object before _exit, which runs no destructors.
        const LevelPlay play(assetDir, workDir);
        if (play.ready()) {
            const LevelRecord record = LevelMeasure::measure(level, play);
            status = LevelRecordFile::write(path, {{level.plan.number, record}}) ? 0 : 1;
        }
    }
    // _exit does not flush stdio either, so buffered output has to go out here.
    std::fflush(nullptr);
    _exit(status);
}

} // namespace

long LevelMeasure::strongSeed(int levelIndex, int attempt)
{
    // Attempts do not collide for level indexes 0 to 99: index 0 gets seeds 1, 101 and 201, index
    // 99 gets 100, 200 and 300.
    return 1 + levelIndex + 100L * attempt;
}

LevelRecord LevelMeasure::measure(const Level& level, const LevelPlay& play)
{
    LevelRecord record;
    record.attempt = level.attempt;
    record.board = LevelRecordFile::fingerprint(level.grid.toMapData().toBytes());
    if (!play.installMap(level)) {
        return record;
    }
    const int index = level.plan.number - 1;
    for (int attempt = 0; attempt < kStrongSeeds; ++attempt) {
        AutoPlayer strong;
        const LevelPlay::Game game = play.play(index, strong, strongSeed(index, attempt));
        // Each game overwrites the last, so the record keeps the winning game, or the final lost
        // one with 0 stars.
        record.strongShots = game.shots;
        record.strongStars = game.won ? game.stars : 0;
        if (game.won) {
            break;
        }
    }
    std::vector<int> shots;
    for (int i = 0; i < kCasualSeeds; ++i) {
        CasualPlayer casual(kFirstCasualSeed + i);
        const LevelPlay::Game game = play.play(index, casual, kFirstCasualSeed + i);
        record.casualWins += game.won ? 1 : 0;
        shots.push_back(game.shots);
    }
    record.casualGames = kCasualSeeds;
    record.casualShots = std::accumulate(shots.begin(), shots.end(), 0.0) / kCasualSeeds;
    std::sort(shots.begin(), shots.end());
    // Averages the two middle values: with 10 games, sorted positions 4 and 5. For an odd count
    // both indexes would be the same.
    record.casualMedianShots = (shots[(kCasualSeeds - 1) / 2] + shots[kCasualSeeds / 2]) / 2.0;
    return record;
}

std::vector<LevelRecord> LevelMeasure::measureAll(const std::vector<Level>& levels, const std::string& assetDir,
                                                  int workers)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "mw-levelgen-XXXXXX").string();
    // mkdtemp fills in the X's in place, hence the writable string. If it fails, every level keeps
    // a default record.
    const std::string root = mkdtemp(pattern.data()) ? pattern : "";
    std::vector<LevelRecord> records(levels.size());
    if (root.empty()) {
        return records;
    }
    const auto resultPath = [&](std::size_t i) { return root + "/result-" + std::to_string(i) + ".csv"; };
    std::map<pid_t, std::size_t> running;
    const auto collectOne = [&] {
        int status = 0;
        const pid_t done = wait(&status);
        const auto job = running.find(done);
        if (job == running.end()) {
            return;
        }
        const auto read = LevelRecordFile::read(resultPath(job->second));
        const auto found = read.find(levels[job->second].plan.number);
        if (found != read.end()) {
            records[job->second] = found->second;
        }
        running.erase(job);
    };
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // At least one worker is allowed, since a limit of 0 would wait while nothing is running.
        while (static_cast<int>(running.size()) >= std::max(1, workers)) {
            collectOne();
        }
        const pid_t child = fork();
        if (child == 0) {
            // The child never returns from this call, so only the parent carries on with the loop.
            measureInChild(levels[i], assetDir, root + "/work-" + std::to_string(i), resultPath(i));
        }
        if (child > 0) {
            running[child] = i;
        }
    }
    while (!running.empty()) {
        collectOne();
    }
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    return records;
}
