/*
 * Passes the variadic arguments to vfprintf, then adds the newline itself.
 */
#include "app/GameLog.h"

#include <cstdarg>
#include <cstdio>

void gameLog(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
}
