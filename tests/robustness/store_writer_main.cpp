// One game's settings store in a process of its own, driven line by line
// from standard input so that tests can interleave several processes on one
// data folder exactly. It opens the store in the folder given (with the
// game's merge rules) and answers "ready", then for each line:
//   set KEY NUMBER   writes an integer (or a boolean, for a key the game keeps as one)
//   get KEY          answers the value held, or "none"
//   flush            answers "flushed" or "not flushed"
// It leaves without flushing at the end of its input.
#include "shell/Services.h"
#include "shell/SettingsKeys.h"

#include <iostream>
#include <memory>
#include <sstream>
#include <string>

namespace {

bool isBooleanKey(const std::string& key)
{
    const SettingsKeys::KeyFormat* format = SettingsKeys::formatOf(key);
    return format != nullptr && format->type == SettingsKeys::ValueType::Boolean;
}

std::string answer(mw::SettingsStore& store, const std::string& line)
{
    std::istringstream words(line);
    std::string command;
    std::string key;
    int number = 0;
    words >> command >> key;
    if (command == "set" && (words >> number)) {
        if (isBooleanKey(key)) {
            store.setBoolForKey(key, number != 0);
        } else {
            store.setIntegerForKey(key, number);
        }
        return "set";
    }
    if (command == "get") {
        constexpr int kAbsent = -12345;
        const int value = store.getIntegerForKey(key, kAbsent);
        return value == kAbsent ? "none" : std::to_string(value);
    }
    if (command == "flush") {
        return store.flush() ? "flushed" : "not flushed";
    }
    return "unknown command: " + line;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "Usage: mw_store_writer DATA_FOLDER\n";
        return 2;
    }
    Services::setSettings(std::make_unique<mw::SettingsStore>(argv[1]));
    mw::SettingsStore& store = Services::settings();
    std::cout << "ready" << std::endl;
    for (std::string line; std::getline(std::cin, line);) {
        std::cout << answer(store, line) << std::endl;
    }
    Services::reset();
    return 0;
}
