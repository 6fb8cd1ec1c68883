#pragma once

#include <charconv>
#include <string>
#include <string_view>
#include <system_error>

// Numbers to and from text for the command line, scripts and dumps: a whole
// word read as a number (nothing left over), and the shortest decimal that
// reads back as the same float or double.
class NumberText {
public:
    template <typename Number>
    static bool parse(std::string_view word, Number& out) {
        const auto result = std::from_chars(word.data(), word.data() + word.size(), out);
        return !word.empty() && result.ec == std::errc() && result.ptr == word.data() + word.size();
    }

    template <typename Number>
    static std::string shortest(Number value) {
        char text[64];
        const auto result = std::to_chars(text, text + sizeof text, value);
        return std::string(text, result.ptr);
    }
};
