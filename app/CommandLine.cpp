/*
 * Turns the argument words into a CommandLineOptions or a one-line error. The words go through
 * getopt_long one option at a time; each answer is either stored by apply or turned into an error
 * text by refusal, and the first error ends the scan. Only when the whole line has been read are
 * leftover words and conflicting options looked for, so the order of the options does not matter
 * to those checks. The scan uses getopt's global variables, so two threads must not parse at the
 * same time.
 */
#include "app/CommandLine.h"

#include "shell/NumberText.h"

#include <getopt.h>

#include <algorithm>
#include <string_view>

namespace {

using Options = CommandLineOptions;

// The long options' codes beyond the short ones' characters.
enum Code : int {
    kHelp = 'h',
    kVersion = 'V',
    // Starts above every character value, so a long-only code can never be taken for a short
    // option or for getopt's '?' and ':' answers.
    kHeadless = 256,
    kScript,
    kWindow,
    kSize,
    kSeed,
    kDataDir,
    kAssets,
    kRecord,
    kEditor,
    kAdService,
    kScoreServer,
    kVerbose,
    kQuiet,
};

// With a null flag field, getopt_long returns an entry's last field, the code. The closing
// all-null entry is required by getopt_long, and loops over the table meet it too, so they must
// allow for a null name.
constexpr option kLongOptions[] = {
    {"headless", no_argument, nullptr, kHeadless},
    {"script", required_argument, nullptr, kScript},
    {"window", no_argument, nullptr, kWindow},
    {"size", required_argument, nullptr, kSize},
    {"seed", required_argument, nullptr, kSeed},
    {"data-dir", required_argument, nullptr, kDataDir},
    {"assets", required_argument, nullptr, kAssets},
    {"record", required_argument, nullptr, kRecord},
    {"editor", no_argument, nullptr, kEditor},
    {"ad-service", required_argument, nullptr, kAdService},
    {"score-server", required_argument, nullptr, kScoreServer},
    {"verbose", no_argument, nullptr, kVerbose},
    {"quiet", no_argument, nullptr, kQuiet},
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},
};
// '+': stop at the first word that is no option; ':': tell a missing value apart.
constexpr const char* kShortOptions = "+:hV";

// Splits at the first 'x': "480x800" gives 480 by 800, while "480" has no 'x', "0x800" has an
// empty side and "9000x800" goes over kLargestSide, so all three are refused. A refused text
// leaves `out` as it was.
bool parseSize(std::string_view text, mw::Size& out)
{
    const std::size_t x = text.find('x');
    int width = 0;
    int height = 0;
    if (x == std::string_view::npos || !NumberText::parse(text.substr(0, x), width) ||
        !NumberText::parse(text.substr(x + 1), height) || width <= 0 || height <= 0 ||
        width > CommandLine::kLargestSide || height > CommandLine::kLargestSide) {
        return false;
    }
    out = mw::Size(static_cast<float>(width), static_cast<float>(height));
    return true;
}

// scheme://host[:port] with nothing after but an optional '/'.
bool isServiceUrl(std::string_view url)
{
    std::string_view rest;
    // On a text shorter than the prefix, substr gives what there is, so the comparison just fails.
    if (url.substr(0, 7) == "http://") {
        rest = url.substr(7);
    } else if (url.substr(0, 8) == "https://") {
        rest = url.substr(8);
    } else {
        return false;
    }
    if (!rest.empty() && rest.back() == '/') {
        rest.remove_suffix(1);
    }
    const std::size_t colon = rest.rfind(':');
    const std::string_view host = colon == std::string_view::npos ? rest : rest.substr(0, colon);
    if (host.empty() || host.find_first_of("/?#@ ") != std::string_view::npos) {
        return false;
    }
    int port = 0;
    // Without a colon no port is needed; with one, it must be a number from 1 to 65535.
    return colon == std::string_view::npos ||
           (NumberText::parse(rest.substr(colon + 1), port) && port > 0 && port < 65536);
}

const option* findByCode(int code)
{
    for (const option& o : kLongOptions) {
        if (o.val == code) {
            return &o;
        }
    }
    return nullptr;
}

// Empty for a code that is not in the table, and for 0, which finds the closing entry with its
// null name.
std::string longName(int code)
{
    const option* o = findByCode(code);
    return o != nullptr && o->name != nullptr ? std::string("--") + o->name : std::string();
}

