// The sound recorder names the effects played and, when nobody takes them,
// keeps only the latest.

#include "automation/SoundRecorder.h"
#include "mw/services/SilentAudioEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

SoundRecorder makeRecorder()
{
    return SoundRecorder(std::make_unique<mw::SilentAudioEngine>());
}

TEST(SoundRecorderTest, NamesArePathsWithoutFolderAndExtension)
{
    SoundRecorder recorder = makeRecorder();
    recorder.playEffect("Audio/Button.wav", false, 1, 0, 1);
    recorder.playEffect("Break", false, 1, 0, 1);
    EXPECT_EQ(recorder.takePlayedNames(), (std::vector<std::string>{"Button", "Break"}));
    // Taking the names also empties the recorder, so a second take finds nothing.
    EXPECT_TRUE(recorder.takePlayedNames().empty());
}

TEST(SoundRecorderTest, KeepsOnlyTheLatestNamesWhenNobodyTakesThem)
{
    SoundRecorder recorder = makeRecorder();
    // Ten more than the recorder holds, so the ten oldest names, S0 to S9, must drop out: S10
    // moves to the front and the last name played stays at the back.
    const std::size_t played = SoundRecorder::kRememberedNames + 10;
    for (std::size_t i = 0; i < played; ++i) {
        recorder.playEffect("Audio/S" + std::to_string(i) + ".wav", false, 1, 0, 1);
    }
    const std::vector<std::string> names = recorder.takePlayedNames();
    // Fatal on a mismatch, because front() and back() of an empty vector are undefined.
    ASSERT_EQ(names.size(), SoundRecorder::kRememberedNames);
    EXPECT_EQ(names.front(), "S10");
    EXPECT_EQ(names.back(), "S" + std::to_string(played - 1));
}

} // namespace
