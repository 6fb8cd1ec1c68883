#pragma once

#include <functional>
#include <string_view>

namespace mw {

// Writes one printf-style line to the engine's log (standard error), with no level
// or category; a newline is added. Safe to call from any thread.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Sends log lines (without the newline) to sink instead of standard error; an
// empty function restores standard error. For tests and automation.
void setLogSink(std::function<void(std::string_view line)> sink);

} // namespace mw
