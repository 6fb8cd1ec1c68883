#pragma once

#include "automation/ScriptCommand.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Reads an automation script into checked commands, all before anything runs.
// One command a line; blank lines and lines whose first non-blank character is
// '#' are skipped; words are separated by spaces or tabs, and `text` takes the
// rest of its line after one space, with the escapes of typedText. A UTF-8
// byte-order mark before the first line is skipped. The first unknown command,
// unknown or absent scene, or malformed line ends the reading with an error
// naming its line number, and so does a line longer than kLongestLine bytes;
// a script longer than kLongestScript bytes, or a path naming a directory, is
// refused before anything is parsed.
class ScriptParser {
public:
    static constexpr std::size_t kLongestScript = std::size_t{64} << 20;
    static constexpr std::size_t kLongestLine = std::size_t{1} << 20;

    struct Result {
        std::vector<ScriptCommand> commands;
        std::string error; // empty when the whole script was read

        bool ok() const { return error.empty(); }
    };

    static Result parse(std::string_view script);
    // A `text` command's argument: \\ is a backslash, \n, \r and \t are a
    // line feed, a carriage return and a tab, \xHH is the byte of two hex
    // digits; a backslash before anything else stands as it is.
    static std::string typedText(std::string_view argument);
    // The argument that types text: the inverse of typedText, with every
    // control character and backslash escaped, so it fits on one line.
    static std::string escapedText(std::string_view text);
    // The script in a file, or standard input for "-".
    static Result parseFile(const std::string& path);
};
