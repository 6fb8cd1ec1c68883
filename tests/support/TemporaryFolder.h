#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

// A fresh directory under the temporary directory, removed with everything in
// it when the object goes away. path() has no trailing separator.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& prefix = "mw-test") {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~TemporaryFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};
