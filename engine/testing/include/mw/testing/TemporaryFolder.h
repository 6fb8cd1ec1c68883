#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace mw::testing {

// A fresh folder under the temporary directory, removed with everything in it
// (even what a test made unwritable) when the object goes away.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& prefix = "mw-test")
    {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) != nullptr) {
            _path = pattern;
        }
    }
    ~TemporaryFolder()
    {
        std::error_code error;
        std::filesystem::permissions(_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     error);
        std::filesystem::remove_all(_path, error);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    // The folder, without a trailing separator ("" when it could not be made).
    const std::string& path() const { return _path; }
    // The folder with a trailing separator, as writable paths are given.
    std::string pathWithSeparator() const { return _path + "/"; }
    // A file's path inside the folder.
    std::string file(const std::string& name) const { return _path + "/" + name; }

private:
    std::string _path;
};

} // namespace mw::testing
