/*
 * Checks the names, defaults and formats under which the game keeps its settings. The key
 * functions build a key together with its default, while the list of formats describes the same
 * keys as patterns, some with a number in them. The tests pin the exact text of the keys, check
 * that no two coincide, and check that isKey() and formatOf() recognise the right strings.
 * Changing a key's text would cut a player off from values already stored under the old one.
 */
#include "shell/SettingsKeys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Expected text and default are written out by hand next to the setting under test, so a change in
// either shows up as a failure.
struct BoolCase {
    BoolSetting setting;
    std::string key;
    bool defaultValue;
};

struct IntCase {
    IntSetting setting;
    std::string key;
    int defaultValue;
};

TEST(SettingsKeys, BooleanKeysHaveTheirTextAndDefault)
{
    // Sound and music start switched on; saved games, unlocked levels and shown hints start as
    // false, so an empty store reads as a new player.
    const std::vector<BoolCase> cases = {
        {SettingsKeys::soundEnable(), "SoundEnable", true},
        {SettingsKeys::musicEnable(), "MusicEnable", true},
        {SettingsKeys::gameSaved(0), "GameSaved-0", false},
        {SettingsKeys::gameSaved(2), "GameSaved-2", false},
        {SettingsKeys::unlockedLevel(0), "UnlockedLevel-0", false},
        {SettingsKeys::unlockedLevel(99), "UnlockedLevel-99", false},
        {SettingsKeys::endlessHintShown(), "HintShown-Endless", false},
        {SettingsKeys::timerHintShown(), "HintShown-Timer", false},
        {SettingsKeys::puzzleHintShown(), "HintShown-Puzzle", false},
        {SettingsKeys::specialHintShown(), "HintShown-Special", false},
        {SettingsKeys::birdHintShown(), "HintShown-Bird", false},
        {SettingsKeys::swapHintShown(), "HintShown-Swap", false},
    };
    for (const BoolCase& c : cases) {
        EXPECT_EQ(c.setting.key, c.key);
        EXPECT_EQ(c.setting.defaultValue, c.defaultValue) << c.key;
    }
}

TEST(SettingsKeys, IntegerKeysHaveTheirTextAndDefault)
{
    // The timer record is the one whose default is -1 instead of 0, which keeps "no record yet"
    // apart from a stored 0.
    const std::vector<IntCase> cases = {
        {SettingsKeys::gameSavedScore(1), "GameSaved-Score-1", 0},
        {SettingsKeys::endlessHighScore(0), "EndlessHighScore-0", 0},
        {SettingsKeys::endlessHighLevel(2), "EndlessHighLevel-2", 0},
        {SettingsKeys::timerHighScore(1), "TimerHighScore-1", -1},
        {SettingsKeys::puzzleHighScore(0), "PuzzleHighScore-0", 0},
        {SettingsKeys::puzzleHighScore(42), "PuzzleHighScore-42", 0},
        {SettingsKeys::puzzleHighStar(99), "PuzzleHighStar-99", 0},
    };
    for (const IntCase& c : cases) {
        EXPECT_EQ(c.setting.key, c.key);
        EXPECT_EQ(c.setting.defaultValue, c.defaultValue) << c.key;
    }
    // The constant has to match the default of timerHighScore() checked above, or code comparing
    // with it would take a missing record for a real one.
    EXPECT_EQ(SettingsKeys::kNoTimerRecord, -1);
}

TEST(SettingsKeys, KeysOfDifferentRecordsOrNumbersNeverCollide)
{
    std::set<std::string> keys = {SettingsKeys::soundEnable().key, SettingsKeys::musicEnable().key};
    // Counts every key produced, starting from the two unnumbered ones, while the set keeps only
    // distinct ones. With 8 keys for each of 100 numbers both should reach 802; a collision would
    // leave the set smaller.
    std::size_t made = keys.size();
    for (int n = 0; n < 100; ++n) {
        for (const std::string& key : {SettingsKeys::gameSaved(n).key, SettingsKeys::gameSavedScore(n).key,
                                       SettingsKeys::endlessHighScore(n).key, SettingsKeys::endlessHighLevel(n).key,
                                       SettingsKeys::timerHighScore(n).key, SettingsKeys::puzzleHighScore(n).key,
                                       SettingsKeys::unlockedLevel(n).key, SettingsKeys::puzzleHighStar(n).key}) {
            keys.insert(key);
            ++made;
        }
    }
    EXPECT_EQ(keys.size(), made);
}

TEST(SettingsKeys, AKeyIsOneOfTheListAsTheGameWritesIt)
{
    struct Case {
        const char* key;
        bool isKey;
        bool hasFormat;
    };
    // The two flags differ where a number parses but isn't written the way the key functions write
    // it. "GameSaved-01" has a leading zero, so it matches the format yet isn't a key. 2147483647
    // is the largest 32-bit int and is accepted; one more is still matched by the format but is no
    // key.
    const Case cases[] = {
        {"SoundEnable", true, true},
        {"HintShown-Swap", true, true},
        {"GameSaved-0", true, true},
        {"GameSaved-Score-12", true, true},
        {"PuzzleHighStar-99", true, true},
        {"UnlockedLevel-2147483647", true, true},
        // Numbers the key functions never write: a format still knows them.
        {"GameSaved-01", false, true},
        {"GameSaved--1", false, true},
        {"GameSaved--0", false, true},
        {"UnlockedLevel-2147483648", false, true},
        // No format at all.
        {"GameSaved-", false, false},
        {"GameSaved-x", false, false},
        {"GameSaved-+1", false, false},
        {"GameSaved-1 ", false, false},
        {"soundenable", false, false},
        {"NoSuchKey", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SettingsKeys::isKey(c.key), c.isKey) << c.key;
        // formatOf() answers null when nothing matches. It is the looser of the two checks: each
        // string here that is a key also has a format.
        EXPECT_EQ(SettingsKeys::formatOf(c.key) != nullptr, c.hasFormat) << c.key;
    }
    // Ties the two sides together: what the key functions produce for one, two and three digits
    // must be accepted by isKey().
    for (int n : {0, 1, 7, 99, 100}) {
        for (const std::string& key : {SettingsKeys::gameSaved(n).key, SettingsKeys::timerHighScore(n).key,
                                       SettingsKeys::puzzleHighScore(n).key}) {
            EXPECT_TRUE(SettingsKeys::isKey(key)) << key;
        }
    }
}

TEST(SettingsKeys, TheListDescribesEveryKeyWithItsType)
{
    std::set<std::string> formats;
    for (const SettingsKeys::KeyFormat& format : SettingsKeys::all()) {
        formats.insert(format.format);
        // The numbered flag must agree with the text: set exactly when the format holds a %d for
        // the number.
        EXPECT_EQ(std::string(format.format).find("%d") != std::string::npos, format.numbered) << format.format;
    }
    const std::set<std::string> expected = {
        "SoundEnable",         "MusicEnable",       "GameSaved-%d",       "GameSaved-Score-%d", "EndlessHighScore-%d",
        "EndlessHighLevel-%d", "TimerHighScore-%d", "PuzzleHighScore-%d", "UnlockedLevel-%d",   "PuzzleHighStar-%d",
        "HintShown-Endless",   "HintShown-Timer",   "HintShown-Puzzle",   "HintShown-Special",  "HintShown-Bird",
        "HintShown-Swap"};
    // Comparing whole sets catches a missing format as well as an unexpected one, whatever the
    // order of the list. A new setting therefore needs its format added to the expected set too.
    EXPECT_EQ(formats, expected);
}

} // namespace