// Takes one option; false when its value is bad.
bool apply(int code, const std::string& value, Options& o)
{
    switch (code) {
    case kHeadless:
        o.headless = true;
        return true;
    case kWindow:
        o.window = true;
        return true;
    case kEditor:
        o.editor = true;
        return true;
    case kVerbose:
        o.verbosity = Options::Verbosity::Verbose;
        return true;
    case kQuiet:
        o.verbosity = Options::Verbosity::Quiet;
        return true;
    case kHelp:
        o.help = true;
        return true;
    case kVersion:
        o.version = true;
        return true;
    case kScript:
        // The comma stores the value and yields true, and && skips it for an empty value, so a
        // refused option leaves its field alone. The cases below work the same way; when an option
        // is repeated, the last value stands.
        return !value.empty() && (o.script = value, true);
    case kSize:
        // The single '=' is meant: it sets the flag and makes the result true.
        return parseSize(value, o.frameSize) && (o.sizeChosen = true);
    case kSeed: {
        long seed = 0;
        // The field is optional, so --seed=0 stays distinct from no seed at all.
        return NumberText::parse(std::string_view(value), seed) && (o.seed = seed, true);
    }
    case kDataDir:
        return !value.empty() && (o.dataDir = value, true);
    case kAssets:
        return !value.empty() && (o.assetsDir = value, true);
    case kRecord:
        return !value.empty() && (o.recordFile = value, true);
    case kAdService:
        return isServiceUrl(value) && (o.adServiceUrl = value, true);
    case kScoreServer:
        return isServiceUrl(value) && (o.scoreServerUrl = value, true);
    default:
        return false;
    }
}

// The C library's words for a long option it could not match: ambiguous when
// the abbreviation fits several names, else unrecognized.
std::string unmatched(const std::string& word)
{
    // For "--scr=x" the '=' is at 5, so three characters are taken: "scr". Without '=', npos less
    // 2 is still larger than the word, and substr takes all the rest.
    const std::string name = word.substr(2, word.find('=') - 2);
    std::string possibilities;
    for (const option& o : kLongOptions) {
        // The null test must come first, since a string_view cannot be made from a null pointer.
        if (o.name != nullptr && std::string_view(o.name).substr(0, name.size()) == name) {
            possibilities += std::string(" '--") + o.name + "'";
        }
    }
    // Each fitting name adds two quote marks, so more than two means at least two names: "--se"
    // fits only seed and adds 2, "--s" fits script, size, seed and score-server and adds 8. An
    // empty name, as in "--=x", would fit every option and is reported as unrecognized instead.
    if (!name.empty() && std::count(possibilities.begin(), possibilities.end(), '\'') > 2) {
        return "option '--" + name + "' is ambiguous; possibilities:" + possibilities;
    }
    return "unrecognized option '" + word.substr(0, word.find('=')) + "'";
}

// The error of getopt_long's answer `code` for the word at argv[index].
std::string refusal(int code, int wrongOption, const std::string& word)
{
    const bool isLong = word.rfind("--", 0) == 0;
    if (code == ':') {
        return isLong ? "option '" + longName(wrongOption) + "' requires an argument"
                      : std::string("option requires an argument -- '") + static_cast<char>(wrongOption) + "'";
    }
    if (!isLong) {
        return std::string("invalid option -- '") + static_cast<char>(wrongOption) + "'";
    }
    // For a long option, getopt_long leaves the code in optopt when a value was given to an option
    // that takes none, as in "--quiet=1", and 0 when no single name matched.
    if (wrongOption != 0) {
        return "option '" + longName(wrongOption) + "' doesn't allow an argument";
    }
    return unmatched(word);
}

// The combinations that make no sense, as an error text.
std::string conflicts(const Options& o)
{
    // Help and version win over the conflicts below: "--window --help" is accepted although it has
    // no script.
    if (o.help || o.version) {
        return "";
    }
    if (o.window && !o.script) {
        return "option '--window' needs '--script'";
    }
    if (o.window && o.headless) {
        return "options '--window' and '--headless' exclude each other";
    }
    if (!o.recordFile.empty() && o.headless && !o.script) {
        return "option '--record' needs the game window or a script (not '--headless' alone)";
    }
    return "";
}

} // namespace

