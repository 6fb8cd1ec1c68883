#pragma once

#include <string>

namespace mw {

// The game's folders under the XDG base directories: player data in
// $XDG_DATA_HOME/marblewick/ (default ~/.local/share/marblewick/), files that
// can be fetched again in $XDG_CACHE_HOME/marblewick/ (default
// ~/.cache/marblewick/). A variable that is unset, empty or not an absolute
// path is ignored, as the XDG rules say; with no HOME either, the folders are
// ./marblewick-data/ and ./marblewick-cache/. Every path ends in '/'.
class XdgDirectories {
public:
    static std::string dataFolder();
    static std::string cacheFolder();
};

} // namespace mw
