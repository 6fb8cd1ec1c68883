// The marblewick executable: the game in a window, or driven by a script
// (headless or in a window), as the command line asks.

#include "app/AppDelegate.h"
#include "app/AppPaths.h"
#include "app/AwaitingNavigation.h"
#include "app/CommandLine.h"
#include "app/MemoryPools.h"
#include "shell/GameSession.h"
#include "app/PlatformScriptHost.h"
#include "app/SceneNavigation.h"
#include "app/StopSignals.h"
#include "shell/StartUp.h"
#include "app/WindowGameLoop.h"
#include "automation/SceneFactory.h"
#include "automation/RecordedPlayback.h"
#include "automation/RecordedRun.h"
#include "automation/ScriptParser.h"
#include "shell/DailyRuns.h"
#include "automation/ScriptRecorder.h"
#include "automation/ScriptRunner.h"
#include "automation/SoundRecorder.h"
#include "mw/DesktopLocale.h"
#include "mw/Director.h"
#include "mw/FileUtils.h"
#include "mw/services/HttpClient.h"
#include "mw/Log.h"
#include "mw/services/SettingsStore.h"
#include "mw/services/SilentAudioEngine.h"
#include "mw/sdl/SdlPlatform.h"
#include "mw/sdl/SdlWindow.h"
#include "host/DesktopHost.h"
#include "promo/AdPolicy.h"

#ifdef __EMSCRIPTEN__
#include "app/PageGameLoop.h"
#include "app/WebHost.h"
#include "mw/web/WebPage.h"
#endif

#include <cstdio>
#include <ctime>
#include <iostream>
#include <memory>

