#pragma once

#include "shell/GameEvents.h"
#include "shell/HostBridge.h"
#include "shell/Navigation.h"

#include "mw/services/AudioEngine.h"
#include "mw/services/HttpClient.h"
#include "mw/services/SettingsStore.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// One run of the game as the process holds it: made, it installs everything
// the scenes reach through process-wide state (the asset search paths and the
// writable folder, the settings store, the audio engine, the HTTP client, the
// host, the listener of game events, the navigation and the start-up seed);
// destroyed, it flushes the settings and puts every piece of that state back
// as a new process has it: the director and its caches, the host and its call
// log, the listener, the navigation, the services, the configuration, the file
// paths, the seed and the log sink.
// The executable, the soak run, the benchmarks and the test fixtures each hold
// one; there is at most one at a time. Main thread only.
class GameSession {
public:
    // What a session installs; whatever is left empty is made on first use
    // as Services and Navigation describe (a store kept in memory, a silent
    // audio engine, a default HTTP client, no host, no listener: the game's
    // events ask nothing of the host, no navigation).
    struct Setup {
        std::vector<std::string> assetSearchPaths;
        // Where the game writes (ending in a separator, or "" for nowhere).
        std::string writablePath;
        // Where pictures fetched from the network are kept (ending in a
        // separator); "" keeps them in the writable path.
        std::string cachePath;
        std::unique_ptr<mw::SettingsStore> settings;
        std::unique_ptr<mw::AudioEngine> audio;
        std::unique_ptr<mw::HttpClient> http;
        std::unique_ptr<HostBridge> host;
        // What the host is asked at the game's events (AdPolicy in the game).
        std::unique_ptr<GameEvents> events;
        std::unique_ptr<Navigation> navigation;
        // Seeds the loading work instead of the time.
        std::optional<long> fixedSeed;
    };

    explicit GameSession(Setup setup);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

private:
    static void resetGlobalState();
};
