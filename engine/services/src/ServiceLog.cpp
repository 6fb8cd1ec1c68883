/*
 * Hands the variable arguments to vfprintf as a va_list, then writes the newline separately.
 */
#include "ServiceLog.h"

#include <cstdarg>
#include <cstdio>

namespace mw::services_detail {

void logLine(const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  std::vfprintf(stderr, format, arguments);
  va_end(arguments);
  std::fputc('\n', stderr);
}

}  // namespace mw::services_detail
