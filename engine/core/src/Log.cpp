/*
 * Formats printf-style messages and passes those the current level admits to a sink, or to stderr
 * when none is set. The three logging functions differ only in their level and share write. Level
 * and sink are function-local statics, so they are ready even for a message logged during static
 * initialisation.
 */
#include "mw/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

namespace mw {

namespace {

std::function<void(std::string_view)>& logSink()
{
    static std::function<void(std::string_view)> sink;
    return sink;
}

LogLevel& currentLevel()
{
    static LogLevel level = LogLevel::Warnings;
    return level;
}

void write(LogLevel level, const char* format, va_list args)
{
    // Checked before any formatting, so a dropped message costs little.
    if (level > currentLevel()) return;
    va_list copy;
    // Measuring uses up an argument list, so it gets a copy and args stays fresh for the real
    // formatting.
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    if (length > 0) std::vsnprintf(line.data(), line.size() + 1, format, args);

    // Lines may come from worker threads (pictures decoded ahead): one at a time.
    static std::mutex oneAtATime;
    const std::lock_guard<std::mutex> lock(oneAtATime);
    // The sink runs with the lock held, so it must not log anything itself.
    if (logSink()) {
        logSink()(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

} // namespace

void logError(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    write(LogLevel::Errors, format, args);
    va_end(args);
}

void log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    write(LogLevel::Warnings, format, args);
    va_end(args);
}

void logInfo(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    write(LogLevel::Everything, format, args);
    va_end(args);
}

void setLogLevel(LogLevel level)
{
    currentLevel() = level;
}

LogLevel logLevel()
{
    return currentLevel();
}

void setLogSink(std::function<void(std::string_view line)> sink)
{
    logSink() = std::move(sink);
}

} // namespace mw
