#pragma once

#include <string>
#include <vector>

// Where the executable finds its files: the packaged assets at
// <executable's folder>/../assets in a build tree, or ../share/marblewick in
// an installed prefix, after an optional override folder; and the
// writable directory: the one given, else $XDG_DATA_HOME/marblewick, else
// ~/.local/share/marblewick, always ending in '/'.
class AppPaths {
public:
    // The folder holding the running executable, ending in '/' ("" when unknown).
    static std::string executableDirectory();
    static std::vector<std::string> assetSearchPaths(const std::string& overrideDir);
    static std::string writableDirectory(const std::string& chosenDir);
    // Where fetched pictures are kept: the chosen writable directory when one
    // is given (a run kept to one folder), else $XDG_CACHE_HOME/marblewick/
    // (~/.cache/marblewick/); ends in '/'.
    static std::string cacheDirectory(const std::string& chosenDir);
    // The 64 px launcher icon, for the window: the build tree's icon theme
    // (../icons/hicolor/64x64/apps/marblewick.png) or the installed one
    // (../share/icons/...); "" when neither is there.
    static std::string windowIcon();
    // Creates the directory and its parents; false (and a log line) when it cannot be made.
    static bool ensureDirectory(const std::string& path);
};
