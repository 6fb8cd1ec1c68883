// The game as a player gets it: the build installed into a fresh prefix with
// `cmake --install`, and the installed executable run from there, away from
// the build tree, finding its assets beside itself and its writable directory
// where the desktop's conventions put it.

#include "tests/support/ShellRun.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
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

bool hasProgram(const std::string& name)
{
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

class InstallTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        _root = fs::temp_directory_path() / ("mw_install_" + std::to_string(getpid()));
        fs::remove_all(_root);
        fs::create_directories(_root);
        const char* binary = std::getenv("MW_BINARY_DIR");
        if (binary == nullptr) {
            return;
        }
        // Staged as packagers stage it: a folder configured as an absolute
        // path (SYSCONFDIR in the Debian package's build: /etc) lands under
        // the staging folder too, never in the machine's own.
        _install = runShell("DESTDIR='" + staging().string() + "' " + MW_CMAKE_COMMAND + " --install '" + binary +
                                "' --prefix /prefix",
                            _root);
    }
    static void TearDownTestSuite() { fs::remove_all(_root); }

    void SetUp() override
    {
        ASSERT_EQ(_install.status, 0) << _install.out << _install.err;
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        _folder = _root / test->name();
        fs::create_directories(_folder);
    }

    static fs::path staging() { return _root / "staging"; }
    static fs::path prefix() { return staging() / "prefix"; }
    // Where a configured install folder is: under the prefix, or, when absolute, under the staging folder.
    static fs::path installed(const fs::path& configured)
    {
        return configured.is_absolute() ? staging() / configured.relative_path() : prefix() / configured;
    }
    static fs::path executable() { return prefix() / MW_INSTALL_BINDIR / "marblewick"; }
    static fs::path installedSettings() { return installed(MW_INSTALL_SYSCONFDIR) / "marblewick/scores.conf"; }

    // The installed game with `arguments` (words without quotes), its
    // environment cleared of the build's asset folder and changed by
    // `environment` (env's words: "-u NAME" first, then "NAME=value").
    RunResult game(const std::string& arguments, const std::string& environment = "") const
    {
        return runShell("env -u MW_ASSET_DIR " + environment + " '" + executable().string() + "' " + arguments,
                        _folder);
    }

    fs::path writeScript(const std::string& text) const
    {
        const fs::path path = _folder / "run.script";
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    static fs::path _root;
    static RunResult _install;
    fs::path _folder;
};

fs::path InstallTest::_root;
RunResult InstallTest::_install;

TEST_F(InstallTest, LaysTheGameOutInTheUsualPlaces)
{
    const std::string id = MW_APP_ID;
    const std::vector<std::string> files = {
        std::string(MW_INSTALL_BINDIR) + "/marblewick",
        "share/marblewick/Graphics/buttons.plist",
        "share/marblewick/Graphics/bubble-sd.png",
        "share/marblewick/Audio/Button.wav",
        "share/marblewick/Audio/ReadyGo1.ogg",
        "share/marblewick/Audio/PlayMusic.ogg",
        "share/marblewick/maps/map-001.bsmap",
        "share/marblewick/maps/map-100.bsmap",
        "share/applications/" + id + ".desktop",
        "share/metainfo/" + id + ".metainfo.xml",
        "share/man/man6/marblewick.6.gz",
        "share/doc/marblewick/copyright",
        "share/doc/marblewick/README.md",
    };
    for (const std::string& file : files) {
        EXPECT_TRUE(fs::is_regular_file(prefix() / file)) << file;
    }
    const auto permissions = fs::status(executable()).permissions();
    EXPECT_NE(permissions & fs::perms::others_exec, fs::perms::none);
}

// The fonts keep the names the game opens but are the system's files, reached
// through symbolic links, never copies carried in the game's tree.
TEST_F(InstallTest, FontsAreLinksToTheSystemsFontFiles)
{
    for (const char* name : {"fonts/UVN Da Lat.ttf", "fonts/arial.ttf", "fonts/system/Arial.ttf"}) {
        const fs::path font = prefix() / "share/marblewick" / name;
        ASSERT_TRUE(fs::is_symlink(font)) << name << " is not a link";
        const fs::path target = fs::canonical(font);
        EXPECT_TRUE(fs::is_regular_file(target)) << name << " -> " << target;
        EXPECT_EQ(target.string().rfind("/usr/share/fonts/", 0), 0u) << name << " -> " << target;
    }
    for (const auto& entry : fs::recursive_directory_iterator(prefix() / "share/marblewick/fonts")) {
        EXPECT_TRUE(entry.is_symlink() || entry.is_directory()) << entry.path() << " is a copy";
    }
}

