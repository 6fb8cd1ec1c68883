// The settings store shared by real processes on one data folder: several
// game instances, a file replaced, emptied, linked or moved under a running
// one, and a file locked by another program when the game starts. Each
// process is mw_store_writer, driven line by line, so the order of the
// writes between processes is exact.
#include "mw/testing/TemporaryFolder.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One mw_store_writer process on a data folder.
class StoreProcess {
public:
    explicit StoreProcess(const std::string& dataDir)
        : _process({std::string(std::getenv("MW_BINARY_DIR")) + "/bin/mw_store_writer", dataDir}),
          _greeting(_process.readLine())
    {
    }

    const std::string& greeting() const { return _greeting; }

    // Sends one command and gives the answer line.
    std::string ask(const std::string& line)
    {
        _process.writeLine(line);
        return _process.readLine();
    }

    std::string set(const std::string& key, int value) { return ask("set " + key + " " + std::to_string(value)); }

    // Ends its input and waits for it; its exit status, -1 when signalled.
    int finish()
    {
        const testsupport::ChildProcess::Ending ending = _process.finish();
        return ending.exited ? ending.status : -1;
    }

private:
    testsupport::ChildProcess _process;
    std::string _greeting;
};

class SharedStoreTest : public ::testing::Test {
protected:
    // A writer that died must fail its test, not end this process.
    void SetUp() override { signal(SIGPIPE, SIG_IGN); }

    std::string storeFile() const { return data.path() + "/settings.sqlite"; }

    // What a new instance started on the folder reads for a key.
    std::string readByNewInstance(const std::string& key)
    {
        StoreProcess reader(data.path());
        return reader.ask("get " + key);
    }

    mw::testing::TemporaryFolder data{"mw-shared-store"};
};

TEST_F(SharedStoreTest, AnInstanceWithAStaleBestNeverLowersTheRecordAnotherWrote)
{
    StoreProcess first(data.path());
    StoreProcess second(data.path());
    ASSERT_EQ(first.greeting(), "ready");
    ASSERT_EQ(second.greeting(), "ready");
    second.set("PuzzleHighScore-2", 4770);
    ASSERT_EQ(second.ask("flush"), "flushed");
    first.set("PuzzleHighScore-2", 4200);
    ASSERT_EQ(first.ask("flush"), "flushed");
    EXPECT_EQ(first.ask("get PuzzleHighScore-2"), "4770") << "the flush takes in the better record";
    EXPECT_EQ(first.finish(), 0);
    EXPECT_EQ(second.finish(), 0);
    EXPECT_EQ(readByNewInstance("PuzzleHighScore-2"), "4770");
}

// Every instance opens the folder first (each with nothing), then each in
// turn, in a shuffled order, writes its own result for every record and
// flushes: the file ends with the best of all of them, and a switch with
// the value of the last writer.
TEST_F(SharedStoreTest, EveryBestOfManyInstancesIsKept)
{
    for (const int count : {2, 3, 10}) {
        SCOPED_TRACE(std::to_string(count) + " instances");
        fs::remove_all(data.path());
        fs::create_directories(data.path());
        std::vector<std::unique_ptr<StoreProcess>> instances;
        for (int i = 0; i < count; ++i) {
            instances.push_back(std::make_unique<StoreProcess>(data.path()));
            ASSERT_EQ(instances.back()->greeting(), "ready");
        }
        std::vector<int> order(count);
        for (int i = 0; i < count; ++i) {
            order[i] = i;
        }
        std::shuffle(order.begin(), order.end(), std::minstd_rand(static_cast<unsigned>(count)));
        for (const int i : order) {
            StoreProcess& instance = *instances[i];
            instance.set("EndlessHighScore-1", 1000 * (i + 1));
            instance.set("EndlessHighLevel-1", i + 1);
            instance.set("TimerHighScore-0", 50 + i);
            instance.set("PuzzleHighStar-7", i % 4);
            instance.set("UnlockedLevel-7", i == 0 ? 1 : 0);
            instance.set("MusicEnable", i % 2);
            ASSERT_EQ(instance.ask("flush"), "flushed");
        }
        for (auto& instance : instances) {
            EXPECT_EQ(instance->finish(), 0);
        }
        StoreProcess reader(data.path());
        EXPECT_EQ(reader.ask("get EndlessHighScore-1"), std::to_string(1000 * count));
        EXPECT_EQ(reader.ask("get EndlessHighLevel-1"), std::to_string(count));
        EXPECT_EQ(reader.ask("get TimerHighScore-0"), "50");
        EXPECT_EQ(reader.ask("get PuzzleHighStar-7"), std::to_string(std::min(count - 1, 3)));
        EXPECT_EQ(reader.ask("get UnlockedLevel-7"), "1");
        EXPECT_EQ(reader.ask("get MusicEnable"), std::to_string(order.back() % 2));
    }
}

