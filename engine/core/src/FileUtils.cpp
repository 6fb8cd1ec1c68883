/*
 * Finds and reads files and remembers the writable folder. Relative names are tried against the
 * search paths in order, and the first regular file wins. Reading builds up in steps, from limited
 * bytes to text to a plist dictionary, all through the same lookup. Failures come back as empty or
 * false results, so callers have to test for those.
 */
#include "mw/FileUtils.h"
#include "mw/XdgDirectories.h"

#include "mw/Log.h"
#include "mw/PlistReader.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace mw {

namespace fs = std::filesystem;

namespace {

std::string withTrailingSeparator(std::string path)
{
    // Folder and file name are joined by plain concatenation, so the folder needs its slash. An
    // empty path stays empty, since a slash would turn it into the root folder.
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

bool isRegularFile(const std::string& path)
{
    // With an error code the query returns false for a path it cannot examine instead of throwing.
    std::error_code error;
    return !path.empty() && fs::is_regular_file(path, error);
}

} // namespace

FileUtils* FileUtils::getInstance()
{
    static FileUtils instance;
    return &instance;
}

FileUtils::FileUtils() : _writablePath(XdgDirectories::dataFolder()) {}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths)
{
    _searchPaths.clear();
    for (const std::string& path : paths) _searchPaths.push_back(withTrailingSeparator(path));
}

void FileUtils::addSearchPath(const std::string& path, bool front)
{
    std::string normalized = withTrailingSeparator(path);
    if (front)
        _searchPaths.insert(_searchPaths.begin(), normalized);
    else
        _searchPaths.push_back(normalized);
}

bool FileUtils::isAbsolutePath(const std::string& path)
{
    return !path.empty() && path.front() == '/';
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const
{
    if (filename.empty()) return {};
    if (isAbsolutePath(filename)) return isRegularFile(filename) ? filename : std::string();
    // Without search paths a relative name is looked up in the working directory. Once there are
    // some, that happens only if an empty path is among them.
    if (_searchPaths.empty()) return isRegularFile(filename) ? filename : std::string();
    for (const std::string& directory : _searchPaths) {
        std::string candidate = directory + filename;
        if (isRegularFile(candidate)) return candidate;
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& filename) const
{
    return !fullPathForFilename(filename).empty();
}

bool FileUtils::isDirectoryExist(const std::string& path) const
{
    std::error_code error;
    return !path.empty() && fs::is_directory(path, error);
}

// An empty result can mean a missing, unreadable or too long file, which is logged, or a file that
// is really empty, which is not.
std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& filename, std::size_t maxBytes) const
{
    std::string path = fullPathForFilename(filename);
    if (path.empty()) {
        log("file not found: %s", filename.c_str());
        return {};
    }
    std::ifstream stream(path, std::ios::binary);
    std::vector<unsigned char> data;
    // A block at a time, and at most one byte past the limit: a device or a
    // pipe has no size to ask for beforehand.
    constexpr std::size_t block = std::size_t{1} << 16;
    while (stream && data.size() <= maxBytes) {
        const std::size_t had = data.size();
        // Asking for one byte past the limit is what reveals a longer file: with a limit of 10, up
        // to 11 bytes are requested, and getting all 11 means it is too long.
        data.resize(had + std::min(block, maxBytes + 1 - had));
        stream.read(reinterpret_cast<char*>(data.data() + had), static_cast<std::streamsize>(data.size() - had));
        // A read may deliver less than was asked for, so the zero bytes added by the first resize
        // are cut back to the count received.
        data.resize(had + static_cast<std::size_t>(stream.gcount()));
    }
    // Running into the end of the file sets the fail state together with eof and is normal.
    // Failure without eof, as when the file could not be opened, is an error.
    if (stream.bad() || (!stream && !stream.eof())) {
        log("file unreadable: %s", path.c_str());
        return {};
    }
    if (data.size() > maxBytes) {
        log("file %s is longer than %zu bytes; not read", path.c_str(), maxBytes);
        return {};
    }
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& filename, std::size_t maxBytes) const
{
    std::vector<unsigned char> data = getDataFromFile(filename, maxBytes);
    return std::string(data.begin(), data.end());
}

ValueMap FileUtils::getValueMapFromFile(const std::string& filename) const
{
    std::string text = getStringFromFile(filename, kLargestPlist);
    // A failed read has been logged already, so no second message about the format follows.
    if (text.empty()) return {};
    std::optional<ValueMap> map = PlistReader::parseDictionary(text);
    if (!map) {
        log("not a plist dictionary: %s", filename.c_str());
        return {};
    }
    return *map;
}

std::string FileUtils::getWritablePath() const
{
    return _writablePath;
}

void FileUtils::setWritablePath(const std::string& path)
{
    _writablePath = withTrailingSeparator(path);
}

bool FileUtils::createDirectory(const std::string& path) const
{
    if (path.empty()) return false;
    std::error_code error;
    fs::create_directories(path, error);
    // Judged by the outcome, so a folder that was already there counts as success.
    if (isDirectoryExist(path)) return true;
    log("cannot create directory %s: %s", path.c_str(), error.message().c_str());
    return false;
}

} // namespace mw