CommandLine::Result CommandLine::parse(const std::vector<std::string>& arguments)
{
    std::vector<std::string> words = arguments;
    // getopt_long starts at index 1 and takes index 0 for the program's name, so one is put in
    // front.
    words.insert(words.begin(), "marblewick");
    std::vector<char*> argv;
    for (std::string& word : words) {
        // These pointers lead into the strings of `words`, so the vector must not grow or change
        // from here until the scan is over.
        argv.push_back(word.data());
    }
    // Closes the array as main's argv is closed; argc does not count it.
    argv.push_back(nullptr);
    const int argc = static_cast<int>(words.size());

    Result result;
    // Keeps the C library from printing its own message, as the error goes back in the result.
    opterr = 0;
    optind = 0; // a fresh scan, as glibc starts one
    int code = 0;
    // The answer is -1 at the end of the words, after "--", or at the first word that is no
    // option.
    while ((code = getopt_long(argc, argv.data(), kShortOptions, kLongOptions, nullptr)) != -1) {
        if (code == '?' || code == ':') {
            const int index = std::min(optind, argc) - 1;
            result.error = refusal(code, optopt, words[static_cast<std::size_t>(std::max(index, 1))]);
            return result;
        }
        // optarg is null for an option without a value, and a std::string cannot be built from
        // null.
        const std::string value = optarg != nullptr ? optarg : "";
        if (!apply(code, value, result.options)) {
            result.error = "invalid argument '" + value + "' for '" + longName(code) + "'";
            // The options read before the bad one stay in the result, so callers must check ok()
            // before using them.
            return result;
        }
    }
    // For "--quiet foo" argc is 3 and the scan stops with optind at 2, so "foo" is named.
    if (optind < argc) {
        result.error = "unexpected argument '" + words[static_cast<std::size_t>(optind)] + "'";
        return result;
    }
    result.error = conflicts(result.options);
    return result;
}

CommandLine::Result CommandLine::parse(int argc, const char* const* argv)
{
    std::vector<std::string> arguments;
    // Skips the program's own name, because the other overload adds one. With no further words the
    // list is empty and the defaults stand.
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
    }
    return parse(arguments);
}

std::string CommandLine::hint()
{
    return "Try 'marblewick --help' for more information.";
}

std::string CommandLine::usage()
{
    // Written by hand, not derived from kLongOptions: a new option or a changed default frame size
    // has to be entered here as well.
    return "Usage: marblewick [OPTION]...\n"
           "Play Marblewick, a bubble shooter, in a window; or run a script of commands.\n"
           "\n"
           "      --headless        no window and no sound device; frames of exactly\n"
           "                          1/60 s, as fast as possible\n"
           "      --script=FILE     run the commands of FILE ('-' for standard input),\n"
           "                          then exit\n"
           "      --window          with --script: play the script in a window\n"
           "      --size=WxH        frame size in pixels (default: fits the screen,\n"
           "                          420x700 where that fits best)\n"
           "      --seed=N          seed the random generator with N instead of the time\n"
           "      --data-dir=DIR    writable folder (settings, tracking log, maps)\n"
           "      --assets=DIR      folder searched before the packaged assets\n"
           "      --record=FILE     write the play (in the window, or a script's touches\n"
           "                          and keys) as a replayable script\n"
           "      --editor          open the map editor instead of the game\n"
           "      --ad-service=URL  scheme, host and port of the ad service\n"
           "                          (default: offline)\n"
           "      --score-server=URL  the daily challenge's score server\n"
           "                          (default: none; runs wait in the store)\n"
           "      --verbose         also log the routine lines of the run\n"
           "      --quiet           log errors only\n"
           "  -h, --help            show this help and exit\n"
           "  -V, --version         show the version and exit\n"
           "\n"
           "Keys: the mouse is a finger; Left and Right aim (and walk a menu's\n"
           "highlight once Up or Down shows it); Space or Enter fires or presses the\n"
           "highlighted item; Escape goes back; P pauses; M switches the sound;\n"
           "F11 fills the screen; Ctrl+Q quits; F1 and F2 are the spare keys.\n"
           "A game controller's stick and D-pad aim, A fires, B goes back, Start pauses.\n"
           "\n"
           "Exit status: 0 when all went well, 1 when the game or a script command\n"
           "failed, 2 for a bad command line, 130 and 143 after SIGINT and SIGTERM.\n";
}

std::string CommandLine::versionText(const std::string& version)
{
    return "marblewick " + version +
           "\n"
           "Copyright (C) 2026 the Marblewick developers.\n"
           "License MIT: <https://opensource.org/licenses/MIT>.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}
