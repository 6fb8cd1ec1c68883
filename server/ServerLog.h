#pragma once

#include <string>
#include <utility>
#include <vector>

// The log of an mw_scores process: one line to standard error per event,
// "mw_scores ROLE[PID]: EVENT key=value ...", values quoted when they hold a
// space. Lines of several threads never mix.
class ServerLog {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    // The role ("api", "verify", "migrate") starts every line.
    static void setRole(const std::string& role);
    static void event(const std::string& name, const Fields& fields = {});
};
