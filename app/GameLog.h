#pragma once

// Writes one line to the game's log (standard error): a printf-style text,
// without level or category.
void gameLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
