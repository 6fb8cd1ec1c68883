#pragma once

#include <optional>
#include <string>

// A whole-number field of the last state dump a replay printed ("score",
// "clearFrames"), if any.
inline std::optional<int> lastDumpedNumber(const std::string& output, const std::string& field)
{
    const std::string key = "\"" + field + "\":";
    const std::size_t at = output.rfind(key);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    return std::stoi(output.substr(at + key.size()));
}
