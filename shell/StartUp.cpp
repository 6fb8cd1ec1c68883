/*
 * Holds the optional seed and carries out the loading steps. The sheets' pictures can be handed to
 * the director's preloader early; loadSpriteSheets then finishes that work before it adds the
 * frames. Both walk kSheets, so a sheet added there is preloaded and loaded alike.
 */
#include "shell/StartUp.h"

#include "shell/GlobalConfig.h"
#include "mw/Director.h"
#include "mw/PicturePreloader.h"
#include "mw/SpriteFrameCache.h"

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

std::optional<long>& seedSetting()
{
    static std::optional<long> seed;
    return seed;
}

} // namespace

void StartUp::setFixedSeed(std::optional<long> seed)
{
    seedSetting() = seed;
}

std::optional<long> StartUp::fixedSeed()
{
    return seedSetting();
}

void StartUp::seedRandomGenerator()
{
    // The time counts whole seconds, so two starts within the same second get the same random
    // sequence unless a fixed seed is set.
    srand48(seedSetting().value_or(static_cast<long>(std::time(nullptr))));
}

void StartUp::chooseLanguageSuffix()
{
    const bool vietnamese = mw::Director::getInstance()->getCurrentLanguageCode() == "vi";
    GlobalConfig::getInstance()->languageSuffix = vietnamese ? "-vi" : "-en";
}

namespace {

// Paths without an extension: ".png" is appended for the picture and ".plist" for the frames.
constexpr const char* kSheets[] = {"Graphics/buttons", "Graphics/bubble-sd", "Graphics/effects",
                                   "Graphics/gameobjects"};

mw::PicturePreloader& sheetPictures()
{
    return *mw::Director::getInstance()->getPicturePreloader();
}

} // namespace

void StartUp::startLoadingSpriteSheets()
{
    std::vector<std::string> pictures;
    for (const char* sheet : kSheets) {
        pictures.push_back(std::string(sheet) + ".png");
    }
    sheetPictures().start(pictures);
}

void StartUp::loadSpriteSheets()
{
    // doLoadingWork comes here without starting the preloader itself, so this also runs when no
    // start came before.
    sheetPictures().finish();
    auto* frames = mw::SpriteFrameCache::getInstance();
    for (const char* sheet : kSheets) {
        frames->addSpriteFramesWithFile(std::string(sheet) + ".plist");
    }
}

void StartUp::doLoadingWork()
{
    seedRandomGenerator();
    chooseLanguageSuffix();
    loadSpriteSheets();
}
