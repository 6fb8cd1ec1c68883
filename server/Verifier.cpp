/*
 * Takes pending runs from the database, replays each in the game and writes the verdict back.
 * run() loops over verifyNext(), which claims a run, passes it to replay() and hands the result to
 * decide(). The lease taken with the claim is what allows this: if the process dies or is too
 * slow, another verifier can claim the run.
 */
#include "server/Verifier.h"

#include "server/RecordingCheck.h"
#include "server/ReplayRunner.h"
#include "server/RunStore.h"
#include "server/ServerLog.h"
#include "server/Verdict.h"
#include "shell/DailyChallenge.h"

#include <chrono>
#include <thread>

namespace {

// The last line of the replay's output (its closing dump).
std::string lastLine(const std::string& output)
{
    // Trailing line breaks are skipped first, or the last line would be empty. For "a\nb\n" end
    // becomes 3, the break before it is at 1, and "b" is returned.
    std::size_t end = output.size();
    while (end > 0 && output[end - 1] == '\n') {
        --end;
    }
    const std::size_t start = output.rfind('\n', end == 0 ? 0 : end - 1);
    return output.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1));
}

// The verdict, and the CPU seconds its replay took.
std::pair<Verdict, double> replay(const ServerConfig& config, const RunStore::Claim& claim)
{
    if (claim.rules != DailyChallenge::kRulesVersion) {
        return {Verdict::refused("the run was made under rules " + std::to_string(claim.rules)), 0};
    }
    // attempts includes the current claim, so kMostAttempts claims get a replay and the next is
    // refused without one. Attempts add up when a claim ends without a recorded verdict, as when a
    // verifier dies.
    if (claim.attempts > Verifier::kMostAttempts) {
        return {Verdict::refused("no replay of the run finished in " + std::to_string(Verifier::kMostAttempts) +
                                 " tries"),
                0};
    }
    // Besides checking the limits configured now, this gives the inputs that the replay script is
    // built from.
    const RecordingCheck::Result recording =
        RecordingCheck::check(claim.recording, config.maxRecordingBytes, config.maxRecordingFrames);
    if (!recording.ok()) {
        return {Verdict::refused(recording.problem), 0};
    }
    const ReplayRunner::Outcome outcome = ReplayRunner(config.game).run(
        RecordingCheck::replayScript(claim.day, recording.inputs),
        ReplayRunner::Budget{config.replaySeconds, config.replayMemoryMegabytes});
    // Running over time and failing both refuse the run straight away; it does not go back into
    // the queue.
    if (outcome.end != ReplayRunner::End::Finished) {
        return {Verdict::refused(outcome.problem), outcome.cpuSeconds};
    }
    return {Verdict::judge(lastLine(outcome.output), claim.frames, claim.score), outcome.cpuSeconds};
}

} // namespace

// The verdict written; while the database cannot be reached it is tried
// again, until the lease would have run out (then the run goes to another).
bool Verifier::decide(RunStore& store, long long run, const Verdict& verdict) const
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(_config.leaseSeconds);
    for (;;) {
        try {
            // A lost lease comes back as false and ends the loop; only Unavailable leads to
            // another try.
            return store.decide(run, _name, verdict.proven, verdict.reason);
        } catch (const RunStore::Unavailable& failure) {
            if (std::chrono::steady_clock::now() >= end) {
                throw;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(_config.pollMilliseconds));
    }
}

Verifier::Verifier(const ServerConfig& config, std::string name) : _config(config), _name(std::move(name)) {}

bool Verifier::verifyNext()
{
    // One store per thread, because a RunStore serves one thread at a time, and kept between calls
    // so its connection is reused. It is built with the database setting of the first call on that
    // thread.
    thread_local RunStore store(_config.database);
    const std::optional<RunStore::Claim> claim = store.claim(_name, _config.leaseSeconds);
    if (!claim) {
        return false;
    }
    ServerLog::event("run-taken", {{"run", std::to_string(claim->run)},
                                   {"day", claim->day},
                                   {"attempt", std::to_string(claim->attempts)},
                                   {"worker", _name}});
    const auto started = std::chrono::steady_clock::now();
    // No transaction is open meanwhile; only the lease marks the run as taken.
    const auto [verdict, cpu] = replay(_config, *claim);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const bool recorded = decide(store, claim->run, verdict);
    ServerLog::event(recorded ? (verdict.proven ? "run-proven" : "run-refused") : "run-lease-lost",
                     {{"run", std::to_string(claim->run)},
                      {"reason", verdict.reason},
                      {"seconds", std::to_string(seconds)},
                      {"replay_cpu_seconds", std::to_string(cpu)}});
    // True means a run was taken, even if its lease was lost, so that run() looks for the next one
    // at once.
    return true;
}

// stop is looked at between runs only, so a replay under way is finished and its verdict handled
// before the loop ends.
void Verifier::run(const std::atomic<bool>& stop)
{
    const auto pause = std::chrono::milliseconds(_config.pollMilliseconds);
    bool databaseDown = false;
    while (!stop) {
        try {
            if (verifyNext()) {
                databaseDown = false;
                continue;
            }
            databaseDown = false;
        } catch (const RunStore::Unavailable& failure) {
            // Logs the first failure of an outage and stays quiet until a call gets through again.
            if (!databaseDown) {
                ServerLog::event("database-unavailable", {{"worker", _name}, {"problem", failure.what()}});
            }
            databaseDown = true;
        }
        // Reached when the queue is empty or the database is down; after a run was taken the loop
        // goes on without a pause.
        std::this_thread::sleep_for(pause);
    }
}
