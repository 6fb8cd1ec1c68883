/*
 * Checks that the silent engine remembers what it was asked to play. Calls go in partly through
 * the general AudioEngine interface, as a game would make them, and the results are read back from
 * the engine's state. The tests cover the bounded list of effects, the limits on volumes, and how
 * starting, pausing, moving and stopping affect the music's state.
 */
#include "mw/services/SilentAudioEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using mw::SilentAudioEngine;

TEST(SilentAudioEngineTest, RemembersTheEffectsPlayedUntilTheyAreTaken)
{
    SilentAudioEngine audio;
    mw::AudioEngine& engine = audio;
    const unsigned int first = engine.playEffect("Audio/Button.wav", false, 1.0f, 0.0f, 1.0f);
    // With the volume at zero the next effect must still be remembered: the list records what was
    // requested, not what could be heard.
    engine.setEffectsVolume(0.0f);
    const unsigned int second = engine.playEffect("Audio/Shoot.wav", true, 1.5f, -1.0f, 0.5f);
    engine.playEffect("Audio/Button.wav", false, 1.0f, 0.0f, 1.0f);

    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
    EXPECT_EQ(audio.takePlayedEffects(),
              (std::vector<std::string>{"Audio/Button.wav", "Audio/Shoot.wav", "Audio/Button.wav"}));
    // Taking the effects empties the list, so the effect played next is returned alone.
    EXPECT_TRUE(audio.takePlayedEffects().empty());
    engine.playEffect("Audio/Bomb.wav", false, 1.0f, 0.0f, 1.0f);
    EXPECT_EQ(audio.takePlayedEffects(), std::vector<std::string>{"Audio/Bomb.wav"});
}

// A run that never takes them keeps only the latest effects.
TEST(SilentAudioEngineTest, KeepsOnlyTheLatestEffectsWhenNobodyTakesThem)
{
    SilentAudioEngine audio;
    // Enough to fill the list several times, plus 5 so that the end does not fall on a multiple of
    // its size. With a size of 10, 35 effects would be played and numbers 25 to 34 kept.
    const std::size_t played = 3 * SilentAudioEngine::kRememberedEffects + 5;
    for (std::size_t i = 0; i < played; ++i) {
        audio.playEffect("Audio/Effect" + std::to_string(i) + ".wav", false, 1.0f, 0.0f, 1.0f);
    }
    const std::vector<std::string> kept = audio.takePlayedEffects();
    ASSERT_EQ(kept.size(), SilentAudioEngine::kRememberedEffects);
    EXPECT_EQ(kept.front(), "Audio/Effect" + std::to_string(played - kept.size()) + ".wav");
    EXPECT_EQ(kept.back(), "Audio/Effect" + std::to_string(played - 1) + ".wav");
}

TEST(SilentAudioEngineTest, VolumesStayBetweenSilenceAndFull)
{
    struct Case {
        float requested;
        float kept;
    };
    // NaN needs its own case, since it compares false with both limits and can slip through a
    // plain clamp; it must end as silence.
    const Case cases[] = {{0.0f, 0.0f},  {0.25f, 0.25f}, {1.0f, 1.0f},
                          {-3.0f, 0.0f}, {7.0f, 1.0f},   {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const Case& volumeCase : cases) {
        // A new engine for each case, so a volume left from the case before cannot pass for the
        // result.
        SilentAudioEngine audio;
        audio.setEffectsVolume(volumeCase.requested);
        audio.setBackgroundMusicVolume(volumeCase.requested);
        EXPECT_EQ(audio.effectsVolume(), volumeCase.kept) << volumeCase.requested;
        EXPECT_EQ(audio.backgroundMusicVolume(), volumeCase.kept) << volumeCase.requested;
    }
}

TEST(SilentAudioEngineTest, RemembersTheMusicPlayingAndWhetherItIsHeldPaused)
{
    SilentAudioEngine audio;
    mw::AudioEngine& engine = audio;
    EXPECT_EQ(engine.backgroundMusicPath(), "");
    engine.playBackgroundMusic("Audio/MenuMusic.wav", true);
    EXPECT_EQ(engine.backgroundMusicPath(), "Audio/MenuMusic.wav");
    engine.pauseBackgroundMusic();
    EXPECT_TRUE(engine.isBackgroundMusicPaused());
    // A track started afresh plays at once.
    engine.playBackgroundMusic("Audio/PlayMusic.wav", true);
    EXPECT_EQ(engine.backgroundMusicPath(), "Audio/PlayMusic.wav");
    EXPECT_FALSE(engine.isBackgroundMusicPaused());
    engine.pauseBackgroundMusic();
    engine.stopBackgroundMusic();
    EXPECT_EQ(engine.backgroundMusicPath(), "");
    EXPECT_FALSE(engine.isBackgroundMusicPaused());
    // Two tracks were started; pausing and stopping do not change the count.
    EXPECT_EQ(audio.backgroundMusicStarts(), 2);
    EXPECT_TRUE(audio.takePlayedEffects().empty());
}

TEST(SilentAudioEngineTest, KeepsTheMusicsPlaceAsSetUntilATrackStartsOrStops)
{
    SilentAudioEngine audio;
    mw::AudioEngine& engine = audio;
    engine.setBackgroundMusicPosition(3);
    EXPECT_EQ(engine.backgroundMusicPosition(), 0) << "no music, no place";
    engine.playBackgroundMusic("Audio/PlayMusic.ogg", true);
    engine.setBackgroundMusicPosition(12.5);
    engine.pauseBackgroundMusic();
    // Pausing leaves the place alone, so the music could go on from 12.5.
    EXPECT_EQ(engine.backgroundMusicPosition(), 12.5);
    // Neither value is a place in a track, so both must leave the 12.5 from before.
    for (const double notAPlace : {-1.0, std::nan("")}) {
        engine.setBackgroundMusicPosition(notAPlace);
        EXPECT_EQ(engine.backgroundMusicPosition(), 12.5) << notAPlace;
    }
    EXPECT_TRUE(engine.isBackgroundMusicPaused()) << "moving keeps it paused";
    engine.playBackgroundMusic("Audio/DangerMusic.ogg", true);
    EXPECT_EQ(engine.backgroundMusicPosition(), 0);
    // Moves away from 0 first, so that the 0 expected below can only come from the stop.
    engine.setBackgroundMusicPosition(4);
    engine.stopBackgroundMusic();
    EXPECT_EQ(engine.backgroundMusicPosition(), 0);
}

} // namespace
