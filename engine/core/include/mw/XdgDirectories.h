#pragma once

#include <string>

namespace mw {

// The game's folders under the XDG base directories: player data in
// $XDG_DATA_HOME/marblewick/ (default ~/.local/share/marblewick/), files that
// can be fetched again in $XDG_CACHE_HOME/marblewick/ (default
// ~/.cache/marblewick/). A variable that is unset, empty or not an absolute
// path is ignored, as the XDG rules say. Without HOME the home folder is the
// one the password database gives the user; only when there is none either
// are the folders ./marblewick-data/ and ./marblewick-cache/ (with a log
// line). Every path ends in '/'.
class XdgDirectories {
public:
    static std::string dataFolder();
    static std::string cacheFolder();
};

} // namespace mw
