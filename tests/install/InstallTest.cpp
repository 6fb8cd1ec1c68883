// The game as a player gets it: the build installed into a fresh prefix with
// `cmake --install`, and the installed executable run from there, away from
// the build tree, finding its assets beside itself and its writable directory
// where the desktop's conventions put it.

#include "tests/support/ShellRun.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using testsupport::readFile;
using testsupport::RunResult;
using testsupport::runShell;

bool hasProgram(const std::string& name) {
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

class InstallTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root_ = fs::temp_directory_path() / ("mw_install_" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        const char* binary = std::getenv("MW_BINARY_DIR");
        if (binary == nullptr) {
            return;
        }
        install_ = runShell(std::string(MW_CMAKE_COMMAND) + " --install '" + binary + "' --prefix '" +
                                prefix().string() + "'",
                            root_);
    }
    static void TearDownTestSuite() { fs::remove_all(root_); }

    void SetUp() override {
        ASSERT_EQ(install_.status, 0) << install_.out << install_.err;
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = root_ / test->name();
        fs::create_directories(folder_);
    }

    static fs::path prefix() { return root_ / "prefix"; }
    static fs::path executable() { return prefix() / MW_INSTALL_BINDIR / "marblewick"; }

    // The installed game with `arguments` (words without quotes), its
    // environment cleared of the build's asset folder and changed by
    // `environment` (env's words: "-u NAME" first, then "NAME=value").
    RunResult game(const std::string& arguments, const std::string& environment = "") const {
        return runShell("env -u MW_ASSET_DIR " + environment + " '" + executable().string() + "' " + arguments,
                        folder_);
    }

    fs::path writeScript(const std::string& text) const {
        const fs::path path = folder_ / "run.script";
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    static fs::path root_;
    static RunResult install_;
    fs::path folder_;
};

fs::path InstallTest::root_;
RunResult InstallTest::install_;

TEST_F(InstallTest, LaysTheGameOutInTheUsualPlaces) {
    const std::string id = MW_APP_ID;
    const std::vector<std::string> files = {
        std::string(MW_INSTALL_BINDIR) + "/marblewick",
        "share/marblewick/Graphics/buttons.plist",
        "share/marblewick/Graphics/bubble-sd.png",
        "share/marblewick/Audio/Button.wav",
        "share/marblewick/fonts/arial.ttf",
        "share/marblewick/fonts/arial.ttf.copyright",
        "share/marblewick/maps/map-001.bsmap",
        "share/marblewick/maps/map-100.bsmap",
        "share/applications/" + id + ".desktop",
        "share/metainfo/" + id + ".metainfo.xml",
        "share/man/man6/marblewick.6.gz",
        "share/doc/marblewick/copyright",
        "share/doc/marblewick/changelog.gz",
    };
    for (const std::string& file : files) {
        EXPECT_TRUE(fs::is_regular_file(prefix() / file)) << file;
    }
    const auto permissions = fs::status(executable()).permissions();
    EXPECT_NE(permissions & fs::perms::others_exec, fs::perms::none);
    const std::string copyright = readFile(prefix() / "share/doc/marblewick/copyright");
    EXPECT_NE(copyright.find("==== fonts/arial.ttf ===="), std::string::npos);
    EXPECT_NE(copyright.find("==== fonts/UVN Da Lat.ttf ===="), std::string::npos);
}

TEST_F(InstallTest, IconsComeAtEveryHicolorSizeAndMatchTheirFolders) {
    std::set<int> sizes;
    for (const auto& entry : fs::directory_iterator(prefix() / "share/icons/hicolor")) {
        const std::string folder = entry.path().filename().string();
        const int size = std::atoi(folder.c_str());
        ASSERT_EQ(folder, std::to_string(size) + "x" + std::to_string(size));
        const fs::path icon = entry.path() / "apps/marblewick.png";
        std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> picture(IMG_Load(icon.c_str()), SDL_FreeSurface);
        ASSERT_NE(picture, nullptr) << icon;
        EXPECT_EQ(picture->w, size) << icon;
        EXPECT_EQ(picture->h, size) << icon;
        sizes.insert(size);
    }
    for (int usual : {16, 22, 24, 32, 48, 64, 128, 256}) {
        EXPECT_EQ(sizes.count(usual), 1u) << usual;
    }
}

TEST_F(InstallTest, TheInstalledGameRunsAScriptHeadlessAndTakesAScreenshot) {
    const fs::path shot = folder_ / "title.png";
    const fs::path script = writeScript("scene title\nframes 90\ndump\nscreenshot " + shot.string() + "\n");
    const RunResult run = game("--script " + script.string() + " --seed 5 --data-dir " + (folder_ / "data").string() +
                         " --size 300x500");
    ASSERT_EQ(run.status, 0) << run.err;

    rapidjson::Document dump;
    dump.Parse(run.out.c_str());
    ASSERT_FALSE(dump.HasParseError()) << run.out;
    EXPECT_STREQ(dump["scene"].GetString(), "TitleScene");

    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> picture(IMG_Load(shot.c_str()), SDL_FreeSurface);
    ASSERT_NE(picture, nullptr) << "no screenshot: " << run.err;
    EXPECT_EQ(picture->w, 300);
    EXPECT_EQ(picture->h, 500);
    // The title's artwork was found: the picture is far from one flat colour.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture.get(), SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(rgba, nullptr);
    std::set<Uint32> colours;
    for (int y = 0; y < rgba->h; y += 10) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch);
        for (int x = 0; x < rgba->w; x += 10) {
            colours.insert(row[x]);
        }
    }
    SDL_FreeSurface(rgba);
    EXPECT_GT(colours.size(), 50u);
}