namespace {

constexpr int kExitFailure = 1;
// The launcher entry's ID: the window's class, so docks group the two.
constexpr const char* kLauncherId = "org.marblewick.Marblewick";

// Logs the message and answers the bad usage status, so main can return the result directly. A
// script that does not parse is refused this way, without the usage hint that refuseCommandLine
// adds.
int refuse(const std::string& message)
{
    mw::logError("marblewick: %s", message.c_str());
    return CommandLine::kBadUsage;
}

// A bad command line: the error and where to read the usage.
int refuseCommandLine(const std::string& message)
{
    refuse(message);
    mw::logError("%s", CommandLine::hint().c_str());
    return CommandLine::kBadUsage;
}

// Maps the command line's verbosity to a log level. Normal leaves the switch and gets Warnings
// from the return at the end, as would a value outside the enum.
mw::LogLevel logLevelFor(CommandLineOptions::Verbosity verbosity)
{
    switch (verbosity) {
    case CommandLineOptions::Verbosity::Quiet:
        return mw::LogLevel::Errors;
    case CommandLineOptions::Verbosity::Verbose:
        return mw::LogLevel::Everything;
    case CommandLineOptions::Verbosity::Normal:
        break;
    }
    return mw::LogLevel::Warnings;
}

// Files, the settings store, sound, HTTP, the host and the navigation, for the
// run; the sound recorder it installs is handed back for the script runner.
std::unique_ptr<GameSession> startSession(const CommandLineOptions& options, mw::sdl::SdlPlatform& platform,
                                          std::optional<long> seed, SoundRecorder*& recorder)
{
    const std::string writable = AppPaths::writableDirectory(options.dataDir);
    AppPaths::ensureDirectory(writable);

    std::unique_ptr<mw::AudioEngine> device = platform.createAudioEngine();
    if (!device) {
        device = std::make_unique<mw::SilentAudioEngine>();
    }
    auto sounds = std::make_unique<SoundRecorder>(std::move(device));
    recorder = sounds.get();

    DesktopHost::Settings host;
    host.writablePath = writable;
    host.adServiceUrl = options.adServiceUrl;
    host.headless = platform.isHeadless();
    host.locale = mw::DesktopLocale::name();
    host.appVersion = MARBLEWICK_VERSION;

    GameSession::Setup setup;
    setup.assetSearchPaths = AppPaths::assetSearchPaths(options.assetsDir);
    setup.writablePath = writable;
    setup.cachePath = AppPaths::cacheDirectory(options.dataDir);
    setup.settings = std::make_unique<mw::SettingsStore>(writable);
#ifdef __EMSCRIPTEN__
    // A record flushed is written back to the page's lasting storage at once.
    setup.settings->setFlushedListener(mw::web::WebPage::persistWritableFolder);
    setup.host = std::make_unique<WebHost>(host);
#else
    setup.host = std::make_unique<DesktopHost>(host);
#endif
    setup.audio = std::move(sounds);
    setup.http = std::make_unique<mw::HttpClient>();
    setup.events = std::make_unique<AdPolicy>();
#ifdef __EMSCRIPTEN__
    // Past the title, the page's later files are waited for.
    setup.navigation =
        std::make_unique<AwaitingNavigation>(std::make_unique<SceneNavigation>(), mw::web::WebPage::laterFilesArrived);
#else
    setup.navigation = std::make_unique<SceneNavigation>();
#endif
    setup.fixedSeed = seed;
    return std::make_unique<GameSession>(std::move(setup));
}

// With --record, the run's own inputs are written to that file at its end.
int runScript(const std::vector<ScriptCommand>& commands, const CommandLineOptions& options,
              mw::sdl::SdlPlatform& platform, SoundRecorder* sounds)
{
    AppDelegate::setUpView();
    PlatformScriptHost host(platform);
    std::unique_ptr<ScriptRecorder> recorder;
    if (!options.recordFile.empty()) {
        recorder = std::make_unique<ScriptRecorder>(*StartUp::fixedSeed());
    }
    ScriptRunner runner(host, std::cout, sounds, recorder.get());
    const int status = runner.run(commands);
    if (recorder) {
        recorder->finish(runner.framesRun());
    }
    if (recorder && !recorder->save(options.recordFile)) {
        return kExitFailure;
    }
    return status;
}

// The launch of a played game: the loading scene, or the editor when asked for.
bool launch(const CommandLineOptions& options, AppDelegate& application)
{
    if (!application.applicationDidFinishLaunching()) {
        return false;
    }
    if (options.editor) {
        const SceneFactory::Entry* editor = SceneFactory::find("editor");
        StartUp::doLoadingWork();
        mw::Director::getInstance()->runWithScene(editor->make(SceneRequest{"editor"}));
    }
    return true;
}

int playInWindow(const CommandLineOptions& options, AppDelegate& application, mw::sdl::SdlPlatform& platform)
{
#ifdef __EMSCRIPTEN__
    // main's locals live on: the page's loop does not unwind them.
    PageGameLoop::run(platform, [&options, &application] { return launch(options, application); });
#endif
    if (!launch(options, application)) {
        return kExitFailure;
    }
    const char* firstScene = options.editor ? "editor" : "loading";
    std::unique_ptr<ScriptRecorder> recorder;
    if (!options.recordFile.empty()) {
        recorder = std::make_unique<ScriptRecorder>(firstScene, *StartUp::fixedSeed());
    }
    WindowGameLoop(platform, recorder.get()).run();
    if (recorder && !recorder->save(options.recordFile)) {
        return kExitFailure;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    MemoryPools::limit();
    const CommandLine::Result parsed = CommandLine::parse(argc, argv);
    if (!parsed.ok()) {
        return refuseCommandLine(parsed.error);
    }
    const CommandLineOptions& options = parsed.options;
    if (options.help) {
        std::fputs(CommandLine::usage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::fputs(CommandLine::versionText(MARBLEWICK_VERSION).c_str(), stdout);
        return 0;
    }
    mw::setLogLevel(logLevelFor(options.verbosity));
    if (options.editor && SceneFactory::find("editor") == nullptr) {
        return refuseCommandLine("option '--editor': this build has no map editor");
    }
    ScriptParser::Result script;
    if (options.script) {
        script = ScriptParser::parseFile(*options.script);
        if (!script.ok()) {
            return refuse(script.error);
        }
    }
    // A recording needs to know the seed the game starts with.
    const std::optional<long> seed =
        options.seed ? options.seed
                     : (options.recordFile.empty() ? std::nullopt : std::optional<long>(std::time(nullptr)));

    StopSignals::install();
    AppDelegate application;
    mw::sdl::SdlPlatform::Options platformOptions;
    platformOptions.frameSize = options.frameSize;
    platformOptions.headless = options.runsHeadless();
#ifndef __EMSCRIPTEN__
    // In the browser the page gives the canvas its size.
    platformOptions.fitScreen = !options.sizeChosen;
#endif
    platformOptions.windowClass = kLauncherId;
    platformOptions.iconPath = AppPaths::windowIcon();
    std::string problem;
    std::unique_ptr<mw::sdl::SdlPlatform> platform = mw::sdl::SdlPlatform::start(platformOptions, problem);
    if (!platform) {
        mw::logError("marblewick: %s", problem.c_str());
        return kExitFailure;
    }
    if (platform->window() != nullptr) {
        mw::logInfo("marblewick: drawing with %s", platform->window()->drawingChoice().c_str());
    }
    DailyRuns::setServer(options.scoreServerUrl);
    RecordedRun::install();
    RecordedPlayback::install();
    SoundRecorder* sounds = nullptr;
    std::unique_ptr<GameSession> session = startSession(options, *platform, seed, sounds);
    // The session's start reset the Director, and with it the platform's view.
    platform->installView();
    DailyRuns::askDay();
    const int status = options.script ? runScript(script.commands, options, *platform, sounds)
                                      : playInWindow(options, application, *platform);
    if (StopSignals::received() != 0) {
        // Ended from outside: as when the window goes away, the game in play
        // is kept and the store flushed (once more as the session ends).
        application.applicationDidEnterBackground();
    }
    session.reset();
    platform.reset();
    return StopSignals::received() != 0 ? StopSignals::exitStatus() : status;
}
