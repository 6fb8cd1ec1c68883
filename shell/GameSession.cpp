/*
 * The constructor clears the global state, then hands each part of the setup to its owner. The
 * destructor flushes the settings and clears again through the same reset. The configuration
 * copies its paths when its instance is made, so both paths are set before anything asks for it.
 */
#include "shell/GameSession.h"

#include "shell/AdvertisementWrapper.h"
#include "shell/GlobalConfig.h"
#include "shell/Services.h"
#include "shell/StartUp.h"

#include "mw/Director.h"
#include "mw/FileUtils.h"
#include "mw/Log.h"

GameSession::GameSession(Setup setup)
{
    // Leftovers go first, because a null settings, audio or HTTP entry below is skipped and would
    // leave an old one in use.
    resetGlobalState();
    auto* files = mw::FileUtils::getInstance();
    files->setSearchPaths(setup.assetSearchPaths);
    files->setWritablePath(setup.writablePath);
    GlobalConfig::setWritablePathProvider([] { return mw::FileUtils::getInstance()->getWritablePath(); });
    GlobalConfig::setCachePath(setup.cachePath);
    if (setup.settings) {
        Services::setSettings(std::move(setup.settings));
    }
    if (setup.audio) {
        Services::setAudio(std::move(setup.audio));
    }
    if (setup.http) {
        Services::setHttp(std::move(setup.http));
    }
    AdvertisementWrapper::setHost(std::move(setup.host));
    GameEvents::install(std::move(setup.events));
    Navigation::install(std::move(setup.navigation));
    StartUp::setFixedSeed(setup.fixedSeed);
}

GameSession::~GameSession()
{
    // Checked first so that ending a session does not make a store only to flush it.
    if (Services::hasSettings()) {
        Services::settings().flush();
    }
    resetGlobalState();
}

// Scenes go first (they may still call the services as they leave), then the
// host, the listener and the navigation, then the services (HTTP first), then what remains.
void GameSession::resetGlobalState()
{
    mw::Director::getInstance()->reset();
    AdvertisementWrapper::setHost(nullptr);
    AdvertisementWrapper::takeHostCalls();
    GameEvents::install(nullptr);
    Navigation::install(nullptr);
    Services::reset();
    // A surviving instance would carry the old paths and ad pacing into the next session.
    GlobalConfig::destroyInstance();
    GlobalConfig::setWritablePathProvider(nullptr);
    GlobalConfig::setCachePath("");
    auto* files = mw::FileUtils::getInstance();
    files->setSearchPaths({});
    files->setWritablePath("");
    StartUp::setFixedSeed(std::nullopt);
    mw::setLogSink(nullptr);
}
