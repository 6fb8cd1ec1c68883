// What the desktop's environment decides: the locale of the messages
// (LC_ALL, then LC_MESSAGES, then LANG, the first set one winning even when it
// is C) and the XDG folders for player data and cached files.

#include "mw/DesktopLocale.h"
#include "mw/XdgDirectories.h"
#include "mw/testing/EnvironmentGuard.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

using mw::testing::EnvironmentGuard;

// Each row sets the three variables afresh and asks for both results, so name() and languageCode()
// have to follow the environment as it is at the call, not a value kept from an earlier row.
TEST(DesktopLocaleTest, TheFirstSetVariableDecidesAsTheCLibraryReadsThem)
{
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        std::string name;
        std::string language;
    };
    // The two results can part ways. "VI_vn" keeps its spelling in the name while the code is
    // lower-cased to "vi", and "fil_PH" stays the name although the code falls back to "en". Text
    // with no usable language, such as "1234" or "x", gives "en" for both.
    const std::vector<Case> cases = {
        {"vi_VN.UTF-8", "de_DE", "en_US.UTF-8", "vi_VN", "vi"},
        {nullptr, "de_DE@euro", "vi_VN", "de_DE", "de"},
        {nullptr, nullptr, "fr_FR.UTF-8", "fr_FR", "fr"},
        {"", "", "pt_BR", "pt_BR", "pt"},    // empty is unset
        {"C", nullptr, "vi_VN", "en", "en"}, // C in LC_ALL still wins
        {"C.UTF-8", "vi_VN", nullptr, "en", "en"},
        {nullptr, "POSIX", "vi_VN", "en", "en"},
        {nullptr, "vi_VN", "C", "vi_VN", "vi"},
        {"VI_vn", nullptr, nullptr, "VI_vn", "vi"},
        {nullptr, nullptr, "fil_PH", "fil_PH", "en"}, // no two-letter code
        {nullptr, nullptr, "1234", "en", "en"},
        {nullptr, nullptr, "x", "en", "en"},
        {nullptr, nullptr, nullptr, "en", "en"},
    };
    // Named so that it lives to the end of the test; an unnamed temporary would be gone before the
    // loop starts.
    const EnvironmentGuard guard({"LC_ALL", "LC_MESSAGES", "LANG"});
    for (const Case& c : cases) {
        EnvironmentGuard::set("LC_ALL", c.lcAll);
        EnvironmentGuard::set("LC_MESSAGES", c.lcMessages);
        EnvironmentGuard::set("LANG", c.lang);
        // A std::string can't be built from a null pointer, so a missing variable is shown as "-".
        const std::string seen = std::string(c.lcAll ? c.lcAll : "-") + " " + (c.lcMessages ? c.lcMessages : "-") +
                                 " " + (c.lang ? c.lang : "-");
        EXPECT_EQ(mw::DesktopLocale::name(), c.name) << seen;
        EXPECT_EQ(mw::DesktopLocale::languageCode(), c.language) << seen;
    }
}

TEST(XdgDirectoriesTest, AbsoluteBaseFoldersElseTheHomeDefaults)
{
    struct Case {
        const char* dataHome;
        const char* cacheHome;
        const char* home;
        std::string data;
        std::string cache;
    };
    // With no HOME the user's home folder comes from the password database.
    const std::string userHome = std::string(getpwuid(getuid())->pw_dir) + "/";
    const std::vector<Case> cases = {
        {"/d", "/c/", "/h", "/d/marblewick/", "/c/marblewick/"},
        {nullptr, nullptr, "/h", "/h/.local/share/marblewick/", "/h/.cache/marblewick/"},
        {"", "", "/h/", "/h/.local/share/marblewick/", "/h/.cache/marblewick/"},
        // A relative base folder is not a base folder.
        {"rel/data", "rel/cache", "/h", "/h/.local/share/marblewick/", "/h/.cache/marblewick/"},
        {nullptr, nullptr, nullptr, userHome + ".local/share/marblewick/", userHome + ".cache/marblewick/"},
        {"/d", nullptr, "", "/d/marblewick/", userHome + ".cache/marblewick/"},
    };
    const EnvironmentGuard guard({"XDG_DATA_HOME", "XDG_CACHE_HOME", "HOME"});
    for (const Case& c : cases) {
        EnvironmentGuard::set("XDG_DATA_HOME", c.dataHome);
        EnvironmentGuard::set("XDG_CACHE_HOME", c.cacheHome);
        EnvironmentGuard::set("HOME", c.home);
        EXPECT_EQ(mw::XdgDirectories::dataFolder(), c.data) << (c.dataHome ? c.dataHome : "-");
        EXPECT_EQ(mw::XdgDirectories::cacheFolder(), c.cache) << (c.cacheHome ? c.cacheHome : "-");
    }
}

} // namespace
