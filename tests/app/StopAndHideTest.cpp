// The executable stopped from outside while a game is in play: by a stop
// signal (one, or a storm of them), and by its window being hidden and the
// process then killed, as a desktop or a phone may do to a program out of
// sight. Each keeps the game as its continue, exactly as quit-and-save does.
// A closed output pipe is no stop.
#include "mw/services/SettingsStore.h"
#include "mw/testing/TemporaryFolder.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using testsupport::ChildProcess;

// A continued endless game of difficulty 0 at 45,000 points (level 3): two
// shots, then the pause panel, the state printed, and frames without end.
// Seeded, so the board is one on which the two shots score.
constexpr const char* kGameInPlay = "seed 1\n"
                                    "set GameSaved-0 true\n"
                                    "set GameSaved-Score-0 45000\n"
                                    "scene classic 0 continue\n"
                                    "frames 240\n"
                                    "autoplay 2\n"
                                    "key pause\n"
                                    "frames 2\n"
                                    "dump\n"
                                    "frames 1000000000\n";

std::string binary(const char* name)
{
    return std::string(std::getenv("MW_BINARY_DIR")) + "/bin/" + name;
}

// The number after "name": in a line of JSON.
std::optional<int> numberField(const std::string& json, const std::string& name)
{
    const std::size_t at = json.find("\"" + name + "\":");
    if (at == std::string::npos) {
        return std::nullopt;
    }
    return std::atoi(json.c_str() + at + name.size() + 3);
}

class StopAndHideTest : public ::testing::Test {
protected:
    void SetUp() override { std::ofstream(script()) << kGameInPlay; }

    std::string script() const { return folder.path() + "/game.script"; }
    std::string dataDir() const { return folder.path() + "/data"; }

    std::vector<std::string> gameCommand(bool window) const
    {
        std::vector<std::string> command = {binary("marblewick"), "--script", script(), "--data-dir", dataDir()};
        if (window) {
            command.push_back("--window");
        }
        return command;
    }

    // The continue the store holds now: its score, or none when not kept.
    std::optional<int> keptScore() const
    {
        const mw::SettingsStore store(dataDir());
        if (!store.getBoolForKey("GameSaved-0", false)) {
            return std::nullopt;
        }
        return store.getIntegerForKey("GameSaved-Score-0", 0);
    }

    mw::testing::TemporaryFolder folder{"mw-stop-and-hide"};
};

TEST_F(StopAndHideTest, EachStopSignalKeepsTheGameAndEndsWith128PlusItsNumber)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGPIPE}) {
        SCOPED_TRACE(strsignal(signal));
        std::filesystem::remove_all(dataDir());
        ChildProcess game(gameCommand(false));
        const std::optional<int> score = numberField(game.readLine(), "score");
        ASSERT_TRUE(score.has_value());
        ASSERT_GT(*score, 45000) << "the two shots scored";
        kill(game.pid(), signal);
        const ChildProcess::Ending ending = game.finish();
        EXPECT_TRUE(ending.exited) << "ended by the signal itself (" << ending.status << ")";
        EXPECT_EQ(ending.status, 128 + signal);
        EXPECT_EQ(keptScore(), score);
    }
}

TEST_F(StopAndHideTest, AStormOfSignalsAMillisecondApartStillKeepsTheGame)
{
    ChildProcess game(gameCommand(false));
    const std::optional<int> score = numberField(game.readLine(), "score");
    ASSERT_TRUE(score.has_value());
    for (int round = 0; round < 5; ++round) {
        for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
            kill(game.pid(), signal);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    const ChildProcess::Ending ending = game.finish();
    EXPECT_TRUE(ending.exited) << "ended by signal " << ending.status;
    EXPECT_TRUE(ending.status == 128 + SIGTERM || ending.status == 128 + SIGINT || ending.status == 128 + SIGHUP)
        << "the status names one of the signals: " << ending.status;
    EXPECT_EQ(keptScore(), score);
}

// The reader of the game's output goes away: the next writes fail, and the
// run goes on to its end.
TEST_F(StopAndHideTest, AClosedOutputPipeIsNoStop)
{
    std::ofstream(script()) << "scene title\ndump\nframes 30\ndump\ndump\nset SoundEnable false\n";
    ChildProcess game(gameCommand(false));
    ASSERT_NE(game.readLine(), "(no answer)");
    game.closeOutput();
    const ChildProcess::Ending ending = game.finish();
    EXPECT_TRUE(ending.exited) << "ended by signal " << ending.status;
    const mw::SettingsStore store(dataDir());
    EXPECT_FALSE(store.getBoolForKey("SoundEnable", true)) << "the run went on after the pipe closed";
}

// An X server of the test's own, without a window manager.
class XServer {
public:
    XServer() : _server({"/usr/bin/Xvfb", "-displayfd", "1", "-screen", "0", "640x900x24", "-nolisten", "tcp"})
    {
        const std::string number = _server.readLine();
        if (number != "(no answer)") {
            _name = ":" + number;
            _display = XOpenDisplay(_name.c_str());
        }
    }
    ~XServer()
    {
        if (_display != nullptr) {
            XCloseDisplay(_display);
        }
        kill(_server.pid(), SIGTERM);
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    Display* display() const { return _display; }
    const std::string& name() const { return _name; }

    // The top-level window of that class, or 0.
    Window windowOfClass(const std::string& className) const
    {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        Window found = 0;
        XQueryTree(_display, DefaultRootWindow(_display), &root, &parent, &children, &count);
        for (unsigned int i = 0; i < count && found == 0; ++i) {
            XClassHint hint{};
            if (XGetClassHint(_display, children[i], &hint) != 0) {
                found = hint.res_class != nullptr && className == hint.res_class ? children[i] : 0;
                XFree(hint.res_name);
                XFree(hint.res_class);
            }
        }
        XFree(children);
        return found;
    }

private:
    ChildProcess _server;
    std::string _name;
    Display* _display = nullptr;
};

// The game plays in a real window; the window is hidden (unmapped, as a
// minimised window is without a window manager) and, out of sight, the
// process is killed outright: the game was kept when it went out of sight.
TEST_F(StopAndHideTest, AHiddenWindowKeepsTheGameBeforeTheProcessIsKilled)
{
    if (!std::filesystem::exists("/usr/bin/Xvfb")) {
        GTEST_SKIP() << "no Xvfb";
    }
    const XServer server;
    ASSERT_NE(server.display(), nullptr) << "Xvfb did not start";
    ChildProcess game(gameCommand(true), {"SDL_VIDEODRIVER=x11", "DISPLAY=" + server.name()});
    const std::optional<int> score = numberField(game.readLine(), "score");
    ASSERT_TRUE(score.has_value());
    const Window window = server.windowOfClass("org.marblewick.Marblewick");
    ASSERT_NE(window, 0u);
    ASSERT_NE(keptScore(), score) << "not kept before the window is hidden";

    XUnmapWindow(server.display(), window);
    XFlush(server.display());
    std::optional<int> kept;
    for (int wait = 0; wait < 200 && kept != score; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        kept = keptScore();
    }
    kill(game.pid(), SIGKILL);
    const ChildProcess::Ending ending = game.finish();
    EXPECT_FALSE(ending.exited);
    EXPECT_EQ(keptScore(), score);
}

} // namespace
