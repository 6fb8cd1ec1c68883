#pragma once

#include "mw/Size.h"

#include <optional>
#include <string>
#include <vector>

// The options of the marblewick command line, read and checked. Options take
// their value as the next word or after '=' (--size=480x800).
struct CommandLineOptions {
    bool headless = false;
    std::optional<std::string> script;
    bool window = false;
    mw::Size frameSize{420, 700};
    std::optional<long> seed;
    std::string dataDir;
    std::string assetsDir;
    std::string recordFile;
    bool editor = false;
    std::string adServiceUrl;
    bool verbose = false;
    bool help = false;
    bool version = false;

    // No window: --headless, or a script without --window.
    bool runsHeadless() const { return headless || (script.has_value() && !window); }
};

class CommandLine {
public:
    // The largest side --size accepts, in pixels.
    static constexpr int kLargestSide = 8192;

    struct Result {
        CommandLineOptions options;
        std::string error;  // one line naming the bad option; empty when all is well

        bool ok() const { return error.empty(); }
    };

    static Result parse(const std::vector<std::string>& arguments);
    static Result parse(int argc, const char* const* argv);
    static std::string usage();
};
