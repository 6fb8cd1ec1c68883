/*
 * Turns moments into UTC day names and back, and derives a board seed from a day's name. The day
 * to play is held in two process-wide optionals, one chosen and one served, which playedDay()
 * reads in that order before it falls back to the clock.
 */
#include "shell/DailyChallenge.h"

#include <cctype>
#include <cstdint>
#include <cstdio>

namespace {

// Digits everywhere but the two dashes of YYYY-MM-DD.
bool hasDayShape(const std::string& day)
{
    if (day.size() != 10) {
        return false;
    }
    for (std::size_t i = 0; i < day.size(); ++i) {
        const bool dash = i == 4 || i == 7;
        if (dash ? day[i] != '-' : std::isdigit(static_cast<unsigned char>(day[i])) == 0) {
            return false;
        }
    }
    return true;
}

} // namespace

// The game and the server must get the same number here, so changing the text or the arithmetic
// changes every day's board.
long DailyChallenge::seedFor(const std::string& day, int rules)
{
    // FNV-1a over a text naming both, folded to 31 bits for srand48.
    const std::string text = "marblewick-daily:" + std::to_string(rules) + ":" + day;
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : text) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    // The shift mixes the upper bits into the lower ones before the mask keeps 31 of them.
    return static_cast<long>((hash ^ (hash >> 31)) & 0x7fffffffu);
}

namespace {

std::optional<std::string>& chosenDay()
{
    static std::optional<std::string> day;
    return day;
}

std::optional<std::string>& servedDay()
{
    static std::optional<std::string> day;
    return day;
}

} // namespace

void DailyChallenge::chooseDay(std::optional<std::string> day)
{
    chosenDay() = std::move(day);
}

void DailyChallenge::serveDay(std::optional<std::string> day)
{
    servedDay() = std::move(day);
}

std::string DailyChallenge::playedDay()
{
    // With neither day set, the answer changes at midnight UTC, so two calls can differ.
    return chosenDay().value_or(servedDay().value_or(today()));
}

std::string DailyChallenge::dayOf(std::time_t moment)
{
    std::tm utc{};
    gmtime_r(&moment, &utc);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday);
    return text;
}

std::optional<std::time_t> DailyChallenge::startOf(const std::string& day)
{
    int year = 0;
    int month = 0;
    int date = 0;
    if (!hasDayShape(day) || std::sscanf(day.c_str(), "%4d-%2d-%2d", &year, &month, &date) != 3 || year < 1970 ||
        month < 1 || month > 12 || date < 1 || date > 31) {
        return std::nullopt;
    }
    std::tm utc{};
    utc.tm_year = year - 1900;
    utc.tm_mon = month - 1;
    utc.tm_mday = date;
    // For "2023-02-30" timegm gives 2 March, which dayOf writes as "2023-03-02"; the texts differ.
    const std::time_t start = timegm(&utc);
    // A date past the month's end rolls over into the next month: refused.
    if (dayOf(start) != day) {
        return std::nullopt;
    }
    return start;
}
