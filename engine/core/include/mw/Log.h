#pragma once

#include <functional>
#include <string_view>

namespace mw {

// How much of the log is written: errors alone (--quiet), errors and warnings
// (the default), or also the routine lines of a run (--verbose).
enum class LogLevel { Errors, Warnings, Everything };

// Writes one printf-style line to the engine's log (standard error); a newline is
// added. log() is a warning: something went wrong and the run goes on with a
// fallback. logError() is a failure that stops what was asked; logInfo() is a
// routine line (what was loaded, shown or answered), kept for --verbose.
// Safe to call from any thread.
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logInfo(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Lines above the level are dropped before they reach the sink; Warnings when
// never set.
void setLogLevel(LogLevel level);
LogLevel logLevel();

// Sends log lines (without the newline) to sink instead of standard error; an
// empty function restores standard error. For tests and automation.
void setLogSink(std::function<void(std::string_view line)> sink);

} // namespace mw
