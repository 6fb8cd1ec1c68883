#pragma once

#include "app/GlobalConfig.h"
#include "app/Services.h"
#include "app/StartUp.h"
#include "automation/Dumpable.h"
#include "services/AdvertisementWrapper.h"
#include "services/HostBridge.h"

#include "mw/Director.h"
#include "mw/FileUtils.h"
#include "mw/Scene.h"
#include "mw/SettingsStore.h"
#include "mw/SilentAudioEngine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A host that answers the network query as told, has every other method and
// does nothing else (the wrapper's call log records the calls).
class ScriptedHost : public HostBridge {
public:
    explicit ScriptedHost(bool& online) : online_(online) {}
    bool callVoid(const HostMethod&, const std::vector<HostArgument>&) override { return true; }
    std::optional<bool> callBoolean(const HostMethod&) override { return online_; }
    std::optional<std::string> callString(const HostMethod&) override { return std::string(" "); }

private:
    bool& online_;
};

// A game set up as the start-up leaves it, without a window: the packaged
// assets, the sprite sheets, a settings store in a fresh folder, a silent
// audio engine and a host whose network state the test sets. Frames are run
// at 1/60 s.
class SceneTestFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "mw-title-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dataDir = pattern + "/";
        const char* assets = std::getenv("MW_ASSET_DIR");
        ASSERT_NE(assets, nullptr);
        mw::FileUtils::getInstance()->setSearchPaths({std::string(assets) + "/"});
        reopenSettings();
        auto engine = std::make_unique<mw::SilentAudioEngine>();
        audio = engine.get();
        Services::setAudio(std::move(engine));
        AdvertisementWrapper::setHost(std::make_unique<ScriptedHost>(networkOnline));
        StartUp::loadSpriteSheets();
        AdvertisementWrapper::takeHostCalls();
    }

    void TearDown() override {
        mw::Director::getInstance()->reset();
        AdvertisementWrapper::setHost(nullptr);
        Services::reset();
        delete GlobalConfig::instance;
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }

    // A new store over the same folder, as after a restart: only what was
    // flushed is still there.
    void reopenSettings() { Services::setSettings(std::make_unique<mw::SettingsStore>(dataDir)); }

    void runFrames(int count) {
        for (int i = 0; i < count; ++i) {
            mw::Director::getInstance()->mainLoop(1.0f / 60);
        }
    }

    void tap(float x, float y) {
        auto* director = mw::Director::getInstance();
        director->dispatchTouchBegan(x, y);
        runFrames(1);
        director->dispatchTouchEnded(x, y);
        runFrames(1);
    }

    void pressBack() {
        mw::Director::getInstance()->dispatchKeyReleased(mw::KeyCode::Back);
        runFrames(1);
    }

    // The layer of the given type inside the running scene, or null.
    template <class LayerType>
    static LayerType* runningLayer() {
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
    static std::string runningSceneName() {
        const auto* dumpable = runningLayer<Dumpable>();
        return dumpable != nullptr ? dumpable->dumpSceneName() : "";
    }

    std::string dataDir;
    bool networkOnline = false;
    mw::SilentAudioEngine* audio = nullptr;
};
