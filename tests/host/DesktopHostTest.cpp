/*
 * Checks what the desktop host does for the game: open web pages with an outside program, write
 * tracked screen names to a log, build request parameters and answer ad calls. The fixture
 * replaces the opener with a script that records its arguments, so a test sees exactly what would
 * have been opened, or that nothing was. Openers run as child processes, so their record may be
 * read only after waitForOpeners(). Most tests change settings before they construct the host from
 * them.
 */
#include "shell/AdvertisementWrapper.h"
#include "host/DesktopHost.h"

#include "mw/testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <unistd.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// A file that is missing or cannot be opened gives an empty string, not an error, so "never
// written" and "empty" look the same to the caller.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A desktop host in a fresh writable directory, whose opener is a script that
// writes the number of its arguments and each argument, one a line, to "opened".
class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = folder.path();
        const fs::path opener = dir / "opener.sh";
        // The script appends, so several openers in one test leave their records one after
        // another. It finds its folder from its own path, which makes the result independent of
        // the working directory.
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" >> \"$(dirname \"$0\")/opened\"\n";
        // A file written through a stream is not executable, and the host could not start it
        // without this.
        fs::permissions(opener, fs::perms::owner_all);
        settings.writablePath = dir.string() + "/";
        settings.opener = opener.string();
    }

    // What the opener was started with; empty when it never ran.
    std::string opened(DesktopHost& host)
    {
        // Without the wait the script might not have written its lines yet, and a page that was
        // opened would read as not opened.
        host.waitForOpeners();
        return readFile(dir / "opened");
    }

    // The test framework builds a new fixture object for each test, so no record or log is shared
    // between tests.
    mw::testing::TemporaryFolder folder{"mw-desktophost"};
    fs::path dir;
    DesktopHost::Settings settings;
};

TEST(DesktopHostUrls, OnlyPlainHttpAndHttpsAddressesAreOpenable)
{
    const std::vector<std::string> accepted = {
        "http://example.com",   "https://example.com/app?id=1&ref=menu#top", "HTTPS://Example.com/",
        "https://[::1]:8080/x", "https://example.com/a%20b+c,d~e@f=g",
    };
    // The refused addresses cover other schemes, a missing host, shell characters, control and
    // non-ASCII bytes, and bad ports such as 99999, above the 65535 limit. The s suffix keeps the
    // NUL inside its string, which would otherwise end there and test a harmless address. The long
    // one is 20 characters of prefix plus the limit itself, so it is over by 20.
    const std::vector<std::string> refused = {
        "",
        "file:///etc/passwd",
        "FILE:/etc/passwd",
        "javascript:alert(1)",
        "ftp://example.com",
        "https://",
        "https:///etc/passwd",
        "http:/example.com",
        " https://example.com",
        "https://example.com/$(touch pwned)",
        "https://example.com/`id`",
        "https://example.com/a;rm -rf ~",
        "https://example.com/a|b",
        "https://example.com/a'b",
        "https://example.com/a\"b",
        "https://example.com/a\nb",
        "https://example.com/a\0b"s,
        "https://example.com/caf\xC3\xA9",
        "https://example.com/" + std::string(DesktopHost::kLongestOpenableUrl, 'a'),
        // No host, or one libcurl reads as none (found by the page-url fuzz target).
        "http://user@/path",
        "http://user@:80/",
        "http://ads%00x.example.com/",
        "https://exa%2fmple.com/",
        "HTTPS://[z:1]88080/",
        "https://[::1][::1]:8084/",
        "https://[::1",
        "https://example.com:99999/",
        "https://example.com:/",
        "https://[:1]:8080/",
        "http://user@host@other/",
    };
    for (const std::string& url : accepted) {
        EXPECT_TRUE(DesktopHost::isOpenableUrl(url)) << url;
    }
    for (const std::string& url : refused) {
        EXPECT_FALSE(DesktopHost::isOpenableUrl(url)) << url;
    }
}

TEST_F(DesktopHostTest, PageIsPassedToTheOpenerAsOneArgument)
{
    DesktopHost host(settings);
    EXPECT_TRUE(host.openPage("https://example.com/app?id=1&ref=menu#top"));
    // The leading 1 is the argument count. A shell between host and opener would have cut the
    // address at the &.
    EXPECT_EQ(opened(host), "1\nhttps://example.com/app?id=1&ref=menu#top\n");
}

TEST_F(DesktopHostTest, AnOpenerThatExitedIsReapedAtTheNextCall)
{
    DesktopHost host(settings);
    ASSERT_TRUE(host.openPage("https://example.com/"));
    // The opener exits at once and stays a defunct child until reaped; the
    // look at the children (WNOWAIT) leaves them as they are.
    bool noChildLeft = false;
    // Up to 200 rounds with a 10 ms pause give the opener about two seconds to exit, and the loop
    // stops as soon as it has been reaped.
    for (int i = 0; i < 200 && !noChildLeft; ++i) {
        // The banner has nothing to do with openers; the call is only here because any next call
        // to the host should reap the exited child.
        EXPECT_TRUE(host.setBannerVisible(true));
        siginfo_t child{};
        // With WNOHANG a child that is still running gives 0, so only -1 with ECHILD means that no
        // child is left at all.
        noChildLeft = waitid(P_ALL, 0, &child, WEXITED | WNOHANG | WNOWAIT) == -1 && errno == ECHILD;
        usleep(10000);
    }
    EXPECT_TRUE(noChildLeft) << "the exited opener is still a defunct child";
}

