#pragma once

#include <filesystem>
#include <string>

#include <cstdlib>

// A fresh directory under the test temporary directory, removed with its
// contents when the object goes away. path() ends with a separator.
class TempDirectory {
public:
  TempDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mw-services-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) {
      path_ = pattern + "/";
    }
  }
  ~TempDirectory() {
    std::error_code error;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(path_, error);
  }
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + name; }

private:
  std::string path_;
};
