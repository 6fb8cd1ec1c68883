#pragma once

// The platform services' line to the engine's log: one printf-style text to
// standard error, ended with a newline, with no level or category.
namespace mw::services_detail {

void logLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace mw::services_detail
