#pragma once

#include "mw/services/SettingsStore.h"

#include <span>
#include <string>
#include <string_view>

// A boolean record of the settings store: its key and the value read when the
// key was never written.
struct BoolSetting {
    std::string key;
    bool defaultValue;
};

// An integer record of the settings store, likewise.
struct IntSetting {
    std::string key;
    int defaultValue;
};

// The one list of the settings store's keys: each key's text (a printf-style
// format where it carries a number, written in plain decimal), value type and
// default. Scenes read and write the store only through these descriptors.
// Difficulties are 0 to 2; puzzle levels are 0-based indexes 0 to 99.
class SettingsKeys {
public:
    enum class ValueType { Boolean, Integer };

    // One entry of the list.
    struct KeyFormat {
        const char* format;
        ValueType type;
        int defaultValue; // 0 or 1 for a boolean
        bool numbered;    // whether the format takes a number
        // How a flush settles it with another process's value: records and
        // the flags that only ever turn true keep the best; switches and the
        // saved game go to the last writer.
        mw::SettingsStore::MergeRule merge = mw::SettingsStore::MergeRule::LastWriter;
    };

    // A timer record that holds no time yet.
    static constexpr int kNoTimerRecord = -1;

    static BoolSetting soundEnable();
    static BoolSetting musicEnable();
    // Whether an endless game of the difficulty was left to be continued.
    static BoolSetting gameSaved(int difficulty);
    // The score of that saved endless game.
    static IntSetting gameSavedScore(int difficulty);
    static IntSetting endlessHighScore(int difficulty);
    static IntSetting endlessHighLevel(int difficulty);
    // The fastest clear in whole seconds, kNoTimerRecord when none.
    static IntSetting timerHighScore(int difficulty);
    static IntSetting puzzleHighScore(int levelIndex);
    // Whether the puzzle level has been won (it does not say whether it is open).
    static BoolSetting unlockedLevel(int levelIndex);
    // The most stars won on the puzzle level, 0 to 3.
    static IntSetting puzzleHighStar(int levelIndex);
    // Whether the hint card of the first game of a mode has been shown.
    static BoolSetting endlessHintShown();
    static BoolSetting timerHintShown();
    static BoolSetting puzzleHintShown();
    // The one-time cards of things met in play: the first special bullet, the
    // first upgrade bird, the first swap of the two bullets.
    static BoolSetting specialHintShown();
    static BoolSetting birdHintShown();
    static BoolSetting swapHintShown();

    // Every key format, for listing the store.
    static std::span<const KeyFormat> all();
    // The format a key is made from, or null. A numbered format takes any
    // run of digits, with a sign or not (what another build may have written).
    static const KeyFormat* formatOf(std::string_view key);
    // Whether the key is one of the list as the game writes it: a plain key,
    // or a numbered one whose number is written as the key functions write
    // it (a decimal int, no sign, no leading zero).
    static bool isKey(std::string_view key);
    // The merge rule of the format a key is made from (LastWriter for a key
    // of no format).
    static mw::SettingsStore::MergeRule mergeRuleOf(std::string_view key);
};
