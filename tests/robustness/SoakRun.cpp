/*
 * Plays whole games inside the calling process by feeding short script texts to one ScriptRunner,
 * and turns what comes back into counters and memory samples. SoakRun::run() starts the platform,
 * then the session, then the runner. Each turn of its loop takes one shot, reads a dump to learn
 * which panel is up, taps that panel away and samples memory if a mark was passed. The runner's
 * frame count is the clock for both the end of the run and the samples. A non-empty report.problem
 * ends the run early.
 */
#include "SoakRun.h"

#include "app/AppDelegate.h"
#include "app/PlatformScriptHost.h"
#include "app/SceneNavigation.h"
#include "promo/AdPolicy.h"
#include "shell/GameSession.h"
#include "automation/ScriptParser.h"
#include "automation/ScriptRunner.h"
#include "automation/SoundRecorder.h"
#include "mw/services/HttpClient.h"
#include "mw/services/SettingsStore.h"
#include "mw/services/SilentAudioEngine.h"
#include "mw/sdl/SdlPlatform.h"
#include "host/DesktopHost.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer allocator's count of bytes handed out and not yet freed (its
// header is not shipped with this compiler).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// Buttons of the endless mode's panels, in design points of the 480 x 800 view.
constexpr const char* kNextLevelTap = "tap 340 250";
constexpr const char* kRestartTap = "tap 140 270";

// The session as the executable starts it for a headless script run: no ad
// service (offline), no sound device; hands back the sound recorder.
std::unique_ptr<GameSession> startSession(const SoakRun::Options& options, SoundRecorder*& recorder)
{
    // The raw pointer is taken before ownership moves into the setup. Moving a unique_ptr leaves
    // the object at its address, so the pointer holds for as long as the new owner keeps the
    // recorder.
    auto sounds = std::make_unique<SoundRecorder>(std::make_unique<mw::SilentAudioEngine>());
    recorder = sounds.get();
    DesktopHost::Settings host;
    host.writablePath = options.dataDir;
    host.headless = true;
    GameSession::Setup setup;
    setup.assetSearchPaths = {options.assetDir};
    setup.writablePath = options.dataDir;
    setup.settings = std::make_unique<mw::SettingsStore>(options.dataDir);
    setup.audio = std::move(sounds);
    setup.http = std::make_unique<mw::HttpClient>();
    setup.host = std::make_unique<DesktopHost>(host);
    setup.events = std::make_unique<AdPolicy>();
    setup.navigation = std::make_unique<SceneNavigation>();
    return std::make_unique<GameSession>(std::move(setup));
}

// Runs script lines through the runner; false when they do not read.
bool runLines(ScriptRunner& runner, const std::string& lines)
{
    const ScriptParser::Result script = ScriptParser::parse(lines);
    // A parse error returns before any command runs; a non-zero result from the runner gives false
    // as well.
    return script.ok() && runner.run(script.commands) == 0;
}

enum class Panel { None, LevelCompleted, GameOver };

// Which result panel the running scene shows, from its dump.
Panel shownPanel(ScriptRunner& runner, std::ostringstream& out)
{
    // The runner writes all its output to this one stream, so older text is dropped first;
    // otherwise it would stand before the dump and spoil the parse.
    out.str("");
    runLines(runner, "dump\n");
    rapidjson::Document dump;
    dump.Parse(out.str().c_str());
    const auto shown = [&](const char* name) {
        // A dump that failed to parse, or a field that is absent or not a boolean, counts as a
        // panel not shown, so the caller just plays on.
        return dump.IsObject() && dump.HasMember(name) && dump[name].IsBool() && dump[name].GetBool();
    };
    return shown("winLayer") ? Panel::LevelCompleted : shown("loseLayer") ? Panel::GameOver : Panel::None;
}

} // namespace

double SoakRun::Report::growthAfterFirstSample() const
{
    if (samples.empty()) {
        return 0;
    }
    // The first sample decides the measure for all of them, so heap and resident figures are never
    // compared with each other.
    const bool byHeap = samples.front().heapBytes != 0;
    const auto measure = [byHeap](const Sample& sample) { return byHeap ? sample.heapBytes : sample.residentBytes; };
    // The first sample takes part in the maximum, so shrinking memory gives 0 and not a negative
    // share. Samples of 200, 190 and 210 MiB give (210 - 200) / 200 = 0.05.
    std::size_t largest = 0;
    for (const Sample& sample : samples) {
        largest = std::max(largest, measure(sample));
    }
    const double first = static_cast<double>(measure(samples.front()));
    return (static_cast<double>(largest) - first) / first;
}

std::size_t SoakRun::residentBytes()
{
    // The first two fields are the total and the resident size, both in pages: 5000 resident pages
    // of 4096 bytes make 20,480,000 bytes. If the file cannot be read, the result is 0.
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    std::size_t resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

std::size_t SoakRun::heapBytes()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return 0;
#endif
}

SoakRun::Report SoakRun::run(const Options& options)
{
    Report report;
    mw::sdl::SdlPlatform::Options platformOptions;
    platformOptions.headless = true;
    std::unique_ptr<mw::sdl::SdlPlatform> platform = mw::sdl::SdlPlatform::start(platformOptions, report.problem);
    if (!platform) {
        return report;
    }
    SoundRecorder* sounds = nullptr;
    std::unique_ptr<GameSession> session = startSession(options, sounds);
    AppDelegate::setUpView();
    {
        // This block makes the runner, its stream and the script host go away before the session
        // and the platform they work on.
        PlatformScriptHost host(*platform);
        std::ostringstream out;
        // The dumps take the names of the sounds played, as a script's own do.
        ScriptRunner runner(host, out, sounds);
        const std::string newGame = "scene classic " + std::to_string(options.difficulty) + "\n";
        // The seed is set before the scene is started, so that the first game already runs under
        // it.
        if (!runLines(runner, "seed " + std::to_string(options.seed) + "\n" + newGame)) {
            report.problem = "the endless mode cannot be started";
        }
        report.gamesPlayed = 1;
        long nextSample = options.sampleFrames;
        // The limit is checked between shots only, so a shot begun at frame 7190 of 7200 is played
        // out and the run ends past the limit.
        while (report.problem.empty() && static_cast<long>(runner.framesRun()) < options.frames) {
            if (!runLines(runner, "autoplay 1\n")) {
                report.problem = "the automatic player stopped at frame " + std::to_string(runner.framesRun());
                break;
            }
            ++report.shots;
            const Panel panel = shownPanel(runner, out);
            if (panel == Panel::LevelCompleted) {
                ++report.levelsCompleted;
                runLines(runner, std::string(kNextLevelTap) + "\n");
            } else if (panel == Panel::GameOver) {
                ++report.gamesPlayed;
                // The 60 frames, one second of game time, let the restarted game run on before the
                // next shot.
                runLines(runner, std::string(kRestartTap) + "\nframes 60\n");
            }
            // A turn can pass more than one mark, and each one passed adds a sample, which keeps
            // their number predictable. With marks every 1800 frames, a turn ending at 1830 stores
            // frame 1830 and moves the mark to 3600. The interval must be positive, since the mark
            // advances by it.
            for (; static_cast<long>(runner.framesRun()) >= nextSample; nextSample += options.sampleFrames) {
                report.samples.push_back({static_cast<long>(runner.framesRun()), residentBytes(), heapBytes()});
            }
        }
        report.frames = static_cast<long>(runner.framesRun());
    }
    // Taken down in the reverse of the starting order: the session ends while the platform is
    // still up.
    session.reset();
    platform.reset();
    return report;
}
