#include "bench/BenchWorld.h"

#include "app/AppDelegate.h"
#include "shell/Services.h"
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
        platform_ = mw::sdl::SdlPlatform::start(options, problem_);
        if (!platform_) {
            return;
        }
    }
    auto* director = mw::Director::getInstance();
    director->reset();
    AppDelegate::setUpView();

    const std::string assets = assetDir();
    if (!std::filesystem::is_directory(assets)) {
        problem_ = "no asset tree at " + assets;
        return;
    }
    auto* files = mw::FileUtils::getInstance();
    files->setSearchPaths({assets});
    char pattern[] = "/tmp/mw-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        problem_ = "cannot make a data folder in /tmp";
        return;
    }
    dataDir_ = pattern;
    files->setWritablePath(dataDir_ + "/");
    Services::setSettings(std::make_unique<mw::SettingsStore>(dataDir_));
    Services::setAudio(std::make_unique<mw::SilentAudioEngine>());
    StartUp::setFixedSeed(kSeed);
    StartUp::doLoadingWork();
}

BenchWorld::~BenchWorld()
{
    mw::Director::getInstance()->reset();
    mw::FileUtils::getInstance()->setSearchPaths({});
    Services::reset();
    StartUp::setFixedSeed(std::nullopt);
    platform_.reset();
    if (!dataDir_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }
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
    return chosen != nullptr && *chosen != '\0' ? chosen : MW_BENCH_ASSET_DIR;
}

bool BenchWorld::isTokenRun()
{
    const char* token = std::getenv("MW_BENCH_TOKEN");
    return token != nullptr && *token != '\0' && std::string(token) != "0";
}

std::string BenchWorld::executable() { return MW_BENCH_EXECUTABLE; }
