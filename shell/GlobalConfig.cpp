/*
 * Shares one lazily made instance whose constructor copies the writable path, the cache path and
 * the ad delay. The path provider and the cache path therefore have to be set before the first
 * getInstance; a later change reaches only a new instance. Ad pacing compares the clock with the
 * last recorded show, both in minutes since midnight.
 */
#include "shell/GlobalConfig.h"

#include "shell/AdvertisementWrapper.h"
#include "shell/SoundFiles.h"

#include "mw/Log.h"

#include <cmath>
#include <utility>

GlobalConfig* GlobalConfig::instance = nullptr;

namespace {

GlobalConfig::WritablePathProvider& writablePathProvider()
{
    static GlobalConfig::WritablePathProvider provider;
    return provider;
}

std::string& chosenCachePath()
{
    static std::string path;
    return path;
}

} // namespace

GlobalConfig* GlobalConfig::getInstance()
{
    if (instance == nullptr) {
        instance = new GlobalConfig();
    }
    return instance;
}

void GlobalConfig::destroyInstance()
{
    // The destructor sets the pointer back to null, so a second call deletes nothing.
    delete instance;
}

void GlobalConfig::setWritablePathProvider(WritablePathProvider provider)
{
    writablePathProvider() = std::move(provider);
}

void GlobalConfig::setCachePath(std::string path)
{
    chosenCachePath() = std::move(path);
}

std::string GlobalConfig::getAudioFilePath(const std::string& name)
{
    return SoundFiles::path(name);
}

float GlobalConfig::minutesSinceMidnight(const std::tm& localTime)
{
    // 01:02:30 is 30 + 120 + 3600 = 3750 seconds, which gives 62.5 minutes.
    const int seconds = localTime.tm_sec + 60 * localTime.tm_min + 3600 * localTime.tm_hour;
    return static_cast<float>(seconds) / 60.0f;
}

// cachePath can fall back on writablePath because writablePath is declared, and so initialized,
// before it.
GlobalConfig::GlobalConfig()
    : writablePath(writablePathProvider() ? writablePathProvider()() : std::string()),
      cachePath(chosenCachePath().empty() ? writablePath : chosenCachePath()),
      admobDelay(AdvertisementWrapper::getAdmobFullDelayTime())
{
    mw::logInfo("Loaded file path: %s", writablePath.c_str());
}

GlobalConfig::~GlobalConfig()
{
    // An instance made directly, not through getInstance, must leave the shared pointer alone.
    if (instance == this) {
        instance = nullptr;
    }
}

void GlobalConfig::setSceneTag(const std::string& name)
{
    sceneTag = name + std::to_string(sceneTagCounter);
    ++sceneTagCounter;
}

std::string GlobalConfig::getSceneTag() const
{
    return sceneTag;
}

float GlobalConfig::getCurrentTime() const
{
    const std::time_t now = std::time(nullptr);
    std::tm localTime{};
    localtime_r(&now, &localTime);
    return minutesSinceMidnight(localTime);
}

float GlobalConfig::getAdmobDelay() const
{
    return admobDelay;
}

void GlobalConfig::setAdmobDelay(float minutes)
{
    admobDelay = minutes;
}

float GlobalConfig::getAdmobLastShow() const
{
    return admobLastShow;
}

void GlobalConfig::setAdmobLastShow(float minutes)
{
    admobLastShow = minutes;
}

bool GlobalConfig::isFullScreenAdDue(float now) const
{
    // With a delay of 3 and a last show at 10.0, 12.9 truncates to 2 and is too early, while 13.0
    // is due. Past midnight the difference turns negative: from 1439 to 1 it counts as 1438
    // minutes, not 2.
    const float elapsed = std::fabs(std::trunc(now - admobLastShow));
    return elapsed >= admobDelay;
}

void GlobalConfig::offerFullScreenAd()
{
    const float now = getCurrentTime();
    if (!isFullScreenAdDue(now)) {
        return;
    }
    AdvertisementWrapper::showAdmobFullScreen();
    setAdmobLastShow(now);
}

void GlobalConfig::resetFullScreenAdPacing()
{
    setAdmobDelay(AdvertisementWrapper::getAdmobFullDelayTime());
    setAdmobLastShow(getCurrentTime());
}