TEST_F(DesktopHostTest, RefusedAddressesStartNothing)
{
    DesktopHost host(settings);
    for (const std::string url : {"file:///etc/passwd", "https://example.com/$(touch pwned)", "https://x/`id`;ls"}) {
        EXPECT_FALSE(host.openPage(url)) << url;
    }
    EXPECT_EQ(opened(host), "");
    // The injected command names a relative file, so it could land in the opener's folder or in
    // the test's working directory; both are checked.
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    EXPECT_FALSE(fs::exists("pwned"));
}

TEST_F(DesktopHostTest, HeadlessOnlyLogsThePage)
{
    settings.headless = true;
    DesktopHost host(settings);
    EXPECT_TRUE(host.openPage("https://example.com/"));
    EXPECT_EQ(opened(host), "");
}

TEST_F(DesktopHostTest, MissingOpenerProgramIsReportedNotFatal)
{
    settings.opener = (dir / "no-such-opener").string();
    DesktopHost host(settings);
    // The failure to start the program is already known when openPage returns, so the caller gets
    // false.
    EXPECT_FALSE(host.openPage("https://example.com/"));
}

TEST_F(DesktopHostTest, WebviewAndRatingOpenTheirPagesThroughTheWrapper)
{
    settings.ratePageUrl = "https://example.com/rate";
    auto owned = std::make_unique<DesktopHost>(settings);
    // The wrapper takes over the host, so this pointer is kept for reading the record and must not
    // be used after setHost(nullptr).
    DesktopHost* host = owned.get();
    AdvertisementWrapper::setHost(std::move(owned));
    AdvertisementWrapper::showWebScreen("https://example.com/app");
    host->waitForOpeners(); // one opener at a time keeps their lines in order
    AdvertisementWrapper::showWebScreen("file:///etc/passwd");
    AdvertisementWrapper::showRateScreen();
    EXPECT_EQ(opened(*host), "1\nhttps://example.com/app\n1\nhttps://example.com/rate\n");
    EXPECT_TRUE(AdvertisementWrapper::hasRatingPage());
    // The wrapper's host is static state, so it is cleared here to keep later tests from finding
    // this one.
    AdvertisementWrapper::setHost(nullptr);
    EXPECT_FALSE(AdvertisementWrapper::hasRatingPage()) << "no host, no rating page";
}

TEST_F(DesktopHostTest, RatingWithoutARatePageOpensNothing)
{
    DesktopHost host(settings);
    EXPECT_FALSE(host.hasRatingPage());
    // With no page set the request still counts as handled and returns true, though nothing is
    // started.
    EXPECT_TRUE(host.openRatingPage());
    EXPECT_EQ(opened(host), "");
}

TEST_F(DesktopHostTest, TrackedScreensAreAppendedToTheTrackingLog)
{
    DesktopHost host(settings);
    for (const std::string name : {"HomeScene", "TimerModeScene-1", "bad\nname"}) {
        EXPECT_TRUE(host.sendTracker(name));
    }
    // The line break inside the last name becomes a question mark, which keeps the log at one
    // screen a line.
    EXPECT_EQ(readFile(dir / DesktopHost::kTrackingLogName), "HomeScene\nTimerModeScene-1\nbad?name\n");
}

TEST_F(DesktopHostTest, UnwritableTrackingLogIsSkipped)
{
    settings.writablePath = (dir / "missing" / "").string();
    DesktopHost host(settings);
    // Losing the log entry is not a failure to the caller, and the missing folder is not created
    // for it.
    EXPECT_TRUE(host.sendTracker("HomeScene"));
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

// A link named like the log, to a file of the player's, is not followed.
TEST_F(DesktopHostTest, ALinkNamedLikeTheTrackingLogIsNotFollowed)
{
    std::ofstream(dir / "notes.txt") << "mine";
    fs::create_symlink(dir / "notes.txt", dir / DesktopHost::kTrackingLogName);
    DesktopHost host(settings);
    EXPECT_TRUE(host.sendTracker("HomeScene"));
    EXPECT_EQ(readFile(dir / "notes.txt"), "mine");
}

TEST_F(DesktopHostTest, OnlineExactlyWhileAnAdServiceIsSet)
{
    DesktopHost host(settings);
    EXPECT_EQ(host.isNetworkOnline(), false);
    host.setAdServiceUrl("http://127.0.0.1:8080");
    // The answer comes from the service address alone: the test needs no server on that port.
    EXPECT_EQ(host.isNetworkOnline(), true);
    host.setAdServiceUrl("");
    EXPECT_EQ(host.isNetworkOnline(), false);
}

TEST_F(DesktopHostTest, ParamsAreFormEncoded)
{
    settings.appName = "Marble wick&=";
    settings.appVersion = "1.2.0";
    settings.platform = "linux";
    settings.locale = "vi_VN";
    DesktopHost host(settings);
    // In the name, the space becomes +, & becomes %26 and = becomes %3D. Left as they are, the
    // last two would read as the start of another parameter.
    EXPECT_EQ(host.requestParams(), "app_name=Marble+wick%26%3D&app_version=1.2.0&platform=linux&locale=vi_VN");
}

TEST_F(DesktopHostTest, AdsAreAnsweredWithoutOpeningAnything)
{
    DesktopHost host(settings);
    EXPECT_TRUE(host.setBannerVisible(true));
    EXPECT_TRUE(host.setBannerVisible(false));
    EXPECT_TRUE(host.showFullScreenAd());
    EXPECT_EQ(opened(host), "");
}

} // namespace