TEST_F(SharedStoreTest, ATimerRecordOfAnotherInstanceIsKeptUnlessFaster)
{
    StoreProcess first(data.path());
    StoreProcess second(data.path());
    second.set("TimerHighScore-1", 80);
    ASSERT_EQ(second.ask("flush"), "flushed");
    first.set("TimerHighScore-1", 95);
    ASSERT_EQ(first.ask("flush"), "flushed");
    EXPECT_EQ(readByNewInstance("TimerHighScore-1"), "80");
    first.set("TimerHighScore-1", 61);
    ASSERT_EQ(first.ask("flush"), "flushed");
    EXPECT_EQ(readByNewInstance("TimerHighScore-1"), "61");
}

// What happens to the store file while the game runs.
struct FileChange {
    const char* name;
    void (*apply)(const std::string& folder, const std::string& elsewhere);
};

void copyFile(const std::string& from, const std::string& to)
{
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

const FileChange kFileChanges[] = {
    {"an old copy renamed over it",
     [](const std::string& folder, const std::string& elsewhere) {
         fs::rename(elsewhere + "/old.sqlite", folder + "/settings.sqlite");
     }},
    {"a fresh empty file renamed over it",
     [](const std::string& folder, const std::string&) {
         std::FILE* file = std::fopen((folder + "/new").c_str(), "w");
         std::fclose(file);
         fs::rename(folder + "/new", folder + "/settings.sqlite");
     }},
    {"truncated to 0 bytes",
     [](const std::string& folder, const std::string&) { fs::resize_file(folder + "/settings.sqlite", 0); }},
    {"a symbolic link to a copy elsewhere",
     [](const std::string& folder, const std::string& elsewhere) {
         copyFile(folder + "/settings.sqlite", elsewhere + "/linked.sqlite");
         fs::remove(folder + "/settings.sqlite");
         fs::create_symlink(elsewhere + "/linked.sqlite", folder + "/settings.sqlite");
     }},
    {"removed", [](const std::string& folder, const std::string&) { fs::remove(folder + "/settings.sqlite"); }},
    {"garbage renamed over it",
     [](const std::string& folder, const std::string&) {
         std::FILE* file = std::fopen((folder + "/junk").c_str(), "w");
         std::fputs("this is not a database, but it is long enough to look like one............", file);
         std::fclose(file);
         fs::rename(folder + "/junk", folder + "/settings.sqlite");
     }},
    {"its folder renamed away and back",
     [](const std::string& folder, const std::string& elsewhere) {
         fs::rename(folder, elsewhere + "/moved");
         fs::rename(elsewhere + "/moved", folder);
     }},
};

// The game flushed a record, the file changes under it, the game flushes a
// second one: both are in the file at the path afterwards.
TEST_F(SharedStoreTest, AStoreFileChangedUnderTheGameGetsEverythingAtTheNextFlush)
{
    for (const FileChange& change : kFileChanges) {
        SCOPED_TRACE(change.name);
        const mw::testing::TemporaryFolder elsewhere("mw-shared-store-elsewhere");
        const std::string folder = data.path() + "/game";
        fs::remove_all(folder);
        fs::create_directories(folder);
        {
            StoreProcess earlier(folder);
            earlier.set("EndlessHighScore-0", 10);
            ASSERT_EQ(earlier.ask("flush"), "flushed");
        }
        copyFile(folder + "/settings.sqlite", elsewhere.path() + "/old.sqlite");
        StoreProcess game(folder);
        game.set("PuzzleHighScore-0", 1500);
        game.set("SoundEnable", 0);
        ASSERT_EQ(game.ask("flush"), "flushed");
        change.apply(folder, elsewhere.path());
        game.set("PuzzleHighScore-1", 2500);
        EXPECT_EQ(game.ask("flush"), "flushed");
        EXPECT_EQ(game.finish(), 0);

        StoreProcess reader(folder);
        EXPECT_EQ(reader.ask("get EndlessHighScore-0"), "10");
        EXPECT_EQ(reader.ask("get PuzzleHighScore-0"), "1500");
        EXPECT_EQ(reader.ask("get PuzzleHighScore-1"), "2500");
        EXPECT_EQ(reader.ask("get SoundEnable"), "0");
    }
}

// A flush while the folder is away cannot write; once it is back the next
// flush writes everything.
TEST_F(SharedStoreTest, AFlushWhileTheFolderIsAwayIsMadeGoodWhenItIsBack)
{
    const mw::testing::TemporaryFolder elsewhere("mw-shared-store-elsewhere");
    const std::string folder = data.path() + "/game";
    fs::create_directories(folder);
    StoreProcess game(folder);
    game.set("PuzzleHighScore-0", 1500);
    ASSERT_EQ(game.ask("flush"), "flushed");
    fs::rename(folder, elsewhere.path() + "/moved");
    game.set("PuzzleHighScore-1", 2500);
    EXPECT_EQ(game.ask("flush"), "not flushed");
    fs::rename(elsewhere.path() + "/moved", folder);
    game.set("PuzzleHighScore-2", 3500);
    EXPECT_EQ(game.ask("flush"), "flushed");
    EXPECT_EQ(game.finish(), 0);
    StoreProcess reader(folder);
    EXPECT_EQ(reader.ask("get PuzzleHighScore-0"), "1500");
    EXPECT_EQ(reader.ask("get PuzzleHighScore-1"), "2500");
    EXPECT_EQ(reader.ask("get PuzzleHighScore-2"), "3500");
}

// Another program holds the file's write lock while the game starts and at
// its first flush (each past the busy time-out); once the lock goes, the
// next flush writes what the game kept.
TEST_F(SharedStoreTest, AStoreLockedAtStartIsWrittenOnceTheLockGoes)
{
    {
        StoreProcess earlier(data.path());
        earlier.set("EndlessHighScore-0", 10);
        ASSERT_EQ(earlier.ask("flush"), "flushed");
    }
    sqlite3* locker = nullptr;
    ASSERT_EQ(sqlite3_open(storeFile().c_str(), &locker), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(locker, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    StoreProcess game(data.path());
    ASSERT_EQ(game.greeting(), "ready");
    game.set("PuzzleHighScore-4", 4200);
    EXPECT_EQ(game.ask("flush"), "not flushed");
    sqlite3_exec(locker, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(locker);
    EXPECT_EQ(game.ask("flush"), "flushed");
    EXPECT_EQ(game.ask("get EndlessHighScore-0"), "10") << "the file's records are taken in when it opens";
    EXPECT_EQ(game.finish(), 0);
    EXPECT_EQ(readByNewInstance("PuzzleHighScore-4"), "4200");
    EXPECT_EQ(readByNewInstance("EndlessHighScore-0"), "10");
}

} // namespace
