#pragma once

#include "mw/FloatChars.h"

#include <charconv>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

// Numbers to and from text for the command line, scripts and dumps: a whole
// word read as a number (nothing left over), and the shortest decimal that
// reads back as the same float or double.
class NumberText {
public:
    template <typename Number>
    static bool parse(std::string_view word, Number& out)
    {
        const auto result = read(word.data(), word.data() + word.size(), out);
        return !word.empty() && result.ec == std::errc() && result.ptr == word.data() + word.size();
    }

    template <typename Number>
    static std::string shortest(Number value)
    {
        char text[64];
        const auto result = mw::FloatChars::toChars(text, text + sizeof text, value);
        return std::string(text, result.ptr);
    }

private:
    template <typename Number>
    static std::from_chars_result read(const char* first, const char* last, Number& out)
    {
        if constexpr (std::is_floating_point_v<Number>) {
            return mw::FloatChars::fromChars(first, last, out);
        } else {
            return std::from_chars(first, last, out);
        }
    }
};
