/*
 * Builds each event as one complete line and writes it to standard error under a lock.
 */
#include "server/ServerLog.h"

#include <unistd.h>

#include <cstdio>
#include <mutex>

namespace {

// Read and written outside the lock, so setRole() belongs before other threads start logging.
std::string& role()
{
    static std::string name = "server";
    return name;
}

// Line breaks become spaces, which keeps an event on one line; an empty value shows as "".
std::string quoted(const std::string& value)
{
    if (!value.empty() && value.find_first_of(" \"\n") == std::string::npos) {
        return value;
    }
    std::string text = "\"";
    for (const char c : value) {
        if (c == '"' || c == '\\') {
            text += '\\';
        }
        text += c == '\n' ? ' ' : c;
    }
    return text + '"';
}

} // namespace

void ServerLog::setRole(const std::string& name)
{
    role() = name;
}

void ServerLog::event(const std::string& name, const Fields& fields)
{
    std::string line = "mw_scores " + role() + "[" + std::to_string(getpid()) + "]: " + name;
    for (const auto& [key, value] : fields) {
        line += ' ' + key + '=' + quoted(value);
    }
    line += '\n';
    static std::mutex lock;
    const std::lock_guard<std::mutex> hold(lock);
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
}
