#pragma once

// The localized strings tables "texts/strings-en.plist" and
// "texts/strings-vi.plist": one plist dictionary each, with the same keys, from
// a key (such as "EndlessMode") to the text in that language. The game loads
// the table of its language with the HUD and keeps it while a game runs.

#include <filesystem>

namespace assetgen {

class StringsTables {
public:
    bool write(const std::filesystem::path& assetRoot) const;
};

} // namespace assetgen
