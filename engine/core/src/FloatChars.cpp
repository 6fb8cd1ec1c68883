/*
 * Converts floating-point numbers to and from text with the interface of std::to_chars and
 * std::from_chars. The standard functions do the work where the library announces them; otherwise,
 * and in the portable variants, a fallback does. To write, it searches for the fewest digits that
 * read back as the same value and takes the shorter of fixed and scientific form. To read, it
 * first measures how far the number extends and then lets strtof or strtod convert exactly that
 * stretch.
 */
#include "mw/FloatChars.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

namespace mw {

namespace {

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
constexpr bool kStandardFloatChars = true;
#else
constexpr bool kStandardFloatChars = false;
#endif

template <typename Number>
Number readNumber(const char* text);

template <>
float readNumber<float>(const char* text)
{
    // A float is parsed directly, because going through double would round twice and could end on
    // a neighbouring value.
    return std::strtof(text, nullptr);
}

template <>
double readNumber<double>(const char* text)
{
    return std::strtod(text, nullptr);
}

// A finite non-zero magnitude as its decimal digits (no trailing zeros) and
// the exponent of its first digit: digits d1 d2 ... mean d1.d2... x 10^exponent.
struct Decimal {
    // As an example, 1.25 is held as digits 125, count 3 and exponent 0.
    unsigned long long digits = 0;
    int count = 0;
    int exponent = 0;
};

int digitCount(unsigned long long number)
{
    int count = 1;
    while (number >= 10) {
        number /= 10;
        ++count;
    }
    return count;
}

Decimal normalised(unsigned long long digits, int exponentOfLast)
{
    // Each zero dropped raises the exponent of the last digit: 1500 with exponent -1 becomes 15
    // with exponent 1, and so 1.5 x 10^2. The digits must not be zero, or this loop would not end.
    while (digits % 10 == 0) {
        digits /= 10;
        ++exponentOfLast;
    }
    const int count = digitCount(digits);
    return Decimal{digits, count, exponentOfLast + count - 1};
}

template <typename Number>
bool readsBackAs(unsigned long long digits, int exponentOfLast, Number value)
{
    char text[48];
    // The candidate is written as a whole number with an exponent, such as "125e-2", and parsed by
    // the function that reading uses too.
    std::snprintf(text, sizeof text, "%llue%d", digits, exponentOfLast);
    return readNumber<Number>(text) == value;
}

// The correctly rounded decimal of precision digits; when it does not read
// back, its neighbours (one unit in the last place away) are tried, since near
// a power of two the interval that reads back is lopsided.
template <typename Number>
bool shortestOfPrecision(Number magnitude, int precision, Decimal& out)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.*e", precision - 1, static_cast<double>(magnitude));
    unsigned long long digits = 0;
    const char* p = text;
    for (; *p != 'e'; ++p) {
        if (*p != '.') {
            digits = digits * 10 + static_cast<unsigned long long>(*p - '0');
        }
    }
    // The printed exponent belongs to the first digit. For 1.25 at precision 3 the text is
    // "1.25e+00", so the digits are 125 and the last one has exponent 0 - 2 = -2.
    const int exponentOfLast = std::atoi(p + 1) - (precision - 1);
    for (const unsigned long long candidate : {digits, digits - 1, digits + 1}) {
        // When digits is 1 its lower neighbour is 0, which normalised cannot take.
        if (candidate != 0 && readsBackAs(candidate, exponentOfLast, magnitude)) {
            out = normalised(candidate, exponentOfLast);
            return true;
        }
    }
    return false;
}

template <typename Number>
Decimal shortestDecimal(Number magnitude)
{
    Decimal decimal;
    // Trying short precisions first makes the first hit the shortest. max_digits10 digits are
    // enough to tell any two values of the type apart, so the search succeeds there at the latest.
    for (int precision = 1; precision <= std::numeric_limits<Number>::max_digits10; ++precision) {
        if (shortestOfPrecision(magnitude, precision, decimal)) {
            return decimal;
        }
    }
    return decimal;
}

// A whole number longer than its shortest digits is written exactly, as the
// standard library does (1234567936, not 1234568000).
std::string fixedText(const std::string& digits, int exponent, double magnitude)
{
    const int count = static_cast<int>(digits.size());
    if (exponent < 0) {
        // For 0.00125 the exponent is -3, so two zeros stand between the point and 125.
        return "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    if (count <= exponent + 1) {
        // No digits fall behind the point. The largest double has 309 digits before it, which this
        // buffer can hold.
        char whole[320];
        std::snprintf(whole, sizeof whole, "%.0f", magnitude);
        return whole;
    }
    // The point goes after exponent + 1 digits: 125 with exponent 1 becomes 12.5.
    return digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
           digits.substr(static_cast<std::size_t>(exponent + 1));
}

std::string scientificText(const std::string& digits, int exponent)
{
    std::string text = digits.substr(0, 1);
    if (digits.size() > 1) {
        text += "." + digits.substr(1);
    }
    char power[16];
    // The exponent has a sign and at least two digits, so 15 with exponent 20 becomes "1.5e+20".
    std::snprintf(power, sizeof power, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return text + power;
}

// Writes the whole text or nothing, and adds no terminating zero; the returned pointer marks the
// end.
std::to_chars_result put(char* first, char* last, const std::string& text)
{
    if (static_cast<std::size_t>(last - first) < text.size()) {
        return {last, std::errc::value_too_large};
    }
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

template <typename Number>
std::to_chars_result shortestToChars(char* first, char* last, Number value)
{
    // signbit also sees the sign of negative zero and of nan, which a comparison with 0 would
    // miss.
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) {
        return put(first, last, sign + "nan");
    }
    if (std::isinf(value)) {
        return put(first, last, sign + "inf");
    }
    if (value == 0) {
        return put(first, last, sign + "0");
    }
    const Decimal decimal = shortestDecimal(std::fabs(value));
    const std::string digits = std::to_string(decimal.digits);
    const std::string fixed = fixedText(digits, decimal.exponent, static_cast<double>(std::fabs(value)));
    const std::string scientific = scientificText(digits, decimal.exponent);
    // Fixed form wins a tie: 10000 is as long as 1e+04 and stays fixed, while 100000 is longer
    // than 1e+05 and turns scientific.
    return put(first, last, sign + (fixed.size() <= scientific.size() ? fixed : scientific));
}

bool startsWithWord(const char* p, const char* last, const char* word)
{
    const std::size_t length = std::strlen(word);
    // The text need not end in a zero byte, so the remaining length is tested before any character
    // is read.
    if (static_cast<std::size_t>(last - p) < length) {
        return false;
    }
    for (std::size_t i = 0; i < length; ++i) {
        // Only the text is lowered, so word must be given in lower case.
        if (std::tolower(static_cast<unsigned char>(p[i])) != word[i]) {
            return false;
        }
    }
    return true;
}

// Where inf, infinity, nan or nan(chars) starting at p ends, or p.
const char* endOfSpecial(const char* p, const char* last)
{
    // The longer word is tried first, or "infinity" would be read as "inf" with the rest left
    // over.
    if (startsWithWord(p, last, "infinity")) {
        return p + 8;
    }
    if (startsWithWord(p, last, "inf")) {
        return p + 3;
    }
    if (!startsWithWord(p, last, "nan")) {
        return p;
    }
    const char* end = p + 3;
    if (end == last || *end != '(') {
        return end;
    }
    const char* q = end + 1;
    while (q != last && (std::isalnum(static_cast<unsigned char>(*q)) || *q == '_')) {
        ++q;
    }
    // If the bracket is not closed, or holds other characters, the number ends after "nan" and the
    // bracket stays unread.
    return q != last && *q == ')' ? q + 1 : end;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Where the decimal number starting at p ends (p when there is none), and
// whether any of its digits before the exponent is not zero.
const char* endOfDecimal(const char* p, const char* last, bool& nonZero)
{
    const char* q = p;
    bool anyDigit = false;
    nonZero = false;
    for (; q != last && isDigit(*q); ++q) {
        anyDigit = true;
        nonZero = nonZero || *q != '0';
    }
    if (q != last && *q == '.') {
        ++q;
        for (; q != last && isDigit(*q); ++q) {
            anyDigit = true;
            nonZero = nonZero || *q != '0';
        }
    }
    // One digit on either side of the point is enough, so "5." and ".5" are numbers but "." is
    // not.
    if (!anyDigit) {
        return p;
    }
    if (q != last && (*q == 'e' || *q == 'E')) {
        const char* e = q + 1;
        if (e != last && (*e == '+' || *e == '-')) {
            ++e;
        }
        // The exponent counts only when a digit follows; in "2e+x" the number ends after the 2.
        if (e != last && isDigit(*e)) {
            while (e != last && isDigit(*e)) {
                ++e;
            }
            q = e;
        }
    }
    return q;
}

template <typename Number>
std::from_chars_result generalFromChars(const char* first, const char* last, Number& value)
{
    // A leading minus is accepted but a plus is not, as with std::from_chars.
    const char* start = first != last && *first == '-' ? first + 1 : first;
    bool nonZero = false;
    const char* end = endOfSpecial(start, last);
    const bool special = end != start;
    if (!special) {
        end = endOfDecimal(start, last, nonZero);
    }
    if (end == start) {
        return {first, std::errc::invalid_argument};
    }
    // The C functions need a terminated string and also accept other forms, such as hexadecimal,
    // so they are given a copy of just the measured stretch.
    const Number read = readNumber<Number>(std::string(first, end).c_str());
    // Infinity from ordinary digits means overflow, and zero from non-zero digits means underflow:
    // 1e999 and 1e-999 are both out of range, while 0e5 is a plain zero.
    if (!special && (std::isinf(read) || (read == 0 && nonZero))) {
        return {end, std::errc::result_out_of_range};
    }
    value = read;
    return {end, std::errc()};
}

template <typename Number>
std::to_chars_result anyToChars(char* first, char* last, Number value)
{
    // In a template the branch not taken is not instantiated, so the code builds even where the
    // library has no std::to_chars for floating-point types.
    if constexpr (kStandardFloatChars) {
        return std::to_chars(first, last, value);
    } else {
        return shortestToChars(first, last, value);
    }
}

template <typename Number>
std::from_chars_result anyFromChars(const char* first, const char* last, Number& value)
{
    if constexpr (kStandardFloatChars) {
        return std::from_chars(first, last, value);
    } else {
        return generalFromChars(first, last, value);
    }
}

} // namespace

std::to_chars_result FloatChars::toChars(char* first, char* last, float value)
{
    return anyToChars(first, last, value);
}
std::to_chars_result FloatChars::toChars(char* first, char* last, double value)
{
    return anyToChars(first, last, value);
}

std::from_chars_result FloatChars::fromChars(const char* first, const char* last, float& value)
{
    return anyFromChars(first, last, value);
}
std::from_chars_result FloatChars::fromChars(const char* first, const char* last, double& value)
{
    return anyFromChars(first, last, value);
}

// Takes the fallback whatever the library offers.
std::to_chars_result FloatChars::portableToChars(char* first, char* last, float value)
{
    return shortestToChars(first, last, value);
}
std::to_chars_result FloatChars::portableToChars(char* first, char* last, double value)
{
    return shortestToChars(first, last, value);
}

// Also bound to the fallback. On an error value keeps its old content; the returned pointer is
// first when there was no number, and the end of the number when it was out of range.
std::from_chars_result FloatChars::portableFromChars(const char* first, const char* last, float& value)
{
    return generalFromChars(first, last, value);
}
std::from_chars_result FloatChars::portableFromChars(const char* first, const char* last, double& value)
{
    return generalFromChars(first, last, value);
}

} // namespace mw
