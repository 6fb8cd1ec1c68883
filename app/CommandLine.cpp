#include "app/CommandLine.h"

#include "shell/NumberText.h"

#include <functional>
#include <map>
#include <string_view>

namespace {

bool parseSize(std::string_view text, mw::Size& out) {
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
bool isServiceUrl(std::string_view url) {
    std::string_view rest;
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
    return colon == std::string_view::npos || (NumberText::parse(rest.substr(colon + 1), port) && port > 0 && port < 65536);
}

using Options = CommandLineOptions;
// Reads an option's value into the options; false when the value is bad.
using ValueReader = std::function<bool(Options&, const std::string&)>;

const std::map<std::string, ValueReader, std::less<>>& valueOptions() {
    static const std::map<std::string, ValueReader, std::less<>> readers = {
        {"--script", [](Options& o, const std::string& v) { return !v.empty() && (o.script = v, true); }},
        {"--size", [](Options& o, const std::string& v) { return parseSize(v, o.frameSize); }},
        {"--seed",
         [](Options& o, const std::string& v) {
             long seed = 0;
             return NumberText::parse(std::string_view(v), seed) && (o.seed = seed, true);
         }},
        {"--data-dir", [](Options& o, const std::string& v) { return !v.empty() && (o.dataDir = v, true); }},
        {"--assets", [](Options& o, const std::string& v) { return !v.empty() && (o.assetsDir = v, true); }},
        {"--record", [](Options& o, const std::string& v) { return !v.empty() && (o.recordFile = v, true); }},
        {"--ad-service",
         [](Options& o, const std::string& v) { return isServiceUrl(v) && (o.adServiceUrl = v, true); }},
    };
    return readers;
}

const std::map<std::string, bool Options::*, std::less<>>& flagOptions() {
    static const std::map<std::string, bool Options::*, std::less<>> flags = {
        {"--headless", &Options::headless}, {"--window", &Options::window}, {"--editor", &Options::editor},
        {"--help", &Options::help},         {"-h", &Options::help},         {"--version", &Options::version},
        {"--verbose", &Options::verbose},
    };
    return flags;
}

// The combinations that make no sense, as an error text.
std::string conflicts(const Options& o) {
    if (o.help || o.version) {
        return "";
    }
    if (o.window && !o.script) {
        return "option --window needs --script";
    }
    if (o.window && o.headless) {
        return "options --window and --headless exclude each other";
    }
    if (!o.recordFile.empty() && o.runsHeadless()) {
        return "option --record needs the game window (not --headless or --script)";
    }
    if (!o.recordFile.empty() && o.script) {
        return "option --record records play in the window, not a script";
    }
    return "";
}

} // namespace

CommandLine::Result CommandLine::parse(const std::vector<std::string>& arguments) {
    Result result;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const std::size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        if (const auto flag = flagOptions().find(name); flag != flagOptions().end()) {
            if (equals != std::string::npos) {
                result.error = "option " + name + " takes no value";
                return result;
            }
            result.options.*(flag->second) = true;
            continue;
        }
        const auto reader = valueOptions().find(name);
        if (reader == valueOptions().end()) {
            result.error = "unknown option '" + argument + "' (try --help)";
            return result;
        }
        std::string value;
        if (equals != std::string::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            value = arguments[++i];
        } else {
            result.error = "option " + name + " needs a value";
            return result;
        }
        if (!reader->second(result.options, value)) {
            result.error = "bad value '" + value + "' for option " + name;
            return result;
        }
    }
    result.error = conflicts(result.options);
    return result;
}

CommandLine::Result CommandLine::parse(int argc, const char* const* argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
    }
    return parse(arguments);
}

std::string CommandLine::usage() {
    return "usage: marblewick [options]\n"
           "  (no options)        open the game window and play\n"
           "  --headless          no window and no audio device; frames of exactly 1/60 s, as fast as possible\n"
           "  --script FILE       run the commands of FILE ('-' for standard input), then exit\n"
           "  --window            with --script: play the script in a window at real speed\n"
           "  --size WxH          frame size in pixels (default 420x700)\n"
           "  --seed N            seed the random generator with N instead of the time\n"
           "  --data-dir DIR      writable directory (settings, image cache, tracking log)\n"
           "  --assets DIR        folder searched before the packaged assets\n"
           "  --record FILE       while playing in the window, write the input as a replayable script\n"
           "  --editor            open the map editor instead of the loading scene\n"
           "  --ad-service URL    scheme, host and port of the ad web service (default: offline)\n"
           "  --verbose           say how the window draws (which renderer, and why)\n"
           "  --help, --version   this text; the version\n"
           "keys: mouse = touch, Escape = back, F1 = special (44), F2 = bird (45),\n"
           "      left/right arrows = aim, Space or Enter = fire, F11 = fullscreen\n"
           "game controller: left stick or D-pad left/right = aim, A = fire, B = back,\n"
           "      Start = pause; D-pad up/down = highlight a menu item, A = press it\n";
}
