#pragma once

#include <charconv>

namespace mw {

// Floating-point numbers to and from text exactly as std::to_chars (shortest
// round-trip form) and std::from_chars (general format) give them. Where the
// standard library has them, toChars and fromChars forward to it; where it
// lacks them (the web compiler's libc++), the portable versions stand in.
// The portable versions are always built, so they can be checked against the
// standard library wherever that has them.
class FloatChars {
public:
    static std::to_chars_result toChars(char* first, char* last, float value);
    static std::to_chars_result toChars(char* first, char* last, double value);
    static std::from_chars_result fromChars(const char* first, const char* last, float& value);
    static std::from_chars_result fromChars(const char* first, const char* last, double& value);

    // The shortest decimal that reads back as value, in fixed or scientific
    // notation, whichever is shorter (fixed on a tie).
    static std::to_chars_result portableToChars(char* first, char* last, float value);
    static std::to_chars_result portableToChars(char* first, char* last, double value);
    // Reads an optional '-', then digits with an optional point and exponent,
    // or inf, infinity, nan and nan(chars), case-insensitively; result_out_of_range
    // (value untouched) when the number overflows or underflows to zero.
    static std::from_chars_result portableFromChars(const char* first, const char* last, float& value);
    static std::from_chars_result portableFromChars(const char* first, const char* last, double& value);
};

} // namespace mw
