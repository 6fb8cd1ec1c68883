// mw_adservice: a local stand-in for the maker's ad web service, answering
// the launch-ad and more-apps POST paths from a folder of sample apps and
// serving their pictures, until interrupted.
//
//   mw_adservice [--samples DIR] [--host ADDR] [--port N] [--mode MODE]
//                [--pictures MODE] [--apps N] [--slow-ms N] [--huge-bytes N]
//   mw_adservice --help
//
// MODE: ok, http-error, malformed, error-code, wrong-types, slow, huge, empty.
// Picture MODE: ok, not-a-picture, missing. Exits 2 on a bad command line,
// 1 when the samples cannot be read or the port cannot be taken.

#include "tools/adservice/AdService.h"

#include <charconv>
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>

namespace {

// Holds the parsed command line, with defaults for what the user leaves out. The three optional
// members stay empty unless given, so that the service's own defaults in AdServiceOptions apply
// instead of being repeated here.
struct CommandLine {
    std::string samplesDir = MW_ADSERVICE_SAMPLES_DIR;
    std::string host = "127.0.0.1";
    int port = 8765;
    adservice::AnswerMode mode = adservice::AnswerMode::Good;
    adservice::PictureMode pictureMode = adservice::PictureMode::Good;
    std::optional<std::size_t> appLimit;
    std::optional<long> slowMillis;
    std::optional<std::size_t> hugeBytes;
    bool help = false;
};

constexpr const char* kHelp = "Usage: mw_adservice [OPTION]...\n"
                              "Answer the game's ad-service requests from a folder of sample apps, and serve\n"
                              "their pictures, until interrupted (SIGINT or SIGTERM).\n"
                              "\n"
                              "  --samples DIR     the sample apps (default: the build's samples)\n"
                              "  --host ADDR       the address to listen on (default 127.0.0.1)\n"
                              "  --port N          the port (default 8765; 0 takes a free one)\n"
                              "  --mode MODE       how to answer: ok, http-error, malformed, error-code,\n"
                              "                      wrong-types, slow, huge or empty (default ok)\n"
                              "  --pictures MODE   how to serve pictures: ok, not-a-picture or missing\n"
                              "  --apps N          answer with at most N apps\n"
                              "  --slow-ms N       the delay of the slow mode, in milliseconds\n"
                              "  --huge-bytes N    the body size of the huge mode\n"
                              "  -h, --help        show this help and exit\n"
                              "\n"
                              "Exit status: 0 when interrupted, 1 when the samples cannot be read or the\n"
                              "port cannot be taken, 2 for a bad command line.\n";

int usage(const std::string& problem)
{
    std::fprintf(stderr, "mw_adservice: %s\nTry 'mw_adservice --help' for more information.\n", problem.c_str());
    return 2;
}

template <class Number>
bool parseNumber(const std::string& text, Number& out)
{
    // The whole text must be one number in range: "80x" stops early and fails on the end test, and
    // empty text is an error. from_chars skips no spaces and takes no plus sign, and for an
    // unsigned type it refuses a minus, so "--apps -1" is a bad value.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

// Empty when the command line is good, else the problem.
std::string parse(int argc, char** argv, CommandLine& line)
{
    // Options other than help come in pairs, and the value is taken as it stands, even if it looks
    // like an option. A repeated option overrides the earlier one.
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            // Parsing goes on after help, so a later mistake on the same line still wins over
            // showing the help.
            line.help = true;
            continue;
        }
        // This comes before the option's name is looked at, so an unknown option in last place is
        // reported as missing its value.
        if (i + 1 >= argc) {
            return "missing value after " + option;
        }
        const std::string value = argv[++i];
        bool ok = true;
        if (option == "--samples") {
            line.samplesDir = value;
        } else if (option == "--host") {
            line.host = value;
        } else if (option == "--port") {
            // The range test reads the port only after a successful parse. Zero is allowed and
            // asks for a free port.
            ok = parseNumber(value, line.port) && line.port >= 0 && line.port <= 65535;
        } else if (option == "--mode") {
            const auto mode = adservice::parseAnswerMode(value);
            ok = mode.has_value();
            // The fallback only avoids reading an empty optional; a bad name is still turned down
            // through ok below.
            line.mode = mode.value_or(line.mode);
        } else if (option == "--pictures") {
            const auto mode = adservice::parsePictureMode(value);
            ok = mode.has_value();
            line.pictureMode = mode.value_or(line.pictureMode);
        } else if (option == "--apps") {
            // emplace makes the optional hold a zero and returns a reference to it, which
            // parseNumber fills in. After a failed parse the optional is left set, but main stops
            // on the returned problem and does not use it.
            ok = parseNumber(value, line.appLimit.emplace());
        } else if (option == "--slow-ms") {
            ok = parseNumber(value, line.slowMillis.emplace()) && *line.slowMillis >= 0;
        } else if (option == "--huge-bytes") {
            ok = parseNumber(value, line.hugeBytes.emplace());
        } else {
            return "unknown option " + option;
        }
        if (!ok) {
            return "bad value '" + value + "' for " + option;
        }
    }
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    CommandLine line;
    // Problems are handled before help, and both come before the samples are read, so "--help"
    // works without a samples folder.
    if (const std::string problem = parse(argc, argv, line); !problem.empty()) {
        return usage(problem);
    }
    if (line.help) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    std::optional<adservice::SampleCatalog> catalog = adservice::SampleCatalog::load(line.samplesDir);
    if (!catalog) {
        return 1;
    }
    adservice::AdServiceOptions options;
    options.catalog = std::move(*catalog);
    options.pictureDir = line.samplesDir + "/" + adservice::SampleCatalog::kPictureFolder;
    options.mode = line.mode;
    options.pictureMode = line.pictureMode;
    // The fallback is the option's own current value, so an absent argument leaves the default
    // unchanged.
    options.appLimit = line.appLimit.value_or(options.appLimit);
    options.slowDelay = std::chrono::milliseconds(line.slowMillis.value_or(options.slowDelay.count()));
    options.hugeBytes = line.hugeBytes.value_or(options.hugeBytes);

    // The signals are taken by sigwait below, not by the server's threads.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Threads inherit the signal mask of the thread that creates them, so this has to come before
    // the service starts any. Without the block, SIGINT or SIGTERM would by default end the
    // process before stop could run, and sigwait requires its signals to be blocked.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    adservice::AdService service(std::move(options));
    // Zero means the service did not start. It cannot be mistaken for the port requested with
    // "--port 0", since a running service has a real port.
    if (service.start(line.host, line.port) == 0) {
        return 1;
    }
    std::printf("mw_adservice: serving %s at %s\n", line.samplesDir.c_str(), service.baseUrl().c_str());
    // Output to a pipe or file is buffered and the program now waits indefinitely, so without the
    // flush a script reading the address would not see it.
    std::fflush(stdout);
    int signal = 0;
    // A signal that arrived since the mask was set is still pending and is taken here at once.
    // Either one leads to the same orderly stop and status 0.
    sigwait(&stopSignals, &signal);
    service.stop();
    return 0;
}
