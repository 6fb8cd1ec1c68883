#pragma once

#include "mw/Size.h"
#include "mw/testing/TemporaryFolder.h"

#include <memory>
#include <optional>
#include <string>

namespace mw {
class Scene;
namespace sdl {
class SdlPlatform;
}
} // namespace mw
class GameSession;

// The game's engine brought up for one benchmark the way the executable brings
// it up for a script: the build's assets on the search path, the loading
// scene's start-up work done (language, a fixed seed, the four sprite sheets),
// the 480 x 800 fixed-height view with frames of 1/60 s, a silent audio engine
// and a settings store in a fresh folder of its own.
//
// With a frame size, SDL's off-screen software renderer draws at that size (as
// a headless run's screenshots do), or a real window of that size with the
// renderer a window picks (GL on a real GPU, else SDL's software renderer);
// without one nothing can be drawn and the engine's null device stands in.
// Destroying the world resets the engine and removes the folder. One world at
// a time: the engine is a process singleton.
class BenchWorld {
public:
    static constexpr long kSeed = 20240611;
    static constexpr float kFrame = 1.0f / 60;

    enum class Drawing { Offscreen, Window };

    explicit BenchWorld(std::optional<mw::Size> drawSize = std::nullopt, Drawing drawing = Drawing::Offscreen);
    ~BenchWorld();
    BenchWorld(const BenchWorld&) = delete;
    BenchWorld& operator=(const BenchWorld&) = delete;

    // False, with the reason, when SDL or the assets could not be brought up.
    bool ok() const { return _problem.empty(); }
    const std::string& problem() const { return _problem; }

    // The drawing platform, null when the world draws nothing.
    mw::sdl::SdlPlatform* platform() const { return _platform.get(); }
    const std::string& dataDir() const { return _folder->path(); }

    // Starts a scene at once (no transition, as the automation does) and runs its first frame.
    static void show(mw::Scene* scene);
    // Runs frames of 1/60 s without drawing them.
    static void step(int frames = 1);

    // Whether the run is the token run of the test suite (MW_BENCH_TOKEN set):
    // the long benchmarks then do a small share of their work.
    static bool isTokenRun();
    // The build's asset tree (MW_ASSET_DIR when set) and the game executable.
    static std::string assetDir();
    static std::string executable();

private:
    std::unique_ptr<mw::sdl::SdlPlatform> _platform;
    std::unique_ptr<mw::testing::TemporaryFolder> _folder;
    std::unique_ptr<GameSession> _session;
    std::string _problem;
};
