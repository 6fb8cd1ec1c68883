#include "shell/StartUp.h"

#include "shell/GlobalConfig.h"
#include "mw/Director.h"
#include "mw/SpriteFrameCache.h"

#include <cstdlib>
#include <ctime>

namespace {

std::optional<long>& seedSetting() {
    static std::optional<long> seed;
    return seed;
}

} // namespace

void StartUp::setFixedSeed(std::optional<long> seed) { seedSetting() = seed; }

std::optional<long> StartUp::fixedSeed() { return seedSetting(); }

void StartUp::seedRandomGenerator() { srand48(seedSetting().value_or(static_cast<long>(std::time(nullptr)))); }

void StartUp::chooseLanguageSuffix() {
    const bool vietnamese = mw::Director::getInstance()->getCurrentLanguageCode() == "vi";
    GlobalConfig::getInstance()->languageSuffix = vietnamese ? "-vi" : "-en";
}

void StartUp::loadSpriteSheets() {
    auto* frames = mw::SpriteFrameCache::getInstance();
    for (const char* sheet : {"Graphics/buttons.plist", "Graphics/bubble-sd.plist", "Graphics/effects.plist",
                              "Graphics/gameobjects.plist"}) {
        frames->addSpriteFramesWithFile(sheet);
    }
}

void StartUp::doLoadingWork() {
    seedRandomGenerator();
    chooseLanguageSuffix();
    loadSpriteSheets();
}
