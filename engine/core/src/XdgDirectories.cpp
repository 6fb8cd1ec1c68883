/*
 * Works out the game's data and cache folders from the environment, as text ending in a slash; it
 * creates no folder.
 */
#include "mw/XdgDirectories.h"

#include <cstdlib>

namespace mw {

namespace {

constexpr const char* kGame = "marblewick/";

std::string withSeparator(std::string path)
{
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

// $variable/marblewick/, else $HOME/homeRelative/marblewick/, else fallback.
std::string gameFolder(const char* variable, const char* homeRelative, const char* fallback)
{
    // Only an absolute path is accepted, as the XDG rules ask; an empty value fails the same test
    // and leads on to HOME.
    if (const char* base = std::getenv(variable); base && *base == '/') return withSeparator(base) + kGame;
    if (const char* home = std::getenv("HOME"); home && *home) {
        // With HOME set to /home/me, the cache folder becomes /home/me/.cache/marblewick/.
        return withSeparator(home) + homeRelative + kGame;
    }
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
