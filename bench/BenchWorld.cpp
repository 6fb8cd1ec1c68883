/*
 * Builds a running game in a fixed order: the platform if one is wanted, the asset check, a
 * temporary data folder, then the session, the view and the loading work. A step that fails leaves
 * its reason in _problem and ends the constructor early, so ok() has to be checked before the
 * world is used. show and step then drive the engine's one director.
 */
#include "bench/BenchWorld.h"

#include "app/AppDelegate.h"
#include "promo/AdPolicy.h"
#include "shell/GameSession.h"
#include "shell/StartUp.h"

#include "mw/Director.h"
#include "mw/FileUtils.h"
#include "mw/Scene.h"
#include "mw/services/SettingsStore.h"
#include "mw/services/SilentAudioEngine.h"
#include "mw/sdl/SdlPlatform.h"

#include <cstdlib>
#include <filesystem>

BenchWorld::BenchWorld(std::optional<mw::Size> drawSize, Drawing drawing)
{
    if (drawSize) {
        mw::sdl::SdlPlatform::Options options;
        options.frameSize = *drawSize;
        options.headless = drawing == Drawing::Offscreen;
        _platform = mw::sdl::SdlPlatform::start(options, _problem);
        if (!_platform) {
            return;
        }
    }
    const std::string assets = assetDir();
    if (!std::filesystem::is_directory(assets)) {
        _problem = "no asset tree at " + assets;
        return;
    }
    _folder = std::make_unique<mw::testing::TemporaryFolder>("mw-bench");
    if (_folder->path().empty()) {
        _problem = "cannot make a data folder under the temporary directory";
        return;
    }
    GameSession::Setup setup;
    setup.assetSearchPaths = {assets};
    setup.writablePath = _folder->pathWithSeparator();
    setup.settings = std::make_unique<mw::SettingsStore>(_folder->path());
    setup.audio = std::make_unique<mw::SilentAudioEngine>();
    setup.events = std::make_unique<AdPolicy>();
    setup.fixedSeed = kSeed;
    _session = std::make_unique<GameSession>(std::move(setup));
    AppDelegate::setUpView();
    StartUp::doLoadingWork();
}

BenchWorld::~BenchWorld()
{
    // The session goes before the platform, the reverse of how they were made. The folder, a
    // member, outlives this body, so it is still there while the session closes.
    _session.reset();
    _platform.reset();
}

void BenchWorld::show(mw::Scene* scene)
{
    mw::Director::getInstance()->runWithScene(scene);
    step();
}

void BenchWorld::step(int frames)
{
    auto* director = mw::Director::getInstance();
    for (int i = 0; i < frames; ++i) {
        director->mainLoop(kFrame);
    }
}

std::string BenchWorld::assetDir()
{
    const char* chosen = std::getenv("MW_ASSET_DIR");
    // A variable that is set but empty counts as unset and gives the built-in path.
    return chosen != nullptr && *chosen != '\0' ? chosen : MW_BENCH_ASSET_DIR;
}

bool BenchWorld::isTokenRun()
{
    const char* token = std::getenv("MW_BENCH_TOKEN");
    // Empty and "0" mean no; other values, even "00", mean yes.
    return token != nullptr && *token != '\0' && std::string(token) != "0";
}

std::string BenchWorld::executable()
{
    return MW_BENCH_EXECUTABLE;
}
