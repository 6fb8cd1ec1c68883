/*
 * Builds setting descriptors from one constant table, and goes the other way from a stored key's
 * text to its table row. The key functions pick a row by KeyIndex, write the number into its
 * format where it takes one, and copy the default from the same row. formatOf scans the rows with
 * isMadeFrom; isKey and mergeRuleOf both start from its answer, isKey adding a stricter check of
 * how the number is written.
 */
#include "shell/SettingsKeys.h"

#include "shell/NumberText.h"

#include <array>
#include <cstdio>
#include <utility>

namespace {

using ValueType = SettingsKeys::ValueType;
using MergeRule = mw::SettingsStore::MergeRule;

// Indexes into kKeys, so the enumerators and the rows must keep the same order: two swapped rows
// would still compile and give each key the other's format and default. An enumerator added
// without a row leaves the last row zeroed, with a null format that the lookups cannot read.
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
    kSpecialHintShown,
    kBirdHintShown,
    kSwapHintShown,
    kKeyCount
};

// The first four rows name no merge rule and so get KeyFormat's default.
constexpr std::array<SettingsKeys::KeyFormat, kKeyCount> kKeys = {{
    {"SoundEnable", ValueType::Boolean, 1, false},
    {"MusicEnable", ValueType::Boolean, 1, false},
    {"GameSaved-%d", ValueType::Boolean, 0, true},
    {"GameSaved-Score-%d", ValueType::Integer, 0, true},
    {"EndlessHighScore-%d", ValueType::Integer, 0, true, MergeRule::Highest},
    {"EndlessHighLevel-%d", ValueType::Integer, 0, true, MergeRule::Highest},
    {"TimerHighScore-%d", ValueType::Integer, SettingsKeys::kNoTimerRecord, true, MergeRule::LowestSet},
    {"PuzzleHighScore-%d", ValueType::Integer, 0, true, MergeRule::Highest},
    {"UnlockedLevel-%d", ValueType::Boolean, 0, true, MergeRule::Highest},
    {"PuzzleHighStar-%d", ValueType::Integer, 0, true, MergeRule::Highest},
    {"HintShown-Endless", ValueType::Boolean, 0, false, MergeRule::Highest},
    {"HintShown-Timer", ValueType::Boolean, 0, false, MergeRule::Highest},
    {"HintShown-Puzzle", ValueType::Boolean, 0, false, MergeRule::Highest},
    {"HintShown-Special", ValueType::Boolean, 0, false, MergeRule::Highest},
    {"HintShown-Bird", ValueType::Boolean, 0, false, MergeRule::Highest},
    {"HintShown-Swap", ValueType::Boolean, 0, false, MergeRule::Highest},
}};

// Whether the key is the format with a decimal number in place of its "%d".
bool isMadeFrom(std::string_view key, const SettingsKeys::KeyFormat& format)
{
    const std::string_view text = format.format;
    if (!format.numbered) {
        return key == text;
    }
    // A numbered row must contain "%d", since slot is used unchecked. For "PuzzleHighStar-%d",
    // before is "PuzzleHighStar-" and after is empty.
    const std::size_t slot = text.find("%d");
    const std::string_view before = text.substr(0, slot);
    const std::string_view after = text.substr(slot + 2);
    // The <= demands at least one character between the two parts, so number.front() below has
    // something to read; "GameSaved-" alone stops here.
    if (key.size() <= before.size() + after.size() || !key.starts_with(before) || !key.ends_with(after)) {
        return false;
    }
    std::string_view number = key.substr(before.size(), key.size() - before.size() - after.size());
    if (number.front() == '-') {
        number.remove_prefix(1);
    }
    // A lone "-" is empty by now and fails. The digit check also keeps rows with a common
    // beginning apart: "GameSaved-Score-1" tried against "GameSaved-%d" leaves "Score-1", which is
    // refused.
    return !number.empty() && number.find_first_not_of("0123456789") == std::string_view::npos;
}

std::string numberedKey(KeyIndex index, int number)
{
    // The longest fixed text in the table has 17 characters and an int at most 11, so 64 leaves
    // room; snprintf would cut a longer key short without an error.
    char key[64];
    std::snprintf(key, sizeof key, kKeys[index].format, number);
    return key;
}

BoolSetting boolSetting(KeyIndex index, std::string key)
{
    return {std::move(key), kKeys[index].defaultValue != 0};
}

IntSetting intSetting(KeyIndex index, std::string key)
{
    return {std::move(key), kKeys[index].defaultValue};
}

} // namespace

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

IntSetting SettingsKeys::timerHighScore(int difficulty)
{
    return intSetting(kTimerHighScore, numberedKey(kTimerHighScore, difficulty));
}

IntSetting SettingsKeys::puzzleHighScore(int levelIndex)
{
    return intSetting(kPuzzleHighScore, numberedKey(kPuzzleHighScore, levelIndex));
}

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

BoolSetting SettingsKeys::specialHintShown()
{
    return boolSetting(kSpecialHintShown, kKeys[kSpecialHintShown].format);
}

BoolSetting SettingsKeys::birdHintShown()
{
    return boolSetting(kBirdHintShown, kKeys[kBirdHintShown].format);
}

BoolSetting SettingsKeys::swapHintShown()
{
    return boolSetting(kSwapHintShown, kKeys[kSwapHintShown].format);
}

std::span<const SettingsKeys::KeyFormat> SettingsKeys::all()
{
    return kKeys;
}

// The pointer leads into the constant table, so it stays valid and the caller does not own it.
const SettingsKeys::KeyFormat* SettingsKeys::formatOf(std::string_view key)
{
    for (const KeyFormat& format : kKeys) {
        if (isMadeFrom(key, format)) {
            return &format;
        }
    }
    return nullptr;
}

bool SettingsKeys::isKey(std::string_view key)
{
    const KeyFormat* format = formatOf(key);
    // No row means false; a plain row has already matched the key in full.
    if (format == nullptr || !format->numbered) {
        return format != nullptr;
    }
    const std::string_view text = format->format;
    const std::size_t slot = text.find("%d");
    // The format's length less the two characters of "%d" is the fixed text, and the rest of the
    // key is the number. "UnlockedLevel-12" has 16 characters, 14 of them fixed, so the 2 from
    // position 14 are taken: "12".
    const std::string_view written = key.substr(slot, key.size() - (text.size() - 2));
    int number = 0;
    // Writing the number back and comparing refuses other spellings of it: "007" would come back
    // as "7".
    return NumberText::parse(written, number) && number >= 0 && std::to_string(number) == written;
}

// Services::setSettings hands this function to the store. It goes by formatOf, not isKey, so
// "PuzzleHighStar-007" still gets the rule of its row.
mw::SettingsStore::MergeRule SettingsKeys::mergeRuleOf(std::string_view key)
{
    const KeyFormat* format = formatOf(key);
    return format != nullptr ? format->merge : MergeRule::LastWriter;
}
