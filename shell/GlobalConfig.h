#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

// The process-wide configuration that several scenes share and that is never
// saved: the language suffix of the localized assets, the writable directory
// and the cache folder,
// the tag of the current scene, the pacing of full-screen ads and the cached
// house-ad answer. One instance, made on first use and kept for the process.
// Times are minutes since local midnight, as floats. Main thread only.
class GlobalConfig {
public:
    // Supplies the engine's writable directory (ending in a separator).
    using WritablePathProvider = std::function<std::string()>;

    // The instance, made on first call.
    static GlobalConfig* getInstance();
    // Destroys the instance; the next use makes a fresh one.
    static void destroyInstance();
    // Where a new instance reads its writable directory; until set, it is "".
    static void setWritablePathProvider(WritablePathProvider provider);
    // The folder a new instance keeps fetched pictures in (ending in a
    // separator); "" (the default) keeps them in the writable directory.
    static void setCachePath(std::string path);

    // The file path of a sound: "Audio/" + name + ".wav", or ".ogg" for the
    // music and the long effects (SoundFiles).
    static std::string getAudioFilePath(const std::string& name);
    // Minutes since midnight of a local time.
    static float minutesSinceMidnight(const std::tm& localTime);

    GlobalConfig();
    ~GlobalConfig();
    GlobalConfig(const GlobalConfig&) = delete;
    GlobalConfig& operator=(const GlobalConfig&) = delete;

    // The tag becomes name + the number of tags issued before; never repeats.
    void setSceneTag(const std::string& name);
    std::string getSceneTag() const;

    // The local time of day now, in minutes since midnight.
    float getCurrentTime() const;

    float getAdmobDelay() const;
    void setAdmobDelay(float minutes);
    float getAdmobLastShow() const;
    void setAdmobLastShow(float minutes);

    // True when a full-screen ad may be shown at `now`: the whole minutes
    // between the last show and now, taken as an absolute value, reach the delay.
    bool isFullScreenAdDue(float now) const;
    // Asks the host for a full-screen ad when one is due, and records the time.
    void offerFullScreenAd();
    // Restarts the pacing: the default delay, counted from now.
    void resetFullScreenAdPacing();

    std::string languageSuffix;
    std::string writablePath;
    // Where pictures fetched from the network are kept.
    std::string cachePath;
    std::string cachedAdAppUrl;
    std::string cachedAdThumbnailUrl;
    bool adCached = false;
    std::string sceneTag;
    std::int32_t sceneTagCounter = 0;
    float admobDelay;
    float admobLastShow = 0.0f;

private:
    static GlobalConfig* instance;
};
