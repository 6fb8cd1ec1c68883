/*
 * Starts a windowless game session for each test and offers helpers to advance frames, send
 * touches, prepare saved progress and find a running layer. SetUp enters the temporary folder and
 * builds the session from the assets named by MW_ASSET_DIR; TearDown ends the session and then
 * restores the directory. The helpers are static and reach the game through the Director and
 * Services, so they depend on SetUp having finished.
 */
#pragma once

#include "app/SceneNavigation.h"
#include "promo/AdPolicy.h"
#include "shell/GameSession.h"
#include "mw/testing/TemporaryFolder.h"
#include "shell/Services.h"
#include "shell/SettingsKeys.h"
#include "shell/StartUp.h"
#include "shell/AdvertisementWrapper.h"

#include "mw/Director.h"
#include "mw/FileUtils.h"
#include "mw/Log.h"
#include "mw/Scene.h"
#include "mw/services/SettingsStore.h"
#include "mw/services/SilentAudioEngine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The game as start-up leaves it, without a window, for the puzzle scenes: the
// packaged assets and sprite sheets, a settings store and the working directory
// in a fresh folder, a silent audio engine, log lines captured. Frames run at 1/60 s.
class PuzzleSceneFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved before anything can fail: gtest still runs TearDown after a fatal failure in
        // SetUp, and TearDown needs this path.
        previousDirectory = std::filesystem::current_path();
        std::filesystem::current_path(folder.path());
        const char* assets = std::getenv("MW_ASSET_DIR");
        ASSERT_NE(assets, nullptr);
        GameSession::Setup setup;
        setup.assetSearchPaths = {std::string(assets) + "/"};
        setup.settings = std::make_unique<mw::SettingsStore>(folder.path());
        auto engine = std::make_unique<mw::SilentAudioEngine>();
        // Taken before the move below, which leaves engine null; the fixture does not own the
        // engine.
        audio = engine.get();
        setup.audio = std::move(engine);
        setup.events = std::make_unique<AdPolicy>();
        setup.navigation = std::make_unique<SceneNavigation>();
        session.emplace(std::move(setup));
        StartUp::loadSpriteSheets();
        mw::setLogSink([this](std::string_view line) { logLines.emplace_back(line); });
    }

    void TearDown() override
    {
        // The session ends while its folder is still the working directory, which is then left
        // before the folder member is destroyed.
        session.reset();
        std::filesystem::current_path(previousDirectory);
    }

    static void frames(int count)
    {
        for (int i = 0; i < count; ++i) mw::Director::getInstance()->mainLoop(1.0f / 60);
    }

    // Sends only a begin and an end, with a frame after each; no move is dispatched even when the
    // two points differ.
    static void touch(mw::Vec2 from, mw::Vec2 to)
    {
        mw::Director::getInstance()->dispatchTouchBegan(from.x, from.y);
        frames(1);
        mw::Director::getInstance()->dispatchTouchEnded(to.x, to.y);
        frames(1);
    }
    static void tap(mw::Vec2 at) { touch(at, at); }

    // Leaving out stars writes 0, so setCompleted(3) after setCompleted(3, 2) loses the two stars.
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
        // Only direct children are searched and the first match wins; a class derived from
        // LayerType matches too.
        mw::Scene* scene = mw::Director::getInstance()->getRunningScene();
        if (scene == nullptr) return nullptr;
        for (const auto& child : scene->getChildren()) {
            if (auto* layer = dynamic_cast<LayerType*>(child.get())) return layer;
        }
        return nullptr;
    }

    mw::testing::TemporaryFolder folder{"mw-puzzle"};
    std::optional<GameSession> session;
    std::filesystem::path previousDirectory;
    mw::SilentAudioEngine* audio = nullptr;
    std::vector<std::string> logLines;
};
