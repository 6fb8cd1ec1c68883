#pragma once

#include "app/GlobalConfig.h"
#include "app/Services.h"
#include "app/SettingsKeys.h"
#include "app/StartUp.h"
#include "services/AdvertisementWrapper.h"

#include "mw/Director.h"
#include "mw/FileUtils.h"
#include "mw/Log.h"
#include "mw/Scene.h"
#include "mw/SettingsStore.h"
#include "mw/SilentAudioEngine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The game as start-up leaves it, without a window, for the puzzle scenes: the
// packaged assets and sprite sheets, a settings store and the working directory
// in a fresh folder, a silent audio engine, log lines captured. Frames run at 1/60 s.
class PuzzleSceneFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "mw-puzzle-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        previousDirectory = std::filesystem::current_path();
        std::filesystem::current_path(folder);
        const char* assets = std::getenv("MW_ASSET_DIR");
        ASSERT_NE(assets, nullptr);
        mw::FileUtils::getInstance()->setSearchPaths({std::string(assets) + "/"});
        Services::setSettings(std::make_unique<mw::SettingsStore>(folder.string()));
        auto engine = std::make_unique<mw::SilentAudioEngine>();
        audio = engine.get();
        Services::setAudio(std::move(engine));
        StartUp::loadSpriteSheets();
        mw::setLogSink([this](std::string_view line) { logLines.emplace_back(line); });
    }

    void TearDown() override
    {
        mw::setLogSink(nullptr);
        mw::Director::getInstance()->reset();
        Services::reset();
        delete GlobalConfig::instance;
        AdvertisementWrapper::takeHostCalls();
        std::filesystem::current_path(previousDirectory);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    static void frames(int count)
    {
        for (int i = 0; i < count; ++i) mw::Director::getInstance()->mainLoop(1.0f / 60);
    }

    static void touch(mw::Vec2 from, mw::Vec2 to)
    {
        mw::Director::getInstance()->dispatchTouchBegan(from.x, from.y);
        frames(1);
        mw::Director::getInstance()->dispatchTouchEnded(to.x, to.y);
        frames(1);
    }
    static void tap(mw::Vec2 at) { touch(at, at); }

    static void setCompleted(int level, int stars = 0)
    {
        const BoolSetting completed = SettingsKeys::unlockedLevel(level);
        Services::settings().setBoolForKey(completed.key, true);
        Services::settings().setIntegerForKey(SettingsKeys::puzzleHighStar(level).key, stars);
    }

    // The layer of the given type inside the running scene, or null.
    template <class LayerType>
    static LayerType* runningLayer()
    {
        mw::Scene* scene = mw::Director::getInstance()->getRunningScene();
        if (scene == nullptr) return nullptr;
        for (const auto& child : scene->getChildren()) {
            if (auto* layer = dynamic_cast<LayerType*>(child.get())) return layer;
        }
        return nullptr;
    }

    std::filesystem::path folder;
    std::filesystem::path previousDirectory;
    mw::SilentAudioEngine* audio = nullptr;
    std::vector<std::string> logLines;
};