// The copyright file is in Debian's machine-readable format and carries the
// licence text of LICENSE, line for line.
TEST_F(InstallTest, TheCopyrightFileCarriesTheMitLicenceOfTheTree)
{
    const std::string copyright = readFile(prefix() / "share/doc/marblewick/copyright");
    EXPECT_EQ(copyright.rfind("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n", 0), 0u);
    ASSERT_NE(copyright.find("\nFiles: *\nCopyright: "), std::string::npos);
    // The stand-alone licence stanza, after a blank line: its text has one
    // space before each line, " ." for an empty one.
    const std::string heading = "\n\nLicense: MIT\n";
    const std::size_t stanza = copyright.find(heading);
    ASSERT_NE(stanza, std::string::npos) << "no stand-alone MIT licence stanza";
    std::istringstream stanzaLines(copyright.substr(stanza + heading.size()));
    std::string stanzaText;
    for (std::string line; std::getline(stanzaLines, line) && !line.empty();) {
        stanzaText += (line == " ." ? "" : line.substr(1)) + "\n";
    }
    // LICENSE's text from the permission notice on, its lines joined into one
    // paragraph each, compared with the stanza's paragraphs.
    const auto paragraphs = [](const std::string& text) {
        std::vector<std::string> result(1);
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            if (line.empty()) {
                result.emplace_back();
            } else {
                result.back() += (result.back().empty() ? "" : " ") + line;
            }
        }
        return result;
    };
    const char* source = std::getenv("MW_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::string licence = readFile(fs::path(source) / "LICENSE");
    const std::size_t notice = licence.find("Permission is hereby granted");
    ASSERT_NE(notice, std::string::npos);
    EXPECT_EQ(paragraphs(stanzaText), paragraphs(licence.substr(notice)));
}

