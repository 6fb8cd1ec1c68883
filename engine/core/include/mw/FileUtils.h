#pragma once

#include "mw/Value.h"

#include <cstddef>
#include <string>
#include <vector>

namespace mw {

// Finds and reads the application's files. A relative file name is looked up in
// each search path in order (typically an override folder, then the packaged
// assets); an absolute path is used as it stands. With no search path, names are
// relative to the working directory. Failures (missing or unreadable files) give
// empty results and one log line; nothing throws.
class FileUtils {
public:
    static FileUtils* getInstance();

    // Each path is kept with a trailing '/'.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }

    // The full path of the first match, or "" when the file is found nowhere.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    bool isDirectoryExist(const std::string& path) const;
    static bool isAbsolutePath(const std::string& path);

    // The most a whole-file read takes unless told otherwise (pictures and the
    // like), and the most a plist (a sprite sheet, a strings table) may have.
    static constexpr std::size_t kLargestFile = std::size_t{64} << 20;
    static constexpr std::size_t kLargestPlist = std::size_t{1} << 20;

    // The whole file, or empty (and a log line) when it is missing, unreadable
    // or longer than maxBytes; a longer file is never read past the limit.
    std::vector<unsigned char> getDataFromFile(const std::string& filename, std::size_t maxBytes = kLargestFile) const;
    std::string getStringFromFile(const std::string& filename, std::size_t maxBytes = kLargestFile) const;
    // The top-level dictionary of a plist file; empty when missing, malformed
    // or longer than kLargestPlist.
    ValueMap getValueMapFromFile(const std::string& filename) const;

    // The directory for files the application writes, always with a trailing '/'.
    // Defaults to $XDG_DATA_HOME/marblewick/ (or ~/.local/share/marblewick/); it is
    // not created here.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);
    // Creates the directory and its missing parents; true when it exists afterwards.
    bool createDirectory(const std::string& path) const;

private:
    FileUtils();

    std::vector<std::string> _searchPaths;
    std::string _writablePath;
};

} // namespace mw
