// The settings store on storage that fails under it: a read-only file system
// and a full one, for the store itself and for the game run by a script.
// Each gives a log line, no crash, and the values the game has stay readable.
#include "MountedTmpfs.h"
#include "mw/testing/TemporaryFolder.h"

#include "mw/services/SettingsStore.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

using mw::SettingsStore;

class StorageFaultTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!disk.isMounted()) {
            GTEST_SKIP() << "no privilege to mount a tmpfs here";
        }
    }

    // A store with the player's records, flushed and closed.
    void writeRecords() const
    {
        SettingsStore store(scratch.path());
        store.setIntegerForKey("EndlessHighScore-0", 123456);
        store.setBoolForKey("UnlockedLevel-0", true);
        ASSERT_TRUE(store.flush());
    }

    mw::testing::TemporaryFolder scratch{"mw-storage"};
    MountedTmpfs disk{scratch.path(), "256k"};
};

TEST_F(StorageFaultTest, AReadOnlyDiskKeepsTheRecordsReadableAndTheWritesInMemory)
{
    writeRecords();
    ASSERT_TRUE(disk.setReadOnly(true));
    ::testing::internal::CaptureStderr();
    {
        SettingsStore store(scratch.path());
        EXPECT_EQ(store.getIntegerForKey("EndlessHighScore-0", 0), 123456);
        EXPECT_TRUE(store.getBoolForKey("UnlockedLevel-0", false));
        store.setIntegerForKey("EndlessHighScore-0", 200000);
        EXPECT_FALSE(store.flush());
        EXPECT_EQ(store.getIntegerForKey("EndlessHighScore-0", 0), 200000);
    }
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("settings store"), std::string::npos) << log;

    ASSERT_TRUE(disk.setReadOnly(false));
    const SettingsStore reopened(scratch.path());
    EXPECT_EQ(reopened.getIntegerForKey("EndlessHighScore-0", 0), 123456);
}

TEST_F(StorageFaultTest, AFullDiskFailsTheFlushAndKeepsEveryValue)
{
    writeRecords();
    ::testing::internal::CaptureStderr();
    SettingsStore store(scratch.path());
    bool flushed = true;
    int written = 0;
    for (; flushed && written < 100000; ++written) {
        store.setIntegerForKey("Filler-" + std::to_string(written) + std::string(200, 'x'), written);
        flushed = store.flush();
    }
    const std::string log = ::testing::internal::GetCapturedStderr();
    ASSERT_FALSE(flushed) << "the disk never filled";
    EXPECT_NE(log.find("cannot be written"), std::string::npos) << log;
    EXPECT_EQ(store.getIntegerForKey("EndlessHighScore-0", 0), 123456);
    EXPECT_EQ(store.getIntegerForKey("Filler-" + std::to_string(written - 1) + std::string(200, 'x'), -1), written - 1);
}

// What a run of the executable printed and how it ended.
struct GameRun {
    int status = -1;
    bool signalled = false;
    std::string output;
};

GameRun runGame(const std::string& script, const std::string& dataDir)
{
    const std::string binary = std::string(std::getenv("MW_BINARY_DIR")) + "/bin/marblewick";
    const std::string command = binary + " --script " + script + " --data-dir " + dataDir + " 2>&1";
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    while (pipe != nullptr && std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        run.output += buffer.data();
    }
    const int status = pipe != nullptr ? pclose(pipe) : -1;
    run.signalled = WIFSIGNALED(status);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The game on a read-only disk: a game is played and left (which flushes),
// a setting is written; the run goes through to its end with the player's
// records and the new setting in memory, the failed write reported.
TEST_F(StorageFaultTest, TheGameGoesOnWithWhatItHasOnAReadOnlyDisk)
{
    writeRecords();
    ASSERT_TRUE(disk.setReadOnly(true));
    const mw::testing::TemporaryFolder scripts("mw-storage-script");
    const std::string script = scripts.path() + "/play.script";
    std::ofstream(script) << "seed 3\nscene classic 0\nautoplay 3\nscene title\nset SoundEnable false\nsettings\n";

    const GameRun run = runGame(script, scratch.path());
    EXPECT_FALSE(run.signalled) << run.output;
    EXPECT_EQ(run.status, 1) << "the failed write makes the run's status 1\n" << run.output;
    EXPECT_NE(run.output.find("could not be written"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\"EndlessHighScore-0\":123456"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\"SoundEnable\":false"), std::string::npos) << run.output;
}

// A screenshot onto a full disk: the run says it failed (status 1) and
// leaves no short picture behind.
TEST_F(StorageFaultTest, AScreenshotOntoAFullDiskFailsTheRun)
{
    {
        std::ofstream filler(scratch.path() + "/filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
        }
    }
    const mw::testing::TemporaryFolder elsewhere("mw-storage-script");
    const std::string script = elsewhere.path() + "/shot.script";
    const std::string shot = scratch.path() + "/shot.png";
    std::ofstream(script) << "scene title\nframes 2\nscreenshot " << shot << "\n";

    const GameRun run = runGame(script, elsewhere.path() + "/data");
    EXPECT_FALSE(run.signalled) << run.output;
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_FALSE(std::filesystem::exists(shot)) << "a short picture was left";
    EXPECT_FALSE(std::filesystem::exists(shot + ".partial"));
}

} // namespace
