/*
 * Fills the settings from a file and the environment, driven by one table that ties each key to a
 * member of ServerConfig. load() reads the file first and the environment second, so the
 * environment wins. Both go through set(), which finds the key in the table, converts the value
 * and checks its lower bound. Errors travel back as text in problem, and each caller puts the
 * place of the mistake in front.
 */
#include "server/ServerConfig.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <vector>

namespace {

// One setting: its key and where its value goes.
struct Field {
    // Each row of the table sets either text or number and leaves the other null; set() and
    // entries() take a null text to mean a number.
    const char* key;
    std::string ServerConfig::*text = nullptr;
    int ServerConfig::*number = nullptr;
    // Smallest value accepted; used for numbers only.
    int lowest = 0;
};

const std::vector<Field>& fields()
{
    // A setting needs a row here to be read from the file or environment and to be listed by
    // entries(). Number rows give nullptr for text so that the member lands in the right field.
    static const std::vector<Field> table = {
        {"database", &ServerConfig::database},
        {"listen_address", &ServerConfig::listenAddress},
        {"port", nullptr, &ServerConfig::port, 0},
        {"api_threads", nullptr, &ServerConfig::apiThreads, 1},
        {"cors_origin", &ServerConfig::corsOrigin},
        {"player_runs_per_hour", nullptr, &ServerConfig::playerRunsPerHour, 0},
        {"address_runs_per_hour", nullptr, &ServerConfig::addressRunsPerHour, 0},
        {"max_recording_bytes", nullptr, &ServerConfig::maxRecordingBytes, 1},
        {"max_recording_frames", nullptr, &ServerConfig::maxRecordingFrames, 1},
        {"leaderboard_limit", nullptr, &ServerConfig::leaderboardLimit, 1},
        {"game", &ServerConfig::game},
        {"verifier_workers", nullptr, &ServerConfig::verifierWorkers, 1},
        {"replay_seconds", nullptr, &ServerConfig::replaySeconds, 1},
        {"replay_memory_megabytes", nullptr, &ServerConfig::replayMemoryMegabytes, 0},
        {"lease_seconds", nullptr, &ServerConfig::leaseSeconds, 1},
        {"poll_milliseconds", nullptr, &ServerConfig::pollMilliseconds, 1},
    };
    return table;
}

// Dropping '\r' lets files with Windows line ends load. For "  port " the first kept index is 2
// and the last 5, so 4 characters are taken.
std::string trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return "";
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Turns "port" into "MW_SCORES_PORT"; characters other than a to z stay as they are.
std::string environmentName(const std::string& key)
{
    std::string name = "MW_SCORES_";
    for (const char c : key) {
        name += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    return name;
}

// Stops at the first bad line; settings from the lines before it have already been applied to
// config.
bool loadFile(ServerConfig& config, const std::string& path, std::string& problem)
{
    std::ifstream file(path);
    if (!file) {
        problem = "the configuration file " + path + " cannot be read";
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        // The comment is cut off before trimming, so a line with only a comment counts as empty. A
        // '#' inside a value ends it as well.
        const std::string text = trimmed(line.substr(0, line.find('#')));
        if (text.empty()) {
            continue;
        }
        const std::size_t equals = text.find('=');
        if (equals == std::string::npos) {
            problem = path + ":" + std::to_string(number) + ": not a 'key = value' line";
            return false;
        }
        if (!config.set(trimmed(text.substr(0, equals)), trimmed(text.substr(equals + 1)), problem)) {
            problem = path + ":" + std::to_string(number) + ": " + problem;
            return false;
        }
    }
    return true;
}

} // namespace

bool ServerConfig::set(const std::string& key, const std::string& value, std::string& problem)
{
    for (const Field& field : fields()) {
        if (key != field.key) {
            continue;
        }
        if (field.text != nullptr) {
            this->*field.text = value;
            return true;
        }
        int number = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
        // The whole text must be the number: "80a" stops early, an empty value has no digits and
        // one too big for int is out of range, and all three are refused. The member keeps its old
        // value then.
        if (error != std::errc() || end != value.data() + value.size() || number < field.lowest) {
            problem = "'" + key + "' needs a whole number of at least " + std::to_string(field.lowest) + ", not '" +
                      value + "'";
            return false;
        }
        this->*field.number = number;
        return true;
    }
    problem = "unknown setting '" + key + "'";
    return false;
}

bool ServerConfig::load(const std::string& path, std::string& problem)
{
    if (!path.empty() && !loadFile(*this, path, problem)) {
        return false;
    }
    for (const Field& field : fields()) {
        const std::string name = environmentName(field.key);
        const char* value = std::getenv(name.c_str());
        // An unset variable leaves the setting alone, but one set to nothing counts: it empties a
        // text and is an error for a number.
        if (value != nullptr && !set(field.key, value, problem)) {
            problem = name + ": " + problem;
            return false;
        }
    }
    return true;
}

// Reads through the same table as set(), so the keys are the ones the file accepts; the map puts
// them in alphabetical order.
std::map<std::string, std::string> ServerConfig::entries() const
{
    std::map<std::string, std::string> all;
    for (const Field& field : fields()) {
        all[field.key] = field.text != nullptr ? this->*field.text : std::to_string(this->*field.number);
    }
    return all;
}
