#pragma once

#include <optional>

// The start-up work of the loading scene, shared with the automation, which
// does it without showing the scene when a script starts elsewhere: choosing
// the language suffix of the localized assets, seeding the random generator
// and loading the four sprite sheets every later scene draws from.
class StartUp {
public:
    // A seed given on the command line replaces the time; nullopt restores the time.
    static void setFixedSeed(std::optional<long> seed);
    static std::optional<long> fixedSeed();

    // srand48 with the fixed seed, else with the current calendar time in seconds.
    static void seedRandomGenerator();
    // "-vi" for a Vietnamese device, "-en" for every other language.
    static void chooseLanguageSuffix();
    // Starts decoding the sprite sheets' pictures on worker threads, so that
    // loadSpriteSheets later only waits for what is left and makes the textures.
    static void startLoadingSpriteSheets();
    static void loadSpriteSheets();
    // All three, in the loading scene's order.
    static void doLoadingWork();
};