// The Debian package's version is the build's own.
TEST_F(InstallTest, TheDebianChangelogCarriesTheProjectVersion)
{
    const char* source = std::getenv("MW_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::string changelog = readFile(fs::path(source) / "debian/changelog");
    EXPECT_EQ(changelog.substr(0, changelog.find('\n')),
              std::string("marblewick (") + MW_PACKAGE_VERSION + ") unstable; urgency=medium");
}

TEST_F(InstallTest, IconsComeAtEveryHicolorSizeAndMatchTheirFolders)
{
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

TEST_F(InstallTest, TheInstalledGameRunsAScriptHeadlessAndTakesAScreenshot)
{
    const fs::path shot = _folder / "title.png";
    const fs::path script = writeScript("scene title\nframes 90\ndump\nscreenshot " + shot.string() + "\n");
    const RunResult run =
        game("--script " + script.string() + " --seed 5 --data-dir " + (_folder / "data").string() + " --size 300x500");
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
TEST_F(InstallTest, TheWritableDirectoryFollowsTheXdgDataHome)
{
    const fs::path home = _folder / "home";
    const fs::path dataHome = _folder / "xdg";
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
const std::vector<std::string> kOptions = {"--headless", "--script", "--window", "--size",       "--seed", "--data-dir",
                                           "--assets",   "--record", "--editor", "--ad-service", "--help", "--version"};

TEST_F(InstallTest, HelpAndTheManualPageListEveryOptionAndTheControls)
{
    const RunResult help = game("--help");
    ASSERT_EQ(help.status, 0);
    const RunResult manual =
        runShell("gzip -dc '" + (prefix() / "share/man/man6/marblewick.6.gz").string() + "'", _folder);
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

// The manual page's source with groff's "\-" written as "-".
std::string manualPageSource(const RunResult& manual)
{
    std::string page = manual.out;
    for (std::size_t at = page.find("\\-"); at != std::string::npos; at = page.find("\\-", at)) {
        page.erase(at, 1);
    }
    return page;
}

// The text of the page's section NAME (as written after ".SH "), "" when absent.
std::string manualSection(const std::string& page, const std::string& name)
{
    const std::size_t start = page.find("\n.SH " + name + "\n");
    if (start == std::string::npos) {
        return "";
    }
    const std::size_t end = page.find("\n.SH ", start + 1);
    return page.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The words of the tags of a section's ".TP" paragraphs, without the font
// requests and punctuation ('.BR LC_ALL ", " LANG' gives LC_ALL and LANG).
std::vector<std::string> manualTags(const std::string& section)
{
    std::istringstream lines(section);
    std::vector<std::string> tags;
    for (std::string line; std::getline(lines, line);) {
        if (line != ".TP" || !std::getline(lines, line)) {
            continue;
        }
        std::istringstream words(line);
        std::string word;
        words >> word; // the font request
        while (words >> word) {
            std::erase_if(word, [](char c) { return c == '"' || c == ','; });
            if (!word.empty()) {
                tags.push_back(word);
            }
        }
    }
    return tags;
}

// The manual page is an installed player's only copy of the script language,
// the environment and the files, so it has them all, with the paths of the
// configured install.
TEST_F(InstallTest, TheManualPageDescribesTheEnvironmentFilesAndScriptCommands)
{
    const RunResult manual =
        runShell("gzip -dc '" + (prefix() / "share/man/man6/marblewick.6.gz").string() + "'", _folder);
    ASSERT_EQ(manual.status, 0) << manual.err;
    const std::string page = manualPageSource(manual);
    EXPECT_EQ(page.find('@'), page.find("@example.org")) << "an unconfigured @VARIABLE@ is left";
    for (const char* name : {"ENVIRONMENT", "FILES", "SCRIPT COMMANDS", "EXIT STATUS", "SEE ALSO", "BUGS"}) {
        EXPECT_NE(manualSection(page, name), "") << "no section " << name;
    }
    const auto has = [](const std::vector<std::string>& tags, const std::string& word) {
        return std::find(tags.begin(), tags.end(), word) != tags.end();
    };
    const std::vector<std::string> variables = manualTags(manualSection(page, "ENVIRONMENT"));
    for (const char* variable : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "HOME", "LC_ALL", "LC_MESSAGES", "LANG", "DISPLAY",
                                 "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_RENDER_DRIVER"}) {
        EXPECT_TRUE(has(variables, variable)) << "ENVIRONMENT lacks " << variable;
    }
    const std::vector<std::string> files = manualTags(manualSection(page, "FILES"));
    for (const std::string& path :
         {std::string(MW_INSTALL_FULL_BINDIR) + "/marblewick", std::string(MW_INSTALL_FULL_DATADIR) + "/marblewick",
          std::string(MW_INSTALL_FULL_DATADIR) + "/doc/marblewick",
          std::string("$XDG_DATA_HOME/marblewick/settings.sqlite"),
          std::string("$XDG_DATA_HOME/marblewick/tracking.log"),
          std::string("$XDG_DATA_HOME/marblewick/maps/map-NNN.bsmap"), std::string("$XDG_CACHE_HOME/marblewick")}) {
        EXPECT_TRUE(has(files, path)) << "FILES lacks " << path;
    }
    const std::vector<std::string> statuses = manualTags(manualSection(page, "EXIT STATUS"));
    EXPECT_EQ(statuses, (std::vector<std::string>{"0", "1", "2", "129", "130", "131", "141", "143"}));

    // The script commands the page describes, each the first word of its tag,
    // are the installed game's.
    std::vector<std::string> commands;
    const std::string script = manualSection(page, "SCRIPT COMMANDS");
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) {
        if (line == ".TP" && std::getline(lines, line)) {
            commands.push_back(manualTags(".TP\n" + line).front());
        }
    }
    EXPECT_EQ(commands, (std::vector<std::string>{"seed", "day", "scene", "frames", "down", "tap", "key", "hold", "text",
                                                  "detach", "background", "focus-lost", "set", "autoplay", "wait-http",
                                                  "dump", "settings", "screenshot", "quit"}));
    // A line the game does not know follows, so that no script runs: the run
    // stops on the documented command only when the game does not know it.
    for (const std::string& command : commands) {
        const RunResult run = game("--data-dir " + (_folder / "data").string() + " --script " +
                                   writeScript(command + "\nno-such-command\n").string());
        EXPECT_EQ(run.status, 2) << command;
        EXPECT_EQ(run.err.find("unknown command '" + command + "'"), std::string::npos) << run.err;
    }
}

// The settings file as `key = value` pairs, comments and blank lines left out.
std::map<std::string, std::string> settingsOf(const std::string& text)
{
    std::map<std::string, std::string> settings;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t equals = line.find(" = ");
        if (!line.empty() && line[0] != '#' && equals != std::string::npos) {
            settings[line.substr(0, equals)] = line.substr(equals + 3);
        }
    }
    return settings;
}

// The score server installs beside the game: the program among the system's
// programs, its settings, manual page, documentation and schema steps.
TEST_F(InstallTest, TheScoreServerInstallsWithItsSettingsManualAndSchemaSteps)
{
    for (const std::string& file :
         {std::string(MW_SERVER_BINDIR) + "/mw_scores", std::string("share/man/man1/mw_scores.1.gz"),
          std::string("share/doc/marblewick-server/server.md"),
          std::string("share/doc/marblewick-server/migrations/0001_runs.sql")}) {
        EXPECT_TRUE(fs::is_regular_file(prefix() / file)) << file;
    }
    EXPECT_TRUE(fs::is_regular_file(installedSettings()));
    const RunResult manual =
        runShell("gzip -dc '" + (prefix() / "share/man/man1/mw_scores.1.gz").string() + "'", _folder);
    ASSERT_EQ(manual.status, 0) << manual.err;
    const std::string page = manualPageSource(manual);
    EXPECT_EQ(page.find('@'), std::string::npos) << "an unconfigured @VARIABLE@ is left";
    const std::vector<std::string> commands = manualTags(manualSection(page, "COMMANDS"));
    EXPECT_EQ(commands, (std::vector<std::string>{"serve", "verify", "migrate"}));
    const std::vector<std::string> files = manualTags(manualSection(page, "FILES"));
    EXPECT_NE(std::find(files.begin(), files.end(), std::string(MW_INSTALL_FULL_SYSCONFDIR) + "/marblewick/scores.conf"),
              files.end());
    EXPECT_NE(manualSection(page, "EXIT STATUS"), "");
}

// The installed settings are the source's defaults, every key of them, but
// for the two that name the machine: the installed game and the local
// database through its socket as the service's user. The installed program
// reads them: the database it names is then the only thing it misses.
TEST_F(InstallTest, TheInstalledScoreServerSettingsNameTheInstalledGameAndTheLocalDatabase)
{
    const std::map<std::string, std::string> defaults =
        settingsOf(readFile(fs::path(std::getenv("MW_SOURCE_DIR")) / "packaging/scores.conf"));
    const fs::path installedFile = installedSettings();
    std::map<std::string, std::string> installed = settingsOf(readFile(installedFile));
    EXPECT_EQ(installed["game"], std::string(MW_INSTALL_FULL_BINDIR) + "/marblewick");
    EXPECT_EQ(installed["database"], "host=/run/postgresql dbname=marblewick user=marblewick-scores");
    ASSERT_GT(defaults.size(), 10u);
    for (const auto& [key, value] : defaults) {
        if (key != "game" && key != "database") {
            EXPECT_EQ(installed[key], value) << key;
        }
    }
    EXPECT_EQ(installed.size(), defaults.size());

    const fs::path server = prefix() / MW_SERVER_BINDIR / "mw_scores";
    const RunResult migrate =
        runShell("MW_SCORES_DATABASE='host=127.0.0.1 port=1 dbname=marblewick connect_timeout=5' '" + server.string() +
                     "' migrate --config '" + installedFile.string() + "'",
                 _folder);
    EXPECT_EQ(migrate.status, 1) << migrate.err;
    EXPECT_NE(migrate.err.find("migration-failed"), std::string::npos) << migrate.err;
}

TEST_F(InstallTest, VersionPrintsThePackageVersion)
{
    const RunResult run = game("--version");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.substr(0, run.out.find('\n') + 1), std::string("marblewick ") + MW_PACKAGE_VERSION + "\n");
}

TEST_F(InstallTest, LauncherEntryAndMetainfoPassTheirValidators)
{
    const std::string id = MW_APP_ID;
    if (!hasProgram("desktop-file-validate") || !hasProgram("appstreamcli")) {
        GTEST_SKIP() << "desktop-file-utils or appstream is not installed (scripts/setup.sh installs them)";
    }
    const RunResult entry = runShell(
        "desktop-file-validate '" + (prefix() / ("share/applications/" + id + ".desktop")).string() + "'", _folder);
    EXPECT_EQ(entry.status, 0) << entry.out << entry.err;
    EXPECT_EQ(entry.out + entry.err, "");
    const RunResult metainfo = runShell("appstreamcli validate --no-net '" +
                                            (prefix() / ("share/metainfo/" + id + ".metainfo.xml")).string() + "'",
                                        _folder);
    EXPECT_EQ(metainfo.status, 0) << metainfo.out << metainfo.err;
    const std::string desktop = readFile(prefix() / ("share/applications/" + id + ".desktop"));
    EXPECT_NE(desktop.find("\nExec=marblewick\n"), std::string::npos);
    EXPECT_NE(desktop.find("\nIcon=marblewick\n"), std::string::npos);
}

} // namespace
