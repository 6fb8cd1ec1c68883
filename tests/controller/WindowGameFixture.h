#pragma once

#include "app/AppDelegate.h"
#include "app/SceneNavigation.h"
#include "promo/AdPolicy.h"
#include "shell/GameSession.h"
#include "shell/Services.h"
#include "shell/StartUp.h"
#include "title/TitleScene.h"

#include "mw/Director.h"
#include "mw/Scene.h"
#include "mw/services/HttpClient.h"
#include "mw/services/SettingsStore.h"
#include "mw/services/SilentAudioEngine.h"
#include "mw/sdl/DirectorEventSink.h"
#include "mw/sdl/SdlPlatform.h"
#include "mw/sdl/SdlWindow.h"
#include "mw/testing/TemporaryFolder.h"
#include "mw/ui/TextInput.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

// The window's events to the engine, and its typed text to the text field, as the game's window loop hands them.
class TypingSink : public mw::sdl::DirectorEventSink {
public:
    void onText(const std::string& text) override { mw::ui::TextInput::insertText(text); }
};

// The whole game in a window (SDL's dummy video driver), from its title: a
// session in a folder of the test's own, the window's events (its typed text
// to the text field) and the score server's answers handed to the game frame
// by frame, keys pressed as SDL events, and the layers that run.
class WindowGameFixture : public ::testing::Test {
protected:
    explicit WindowGameFixture(const char* folderName) : folder(folderName) {}

    void SetUp() override
    {
        mw::sdl::SdlPlatform::Options options;
        options.headless = false;
        std::string error;
        platform = mw::sdl::SdlPlatform::start(options, error);
        ASSERT_NE(platform, nullptr) << error;
        const char* assets = std::getenv("MW_ASSET_DIR");
        ASSERT_NE(assets, nullptr);
        GameSession::Setup setup;
        setup.assetSearchPaths = {std::string(assets) + "/"};
        setup.writablePath = folder.pathWithSeparator();
        setup.settings = std::make_unique<mw::SettingsStore>(folder.path());
        setup.audio = std::make_unique<mw::SilentAudioEngine>();
        setup.events = std::make_unique<AdPolicy>();
        setup.navigation = std::make_unique<SceneNavigation>();
        session.emplace(std::move(setup));
        StartUp::chooseLanguageSuffix();
        StartUp::loadSpriteSheets();
        AppDelegate::setUpView();
        beforeTitle();
        mw::Director::getInstance()->runWithScene(TitleScene::createScene(true));
        frames(20);
    }

    void TearDown() override
    {
        session.reset();
        platform.reset();
    }

    // What a test sets up once the game is, before its title shows.
    virtual void beforeTitle() {}

    Uint32 windowId() const { return SDL_GetWindowID(platform->window()->sdlWindow()); }

    void pushKey(SDL_Keycode key, Uint32 type, Uint16 mod = KMOD_NONE)
    {
        SDL_Event event{};
        event.type = type;
        event.key.windowID = windowId();
        event.key.keysym.sym = key;
        event.key.keysym.mod = mod;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
    // The window's events and the answers of the score server to the game, then one frame.
    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            if (Services::http().hasPending()) {
                Services::http().waitForCompletions(std::chrono::milliseconds(5));
            }
            Services::http().dispatchCompletions();
            platform->pollEvents(sink);
            platform->runFrame(1.0f / 60);
        }
    }
    // A press and a release with a frame after each.
    void key(SDL_Keycode key, Uint16 mod = KMOD_NONE)
    {
        pushKey(key, SDL_KEYDOWN, mod);
        frames(1);
        pushKey(key, SDL_KEYUP, mod);
        frames(1);
    }

    mw::MenuFocus& focus() { return platform->window()->focus(); }

    // The layer of the given type in the running scene, or null.
    template <class Layer>
    static Layer* running()
    {
        mw::Scene* scene = mw::Director::getInstance()->getRunningScene();
        if (!scene) return nullptr;
        for (const auto& child : scene->getChildren()) {
            if (auto* layer = dynamic_cast<Layer*>(child.get())) return layer;
        }
        return nullptr;
    }
    // Runs frames until the layer runs with no transition (at most 5 s); it, or null.
    template <class Layer>
    Layer* waitFor()
    {
        for (int i = 0; i < 300 && !(running<Layer>() && !mw::Director::getInstance()->isTransitionRunning()); ++i) {
            frames(1);
        }
        return running<Layer>();
    }

    mw::testing::TemporaryFolder folder;
    std::unique_ptr<mw::sdl::SdlPlatform> platform;
    std::optional<GameSession> session;
    AppDelegate application;
    TypingSink sink;
};
