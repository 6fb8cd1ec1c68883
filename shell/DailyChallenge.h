#pragma once

#include <ctime>
#include <optional>
#include <string>

// The rules of the daily challenge that the game and the score server share:
// which UTC day a moment falls on, and the one seed that makes everyone's board
// and bubble sequence on that day. The seed comes from the day and the rules
// version, so a change of the rules gives every day a new board.
class DailyChallenge {
public:
    // The version of the daily game's rules; a run made under another is refused.
    static constexpr int kRulesVersion = 1;
    // The daily game: the timer mode's game at this difficulty.
    static constexpr int kDifficulty = 1;
    // The frames a second of play lasts.
    static constexpr int kFramesPerSecond = 60;

    // The seed of day ("YYYY-MM-DD") under the rules version, 0 to 2^31 - 1.
    static long seedFor(const std::string& day, int rules = kRulesVersion);
    // The UTC day of a moment, as "YYYY-MM-DD".
    static std::string dayOf(std::time_t moment);
    static std::string today() { return dayOf(std::time(nullptr)); }
    // Seconds since the epoch at the start of a well-formed day; nullopt for
    // anything that is not a real date written as YYYY-MM-DD.
    static std::optional<std::time_t> startOf(const std::string& day);

    // The day the daily game plays: one chosen (a script's `day`), else the
    // score server's day, else today. Process-wide; nullopt takes either back.
    static void chooseDay(std::optional<std::string> day);
    static void serveDay(std::optional<std::string> day);
    static std::string playedDay();
};
