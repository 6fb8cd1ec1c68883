/*
 * Works out where player data and cached files go, afresh on each call, from the environment
 * variables and the password database. The folders are neither created nor checked here, and every
 * result ends in a slash so that a file name can follow directly.
 */
#include "mw/XdgDirectories.h"

#include "mw/Log.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace mw {

namespace {

constexpr const char* kGame = "marblewick/";

std::string withSeparator(std::string path)
{
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

// $HOME, else the home folder the password database gives the user ("" when neither names one).
std::string homeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    const passwd* user = getpwuid(getuid());
    // The C library owns the record, so the path is copied out into the returned string.
    return user != nullptr && user->pw_dir != nullptr && *user->pw_dir == '/' ? user->pw_dir : "";
}

// $variable/marblewick/, else home/homeRelative/marblewick/, else fallback.
std::string gameFolder(const char* variable, const char* homeRelative, const char* fallback)
{
    // A relative value counts as unset; "/d" and "/d/" both give "/d/marblewick/".
    if (const char* base = std::getenv(variable); base && *base == '/') return withSeparator(base) + kGame;
    if (const std::string home = homeFolder(); !home.empty()) {
        return withSeparator(home) + homeRelative + kGame;
    }
    log("no home folder (HOME is unset and the user has none): files go to %s", fallback);
    return fallback;
}

} // namespace

std::string XdgDirectories::dataFolder()
{
    return gameFolder("XDG_DATA_HOME", ".local/share/", "./marblewick-data/");
}

std::string XdgDirectories::cacheFolder()
{
    return gameFolder("XDG_CACHE_HOME", ".cache/", "./marblewick-cache/");
}

} // namespace mw
