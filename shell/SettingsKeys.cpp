/*
 * Builds the key descriptors from one constexpr table. Each accessor picks its row by enumerator,
 * expands the number into the key where the format takes one, and pairs the key with the row's
 * default. Nothing here touches the store; callers pass the key and default on to it.
 */
#include "shell/SettingsKeys.h"

#include <array>
#include <cstdio>
#include <utility>

namespace {

using ValueType = SettingsKeys::ValueType;

// These enumerators index kKeys, so their order must match its rows. kKeyCount sizes the array: a
// row too many fails to compile, but a missing one would leave a last entry with a null format.
enum KeyIndex {
    kSoundEnable,
    kMusicEnable,
    kGameSaved,
    kGameSavedScore,
    kEndlessHighScore,
    kEndlessHighLevel,
    kTimerHighScore,
    kPuzzleHighScore,
    kUnlockedLevel,
    kPuzzleHighStar,
    kEndlessHintShown,
    kTimerHintShown,
    kPuzzleHintShown,
    kKeyCount
};

// Changing a format's text changes the key, so a value stored under the old text is no longer
// found and reads give the default.
constexpr std::array<SettingsKeys::KeyFormat, kKeyCount> kKeys = {{
    {"SoundEnable", ValueType::Boolean, 1, false},
    {"MusicEnable", ValueType::Boolean, 1, false},
    {"GameSaved-%d", ValueType::Boolean, 0, true},
    {"GameSaved-Score-%d", ValueType::Integer, 0, true},
    {"EndlessHighScore-%d", ValueType::Integer, 0, true},
    {"EndlessHighLevel-%d", ValueType::Integer, 0, true},
    {"TimerHighScore-%d", ValueType::Integer, SettingsKeys::kNoTimerRecord, true},
    {"PuzzleHighScore-%d", ValueType::Integer, 0, true},
    {"UnlockedLevel-%d", ValueType::Boolean, 0, true},
    {"PuzzleHighStar-%d", ValueType::Integer, 0, true},
    {"HintShown-Endless", ValueType::Boolean, 0, false},
    {"HintShown-Timer", ValueType::Boolean, 0, false},
    {"HintShown-Puzzle", ValueType::Boolean, 0, false},
}};

// Prints the number into the row's format: kGameSaved with 1 gives "GameSaved-1". The longest
// result is 17 characters of text plus 11 for the lowest 32-bit int, well within the buffer.
std::string numberedKey(KeyIndex index, int number)
{
    char key[64];
    std::snprintf(key, sizeof key, kKeys[index].format, number);
    return key;
}

// The row's type is not checked here, so the caller must pass an index whose row is Boolean.
BoolSetting boolSetting(KeyIndex index, std::string key)
{
    return {std::move(key), kKeys[index].defaultValue != 0};
}

IntSetting intSetting(KeyIndex index, std::string key)
{
    return {std::move(key), kKeys[index].defaultValue};
}

} // namespace

// The format has no placeholder, so it serves as the key unchanged.
BoolSetting SettingsKeys::soundEnable()
{
    return boolSetting(kSoundEnable, kKeys[kSoundEnable].format);
}

BoolSetting SettingsKeys::musicEnable()
{
    return boolSetting(kMusicEnable, kKeys[kMusicEnable].format);
}

BoolSetting SettingsKeys::gameSaved(int difficulty)
{
    return boolSetting(kGameSaved, numberedKey(kGameSaved, difficulty));
}

IntSetting SettingsKeys::gameSavedScore(int difficulty)
{
    return intSetting(kGameSavedScore, numberedKey(kGameSavedScore, difficulty));
}

IntSetting SettingsKeys::endlessHighScore(int difficulty)
{
    return intSetting(kEndlessHighScore, numberedKey(kEndlessHighScore, difficulty));
}

IntSetting SettingsKeys::endlessHighLevel(int difficulty)
{
    return intSetting(kEndlessHighLevel, numberedKey(kEndlessHighLevel, difficulty));
}

// The default is -1 rather than 0, so a missing record can't be mistaken for a time of zero
// seconds.
IntSetting SettingsKeys::timerHighScore(int difficulty)
{
    return intSetting(kTimerHighScore, numberedKey(kTimerHighScore, difficulty));
}

IntSetting SettingsKeys::puzzleHighScore(int levelIndex)
{
    return intSetting(kPuzzleHighScore, numberedKey(kPuzzleHighScore, levelIndex));
}

// The index goes into the key as given, with no range check; the first level is "UnlockedLevel-0".
BoolSetting SettingsKeys::unlockedLevel(int levelIndex)
{
    return boolSetting(kUnlockedLevel, numberedKey(kUnlockedLevel, levelIndex));
}

IntSetting SettingsKeys::puzzleHighStar(int levelIndex)
{
    return intSetting(kPuzzleHighStar, numberedKey(kPuzzleHighStar, levelIndex));
}

BoolSetting SettingsKeys::endlessHintShown()
{
    return boolSetting(kEndlessHintShown, kKeys[kEndlessHintShown].format);
}

BoolSetting SettingsKeys::timerHintShown()
{
    return boolSetting(kTimerHintShown, kKeys[kTimerHintShown].format);
}

BoolSetting SettingsKeys::puzzleHintShown()
{
    return boolSetting(kPuzzleHintShown, kKeys[kPuzzleHintShown].format);
}

// The span views the static table, so it stays valid for the whole run, in the order of KeyIndex.
std::span<const SettingsKeys::KeyFormat> SettingsKeys::all()
{
    return kKeys;
}
