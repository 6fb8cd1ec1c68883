#pragma once

#include "automation/ScriptCommand.h"

#include <string>
#include <string_view>
#include <vector>

// Reads an automation script into checked commands, all before anything runs.
// One command a line; blank lines and lines whose first non-blank character is
// '#' are skipped; words are separated by spaces or tabs, and `text` takes the
// rest of its line after one space as it stands. The first unknown command,
// unknown or absent scene, or malformed line ends the reading with an error
// naming its line number.
class ScriptParser {
public:
    struct Result {
        std::vector<ScriptCommand> commands;
        std::string error;  // empty when the whole script was read

        bool ok() const { return error.empty(); }
    };

    static Result parse(std::string_view script);
    // The script in a file, or standard input for "-".
    static Result parseFile(const std::string& path);
};
