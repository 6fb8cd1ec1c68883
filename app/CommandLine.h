#pragma once

#include "mw/Size.h"

#include <optional>
#include <string>
#include <vector>

// The options of the marblewick command line, read and checked.
struct CommandLineOptions {
    enum class Verbosity { Quiet, Normal, Verbose };

    bool headless = false;
    std::optional<std::string> script;
    bool window = false;
    mw::Size frameSize{420, 700};
    // Whether --size chose the frame size (else the window fits the screen).
    bool sizeChosen = false;
    std::optional<long> seed;
    std::string dataDir;
    std::string assetsDir;
    std::string recordFile;
    bool editor = false;
    std::string adServiceUrl;
    std::string scoreServerUrl;
    Verbosity verbosity = Verbosity::Normal;
    bool help = false;
    bool version = false;

    // No window: --headless, or a script without --window.
    bool runsHeadless() const { return headless || (script.has_value() && !window); }
};

// Reads the command line with getopt_long, as GNU programs do: long options
// take their value as the next word or after '=' (--size=480x800), a unique
// abbreviation stands for the whole name (--scr for --script), "--" ends the
// options, and -h and -V are --help and --version. Words that are no option
// are refused. Errors read as the C library words them
// ("unrecognized option '--x'"), on one line.
class CommandLine {
public:
    // The largest side --size accepts, in pixels.
    static constexpr int kLargestSide = 8192;
    // The exit status of a command line that is refused.
    static constexpr int kBadUsage = 2;

    struct Result {
        CommandLineOptions options;
        std::string error; // one line naming the bad option; empty when all is well

        bool ok() const { return error.empty(); }
    };

    static Result parse(const std::vector<std::string>& arguments);
    static Result parse(int argc, const char* const* argv);
    // The --help text: it starts with "Usage:" and every line fits in 79 columns.
    static std::string usage();
    // The --version text: the version, a copyright line and the licence.
    static std::string versionText(const std::string& version);
    // The line that follows an error: where to find the usage.
    static std::string hint();
};
