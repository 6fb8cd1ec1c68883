#pragma once

#include "server/ServerConfig.h"

class RunStore;
struct Verdict;

#include <atomic>
#include <string>

// One verifier worker: it takes the oldest pending run whose lease is free,
// replays it under the budget and records the verdict, until stopped. A run
// whose replay cannot finish in kMostAttempts leases is refused. While the
// database cannot be reached it waits and tries again, holding a verdict it has
// reached as long as its lease lasts.
class Verifier {
public:
    static constexpr int kMostAttempts = 3;

    // name tells this worker's leases apart from every other's.
    Verifier(const ServerConfig& config, std::string name);

    // Works until stop becomes true.
    void run(const std::atomic<bool>& stop);
    // Takes and decides one run; false when none was pending.
    bool verifyNext();

private:
    bool decide(RunStore& store, long long run, const Verdict& verdict) const;

    const ServerConfig& _config;
    std::string _name;
};
