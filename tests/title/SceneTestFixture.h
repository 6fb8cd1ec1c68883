#pragma once

#include "app/SceneNavigation.h"
#include "promo/AdPolicy.h"
#include "shell/GameSession.h"
#include "shell/GlobalConfig.h"
#include "shell/Services.h"
#include "shell/StartUp.h"
#include "shell/Dumpable.h"
#include "shell/AdvertisementWrapper.h"
#include "shell/HostBridge.h"

#include "mw/Director.h"
#include "mw/FileUtils.h"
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

// A host that answers the network query as told, the parameter text with
// " " and does nothing else (the wrapper's call log records the calls).
class ScriptedHost : public HostBridge {
public:
    explicit ScriptedHost(bool& online) : _online(online) {}
    std::optional<bool> isNetworkOnline() override { return _online; }
    std::optional<std::string> requestParams() override { return std::string(" "); }

private:
    bool& _online;
};

// A game set up as the start-up leaves it, without a window: the packaged
// assets, the sprite sheets, a settings store in a fresh folder, a silent
// audio engine and a host whose network state the test sets. Frames are run
// at 1/60 s.
class SceneTestFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "mw-title-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dataDir = pattern + "/";
        const char* assets = std::getenv("MW_ASSET_DIR");
        ASSERT_NE(assets, nullptr);
        GameSession::Setup setup;
        setup.assetSearchPaths = {std::string(assets) + "/"};
        setup.settings = std::make_unique<mw::SettingsStore>(dataDir);
        auto engine = std::make_unique<mw::SilentAudioEngine>();
        audio = engine.get();
        setup.audio = std::move(engine);
        setup.host = std::make_unique<ScriptedHost>(networkOnline);
        setup.events = std::make_unique<AdPolicy>();
        setup.navigation = std::make_unique<SceneNavigation>();
        session.emplace(std::move(setup));
        StartUp::loadSpriteSheets();
    }

    void TearDown() override
    {
        session.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }

    // A new store over the same folder, as after a restart: only what was
    // flushed is still there.
    void reopenSettings() { Services::setSettings(std::make_unique<mw::SettingsStore>(dataDir)); }

    void runFrames(int count)
    {
        for (int i = 0; i < count; ++i) {
            mw::Director::getInstance()->mainLoop(1.0f / 60);
        }
    }

    void tap(float x, float y)
    {
        auto* director = mw::Director::getInstance();
        director->dispatchTouchBegan(x, y);
        runFrames(1);
        director->dispatchTouchEnded(x, y);
        runFrames(1);
    }

    void pressBack()
    {
        mw::Director::getInstance()->dispatchKeyReleased(mw::KeyCode::Back);
        runFrames(1);
    }

    // The layer of the given type inside the running scene, or null.
    template <class LayerType>
    static LayerType* runningLayer()
    {
        mw::Scene* scene = mw::Director::getInstance()->getRunningScene();
        if (scene == nullptr) {
            return nullptr;
        }
        for (const auto& child : scene->getChildren()) {
            if (auto* layer = dynamic_cast<LayerType*>(child.get())) {
                return layer;
            }
        }
        return nullptr;
    }

    // The class name the running scene gives in the automation's dump, or "".
    static std::string runningSceneName()
    {
        const auto* dumpable = runningLayer<Dumpable>();
        return dumpable != nullptr ? dumpable->dumpSceneName() : "";
    }

    std::optional<GameSession> session;
    std::string dataDir;
    bool networkOnline = false;
    mw::SilentAudioEngine* audio = nullptr;
};
