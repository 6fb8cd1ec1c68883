/*
 * Works out the folders for assets, saved data, cache and window icon, starting from the running
 * executable or from a folder the caller chose. Lookups use error codes rather than exceptions, so
 * a failure becomes an empty string, a fallback path or false.
 */
#include "app/AppPaths.h"

#include "mw/Log.h"
#include "mw/XdgDirectories.h"

#include <filesystem>
#include <system_error>

namespace {

// Leaves "" alone, because a separator added to it would turn an unknown folder into the root "/".
std::string withSeparator(std::string path)
{
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    return path;
}

} // namespace

std::string AppPaths::executableDirectory()
{
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return "";
    }
    return withSeparator(executable.parent_path().string());
}

std::vector<std::string> AppPaths::assetSearchPaths(const std::string& overrideDir)
{
    std::vector<std::string> paths;
    if (!overrideDir.empty()) {
        paths.push_back(withSeparator(overrideDir));
    }
    const std::string executableDir = executableDirectory();
    if (executableDir.empty()) {
        return paths;
    }
    // The build tree's folder, else the installed one; the build tree's when
    // neither is there, so that the missing files are named where expected.
    std::string packaged = executableDir + "../assets";
    std::error_code error;
    // The installed folder is tried only after the build tree's has failed, so a build tree wins
    // when both exist.
    if (!std::filesystem::is_directory(packaged, error) &&
        std::filesystem::is_directory(executableDir + "../share/marblewick", error)) {
        packaged = executableDir + "../share/marblewick";
    }
    // Resolves the ".." even if the end of the path does not exist: "/opt/bin/../assets" becomes
    // "/opt/assets".
    const auto canonical = std::filesystem::weakly_canonical(packaged, error);
    paths.push_back(withSeparator(error ? packaged : canonical.string()));
    return paths;
}

std::string AppPaths::writableDirectory(const std::string& chosenDir)
{
    if (!chosenDir.empty()) {
        std::error_code error;
        // Made absolute so that a later change of the working directory does not move the folder.
        const auto absolute = std::filesystem::absolute(chosenDir, error);
        return withSeparator(error ? chosenDir : absolute.string());
    }
    return mw::XdgDirectories::dataFolder();
}

std::string AppPaths::windowIcon()
{
    const std::string executableDir = executableDirectory();
    if (executableDir.empty()) {
        return "";
    }
    for (const char* theme : {"../icons/", "../share/icons/"}) {
        const std::string icon = executableDir + theme + "hicolor/64x64/apps/marblewick.png";
        std::error_code error;
        if (std::filesystem::is_regular_file(icon, error)) {
            return icon;
        }
    }
    return "";
}

std::string AppPaths::cacheDirectory(const std::string& chosenDir)
{
    return chosenDir.empty() ? mw::XdgDirectories::cacheFolder() : writableDirectory(chosenDir);
}

bool AppPaths::ensureDirectory(const std::string& path)
{
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // The check decides, not the creation's result, so a directory that was already there counts
    // as success.
    if (std::filesystem::is_directory(path, error)) {
        return true;
    }
    mw::log("the writable directory %s cannot be made: %s", path.c_str(), error.message().c_str());
    return false;
}