// Where the settings store lands without --data-dir, for the environments a
// desktop session may give.
TEST_F(InstallTest, TheWritableDirectoryFollowsTheXdgDataHome) {
    const fs::path home = folder_ / "home";
    const fs::path dataHome = folder_ / "xdg";
    struct Case {
        std::string environment;
        fs::path expected;
    };
    const std::vector<Case> cases = {
        {"HOME=" + home.string() + " XDG_DATA_HOME=" + dataHome.string(), dataHome / "marblewick"},
        {"-u XDG_DATA_HOME HOME=" + home.string(), home / ".local/share/marblewick"},
        {"HOME=" + home.string() + " XDG_DATA_HOME=relative/path", home / ".local/share/marblewick"},
    };
    const fs::path script = writeScript("set GameSaved-Score-2 39999\nsettings\n");
    for (const Case& c : cases) {
        fs::remove_all(home);
        fs::remove_all(dataHome);
        const RunResult run = game("--script " + script.string(), c.environment);
        ASSERT_EQ(run.status, 0) << c.environment << "\n" << run.err;
        EXPECT_NE(run.out.find("\"GameSaved-Score-2\":39999"), std::string::npos) << run.out;
        ASSERT_TRUE(fs::is_directory(c.expected)) << c.environment;
        EXPECT_FALSE(fs::is_empty(c.expected)) << c.environment << ": the settings store was not written there";
    }
}

// The options of the command-line interface, each of which the manual page
// and --help must describe.
const std::vector<std::string> kOptions = {"--headless", "--script", "--window",   "--size",
                                           "--seed",     "--data-dir", "--assets", "--record",
                                           "--editor",   "--ad-service", "--help", "--version"};

TEST_F(InstallTest, HelpAndTheManualPageListEveryOptionAndTheControls) {
    const RunResult help = game("--help");
    ASSERT_EQ(help.status, 0);
    const RunResult manual = runShell("gzip -dc '" + (prefix() / "share/man/man6/marblewick.6.gz").string() + "'", folder_);
    ASSERT_EQ(manual.status, 0) << manual.err;
    // Groff writes a dash in an option as "\-".
    std::string page = manual.out;
    for (std::size_t at = page.find("\\-"); at != std::string::npos; at = page.find("\\-", at)) {
        page.erase(at, 1);
    }
    EXPECT_EQ(page.rfind(".TH MARBLEWICK 6", 0), 0u);
    for (const std::string& option : kOptions) {
        EXPECT_NE(help.out.find(option), std::string::npos) << "--help lacks " << option;
        EXPECT_NE(page.find(option), std::string::npos) << "the manual page lacks " << option;
    }
    for (const char* control : {"F11", "controller", "Escape"}) {
        EXPECT_NE(help.out.find(control), std::string::npos) << "--help lacks " << control;
        EXPECT_NE(page.find(control), std::string::npos) << "the manual page lacks " << control;
    }
    EXPECT_NE(page.find(MW_PACKAGE_VERSION), std::string::npos);
}

TEST_F(InstallTest, VersionPrintsThePackageVersion) {
    const RunResult run = game("--version");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, std::string("marblewick ") + MW_PACKAGE_VERSION + "\n");
}

TEST_F(InstallTest, LauncherEntryAndMetainfoPassTheirValidators) {
    const std::string id = MW_APP_ID;
    if (!hasProgram("desktop-file-validate") || !hasProgram("appstreamcli")) {
        GTEST_SKIP() << "desktop-file-utils or appstream is not installed (scripts/setup.sh installs them)";
    }
    const RunResult entry = runShell("desktop-file-validate '" +
                                   (prefix() / ("share/applications/" + id + ".desktop")).string() + "'",
                               folder_);
    EXPECT_EQ(entry.status, 0) << entry.out << entry.err;
    EXPECT_EQ(entry.out + entry.err, "");
    const RunResult metainfo = runShell(
        "appstreamcli validate --no-net '" + (prefix() / ("share/metainfo/" + id + ".metainfo.xml")).string() + "'",
        folder_);
    EXPECT_EQ(metainfo.status, 0) << metainfo.out << metainfo.err;
    const std::string desktop = readFile(prefix() / ("share/applications/" + id + ".desktop"));
    EXPECT_NE(desktop.find("\nExec=marblewick\n"), std::string::npos);
    EXPECT_NE(desktop.find("\nIcon=marblewick\n"), std::string::npos);
}

} // namespace
