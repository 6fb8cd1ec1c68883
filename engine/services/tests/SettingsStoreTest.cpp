/*
 * Tests the settings store on real SQLite files in temporary folders. Most tests write through one
 * store, flush it, and then read through a second store or a plain SQLite connection, because a
 * value that only the first store remembers proves nothing about the file. A parameterised suite
 * puts unusable files in the store's place and expects them moved aside and replaced. The rest
 * cover the fallback to memory, failing writes and killed writers in child processes, and the
 * listener called after a commit.
 */
#include "mw/services/SettingsStore.h"

#include "mw/testing/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

using mw::SettingsStore;
using ValueType = SettingsStore::ValueType;

std::string readFile(const std::string& path)
{
    // A file that cannot be opened reads as an empty string, so a missing file shows up as a
    // failed comparison in the test.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const std::string& path, const std::string& bytes)
{
    // The unnamed stream is closed at the end of the statement, so the bytes are in the file
    // before the caller goes on. Earlier content is replaced.
    std::ofstream(path, std::ios::binary) << bytes;
}

// The verdict of SQLite's own quick check on a file, opened independently of
// the store (read-write, so that a journal left by a kill is rolled back).
std::string quickCheck(const std::string& path)
{
    sqlite3* database = nullptr;
    std::string verdict = "cannot open";
    // Without the create flag a missing file gives "cannot open"; with it SQLite would make an
    // empty database that passes the check.
    if (sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        sqlite3_prepare_v2(database, "PRAGMA quick_check", -1, &check, nullptr);
        // One row is enough: a sound database gives the single row "ok", a damaged one starts with
        // a description of a problem. If the statement cannot be prepared, check stays null and
        // the error text becomes the verdict.
        if (check != nullptr && sqlite3_step(check) == SQLITE_ROW) {
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        } else {
            verdict = sqlite3_errmsg(database);
        }
        sqlite3_finalize(check);
    }
    // SQLite usually gives a handle even when opening fails, so it is closed on both paths; a null
    // handle is accepted.
    sqlite3_close_v2(database);
    return verdict;
}

std::vector<std::string> filesIn(const std::string& directory)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        names.push_back(entry.path().filename().string());
    }
    // A directory is listed in no fixed order; sorting lets a test compare the names with a
    // literal list.
    std::sort(names.begin(), names.end());
    return names;
}

// A store file whose schema is made by the statements given: SQLite finds
// nothing wrong with it, but it is not the store's own.
std::function<void(const std::string&)> withSchema(std::string statements)
{
    // The statements are captured by value because the function runs long after withSchema has
    // returned, when the test case passes its path.
    return [statements](const std::string& path) {
        sqlite3* database = nullptr;
        sqlite3_open(path.c_str(), &database);
        char* error = nullptr;
        sqlite3_exec(database, statements.c_str(), nullptr, nullptr, &error);
        // The pointer stays null when all statements succeed. The message is streamed only on
        // failure, when it is set.
        EXPECT_EQ(error, nullptr) << error;
        sqlite3_free(error);
        sqlite3_close(database);
    };
}

// The same columns as the table in AFileMadeByEarlierVersionsKeepsItsRecords, which the store must
// accept. Cases that add a trigger or a table to it are therefore refused for that addition alone.
constexpr const char* kOwnTable =
    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value INTEGER NOT NULL);";

// GoogleTest builds a new fixture object for each test, so no test sees the files of another.
class SettingsStoreTest : public ::testing::Test {
protected:
    std::string storePath() const { return directory.file("settings.sqlite"); }

    mw::testing::TemporaryFolder directory{"mw-services"};
};

TEST_F(SettingsStoreTest, ReadsGiveTheReadersDefaultUntilAKeyIsWritten)
{
    SettingsStore store(directory.pathWithSeparator());
    EXPECT_TRUE(store.isPersistent());
    EXPECT_TRUE(store.getBoolForKey("SoundEnable", true));
    EXPECT_FALSE(store.getBoolForKey("SoundEnable", false));
    EXPECT_EQ(store.getIntegerForKey("TimerHighScore-0", -1), -1);

    store.setBoolForKey("SoundEnable", false);
    store.setIntegerForKey("TimerHighScore-0", 0);
    // The lowest int is written as a subtraction because 2147483648 does not fit an int, so
    // negating it would not give an int constant.
    store.setIntegerForKey("EndlessHighScore-2", -2147483647 - 1);
    // The defaults given here differ from the stored values, so a lost write would show. The
    // stored 0 in particular must not be taken for a missing key.
    EXPECT_FALSE(store.getBoolForKey("SoundEnable", true));
    EXPECT_EQ(store.getIntegerForKey("TimerHighScore-0", -1), 0);
    EXPECT_EQ(store.getIntegerForKey("EndlessHighScore-2", 0), -2147483647 - 1);
}

TEST_F(SettingsStoreTest, AKeyReadWithTheOtherTypeConverts)
{
    SettingsStore store(directory.pathWithSeparator());
    store.setIntegerForKey("Number", 7);
    store.setBoolForKey("Flag", true);
    // 7 reads as true and true reads as 1; the defaults, false and 5, would give the test away if
    // the conversion fell back to them.
    EXPECT_TRUE(store.getBoolForKey("Number", false));
    EXPECT_EQ(store.getIntegerForKey("Flag", 5), 1);
}

TEST_F(SettingsStoreTest, EntriesListEveryKeySortedWithItsTypeAndValue)
{
    SettingsStore store(directory.pathWithSeparator());
    store.setIntegerForKey("b", 39999);
    store.setBoolForKey("a", true);
    store.setBoolForKey("c", false);
    // The second write to "b" replaces the first, so three entries are expected and not four. The
    // keys are first written in the order b, a, c, so a list in order of insertion would fail.
    store.setIntegerForKey("b", 40000);
    const std::vector<SettingsStore::Entry> entries = store.entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "a");
    EXPECT_EQ(entries[0].type, ValueType::Boolean);
    EXPECT_EQ(entries[0].value, 1);
    EXPECT_EQ(entries[1].key, "b");
    EXPECT_EQ(entries[1].type, ValueType::Integer);
    EXPECT_EQ(entries[1].value, 40000);
    EXPECT_EQ(entries[2].key, "c");
    EXPECT_EQ(entries[2].value, 0);
}

TEST_F(SettingsStoreTest, UnflushedWritesAreLostWhenTheStoreIsReopened)
{
    {
        SettingsStore store(directory.pathWithSeparator());
        store.setIntegerForKey("Kept", 1);
        ASSERT_TRUE(store.flush());
        // This 2 replaces the flushed 1 only inside the store object. The scope ends without a
        // flush, so the reopened store must find 1 again.
        store.setIntegerForKey("Kept", 2);
        store.setBoolForKey("Lost", true);
        EXPECT_EQ(store.getIntegerForKey("Kept", 0), 2);
    }
    SettingsStore reopened(directory.pathWithSeparator());
    EXPECT_EQ(reopened.getIntegerForKey("Kept", 0), 1);
    EXPECT_FALSE(reopened.getBoolForKey("Lost", false));
}

TEST(SettingsStoreTextTest, TextsOfAnyBytesComeBackAfterAFlushAndNewWritersReplaceThem)
{
    mw::testing::TemporaryFolder folder;
    // The zero byte is added as a string of its own because a literal would be cut short there,
    // and \xff is not valid UTF-8. A store that treated texts as C strings would lose the end. The
    // space after \xff matters: without it the "e" of "end" would be read as another hex digit.
    const std::string recording = std::string("frames 200\ntap 240 330\n") + std::string(1, '\0') + "\xff end";
    {
        SettingsStore store(folder.path());
        store.setStringForKey("DailyRun-1", recording);
        store.setStringForKey("DailyName", "first");
        store.setIntegerForKey("Number", 7);
        EXPECT_EQ(store.getStringForKey("DailyRun-1", "none"), recording);
        ASSERT_TRUE(store.flush());
    }
    SettingsStore other(folder.path());
    EXPECT_EQ(other.getStringForKey("DailyRun-1", "none"), recording);
    EXPECT_EQ(other.getStringForKey("Number", "none"), "none") << "another type reads as the default";
    EXPECT_EQ(other.getStringForKey("Missing", "none"), "none");
    other.setStringForKey("DailyName", "second");
    ASSERT_TRUE(other.flush());
    const std::vector<SettingsStore::Entry> entries = other.entries();
    const auto name = std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.key == "DailyName"; });
    ASSERT_NE(name, entries.end());
    EXPECT_EQ(name->type, ValueType::Text);
    EXPECT_EQ(name->text, "second");
    // A third store, opened while the second is still alive, shows that the replacement is in the
    // file and not only in the memory of its writer.
    EXPECT_EQ(SettingsStore(folder.path()).getStringForKey("DailyName", ""), "second");
}

TEST_F(SettingsStoreTest, FlushedWritesSurviveWithTheirTypes)
{
    // A key spliced into the SQL text would end the string at its quote and break the statement;
    // it must come back as plain data.
    const std::string awkwardKey = "it's \"quoted\"; DROP TABLE settings; --";
    {
        SettingsStore store(directory.pathWithSeparator());
        store.setBoolForKey("MusicEnable", false);
        store.setIntegerForKey("PuzzleHighScore-99", 123456);
        store.setIntegerForKey(awkwardKey, 3);
        ASSERT_TRUE(store.flush());
        // The key is already in the file by now, so this flush has to replace a row. The reopened
        // store must show 123457 and still only three entries.
        store.setIntegerForKey("PuzzleHighScore-99", 123457);
        ASSERT_TRUE(store.flush());
    }
    SettingsStore reopened(directory.pathWithSeparator());
    EXPECT_FALSE(reopened.getBoolForKey("MusicEnable", true));
    EXPECT_EQ(reopened.getIntegerForKey("PuzzleHighScore-99", 0), 123457);
    EXPECT_EQ(reopened.getIntegerForKey(awkwardKey, 0), 3);
    ASSERT_EQ(reopened.entries().size(), 3u);
    // The order is by byte, capitals before small letters: MusicEnable, PuzzleHighScore-99, then
    // the awkward key with its small "i". The first entry is therefore the boolean.
    EXPECT_EQ(reopened.entries()[0].type, ValueType::Boolean);
}

// Files written before the schema was checked made their table with
// IF NOT EXISTS; SQLite keeps the statement without it, so they stay in use.
TEST_F(SettingsStoreTest, AFileMadeByEarlierVersionsKeepsItsRecords)
{
    withSchema("CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
               "value INTEGER NOT NULL);"
               "INSERT INTO settings VALUES('TimerHighScore-1', 1, 95)")(storePath());
    ::testing::internal::CaptureStderr();
    SettingsStore store(directory.pathWithSeparator());
    // The store reports on stderr when it moves a file aside, so silence here, with no
    // ".unusable-1" file below, shows that the file was used in place.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(store.getIntegerForKey("TimerHighScore-1", 0), 95);
    store.setIntegerForKey("TimerHighScore-1", 90);
    EXPECT_TRUE(store.flush());
    EXPECT_FALSE(std::filesystem::exists(storePath() + ".unusable-1"));
}

// A damaged file may hold any number for a boolean record; it reads as 0 or 1.
TEST_F(SettingsStoreTest, ABooleanRecordWithAnotherNumberReadsAsZeroOrOne)
{
    {
        SettingsStore store(directory.pathWithSeparator());
        store.setBoolForKey("SoundEnable", true);
        store.setBoolForKey("MusicEnable", false);
        ASSERT_TRUE(store.flush());
    }
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(storePath().c_str(), &database), SQLITE_OK);
    // setBoolForKey takes only a bool, so numbers such as 3 and -7 have to be put into the file by
    // plain SQL. Neither is zero, so both records must read as 1, even MusicEnable, which was
    // saved as false.
    sqlite3_exec(database, "UPDATE settings SET value = 3 WHERE key = 'SoundEnable'", nullptr, nullptr, nullptr);
    sqlite3_exec(database, "UPDATE settings SET value = -7 WHERE key = 'MusicEnable'", nullptr, nullptr, nullptr);
    sqlite3_close(database);

    const SettingsStore reopened(directory.pathWithSeparator());
    ASSERT_EQ(reopened.entries().size(), 2u);
    for (const SettingsStore::Entry& entry : reopened.entries()) {
        EXPECT_EQ(entry.type, ValueType::Boolean) << entry.key;
        EXPECT_EQ(entry.value, 1) << entry.key;
    }
    EXPECT_EQ(reopened.getIntegerForKey("SoundEnable", 0), 1);
}

TEST_F(SettingsStoreTest, ADirectoryWithoutTrailingSeparatorNamesTheSameFile)
{
    std::string withoutSeparator = directory.pathWithSeparator();
    // The path from the folder ends in a separator, which is the one character removed here.
    withoutSeparator.pop_back();
    SettingsStore store(withoutSeparator);
    EXPECT_EQ(store.filePath(), storePath());
}

// Each case leaves a file the store cannot use where the store expects it.
struct UnusableFileCase {
    // Becomes part of the test's name, so it must be unique in the list and made of letters,
    // digits or underscores only.
    const char* name;
    // Called with the full path of the store file before a store is opened on it.
    std::function<void(const std::string& path)> make;
};

void writeGarbage(const std::string& path)
{
    // These bytes do not start with SQLite's file header. The second file has the name under which
    // SQLite looks for a write-ahead log, so a log left in place would sit next to the new
    // database.
    writeFile(path, std::string(5000, 'x') + "not a database");
    writeFile(path + "-wal", "garbage log");
}

void writeForeignDatabase(const std::string& path)
{
    sqlite3* database = nullptr;
    sqlite3_open(path.c_str(), &database);
    // The table has the store's name but other columns, so looking for the name alone would not
    // tell it apart.
    sqlite3_exec(database, "CREATE TABLE settings(name TEXT, size REAL)", nullptr, nullptr, nullptr);
    sqlite3_close(database);
}

// A store of many records whose pages after the first are overwritten: the
// header is intact, so only the integrity check finds the damage.
void writeDamagedPages(const std::string& path)
{
    {
        // The store takes a directory and adds the file name itself, so the path is cut after its
        // last slash: "/a/b/settings.sqlite" gives "/a/b/". The path must end in the store's own
        // file name for this to hit the same file.
        SettingsStore store(path.substr(0, path.rfind('/') + 1));
        // The many records make the file longer than its first 4096 bytes; a shorter file would
        // pass through the loop below unchanged.
        for (int index = 0; index < 2000; ++index) {
            store.setIntegerForKey("Record-" + std::to_string(index), index);
        }
        store.flush();
    }
    std::string bytes = readFile(path);
    // SQLite's header takes the first 100 bytes of the file, well before this offset. From here
    // every seventh byte is replaced by the low byte of offset * 31: at 4096 that is 0, at 4103 it
    // is 217.
    for (std::size_t offset = 4096; offset < bytes.size(); offset += 7) {
        bytes[offset] = static_cast<char>(offset * 31);
    }
    writeFile(path, bytes);
}

// A store whose key index no longer matches its table: one key in the
// index's page is changed. The quick check passes such a file, and every
// later write to it fails as corrupt.
void writeIndexOutOfStep(const std::string& path)
{
    {
        SettingsStore store(path.substr(0, path.rfind('/') + 1));
        // So few records fit in one index page, so the index's root page holds the keys
        // themselves. With many more, the root would mainly point to other pages and the search
        // below could miss the key.
        for (int index = 0; index < 20; ++index) {
            store.setIntegerForKey("Record-" + std::to_string(index), index);
        }
        store.flush();
    }
    sqlite3* database = nullptr;
    sqlite3_open(path.c_str(), &database);
    sqlite3_stmt* query = nullptr;
    // SQLite keeps a TEXT PRIMARY KEY in an index of its own; the query gets the number of that
    // index's root page and the page size.
    sqlite3_prepare_v2(database,
                       "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_schema "
                       "WHERE type = 'index' AND tbl_name = 'settings'",
                       -1, &query, nullptr);
    ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
    const std::size_t pageSize = static_cast<std::size_t>(sqlite3_column_int(query, 1));
    // Pages are counted from 1, so with 4096-byte pages root page 3 starts at byte 8192.
    const std::size_t pageStart = (static_cast<std::size_t>(sqlite3_column_int(query, 0)) - 1) * pageSize;
    sqlite3_finalize(query);
    sqlite3_close(database);
    std::string bytes = readFile(path);
    // The table holds the same key text, so the search starts at the index's page, and the
    // assertion below makes sure that the hit lies inside it. A key not found gives npos and fails
    // there too.
    const std::size_t key = bytes.find("Record-13", pageStart);
    ASSERT_LT(key, pageStart + pageSize);
    // Position 7 is the first digit, so "Record-13" becomes "Record-93", a key the table does not
    // have.
    bytes[key + 7] = '9';
    writeFile(path, bytes);
}

// GoogleTest finds this function by the argument's type and uses it to print the parameter;
// without it the struct would be shown as raw bytes.
void PrintTo(const UnusableFileCase& unusableCase, std::ostream* out)
{
    *out << unusableCase.name;
}

class SettingsStoreUnusableFileTest : public SettingsStoreTest,
                                      public ::testing::WithParamInterface<UnusableFileCase> {};

TEST_P(SettingsStoreUnusableFileTest, IsMovedAsideAndAFreshStoreStarts)
{
    GetParam().make(storePath());
    // Read before the store opens the path, since afterwards another file lies there.
    const std::string original = readFile(storePath());

    ::testing::internal::CaptureStderr();
    {
        SettingsStore store(directory.pathWithSeparator());
        EXPECT_TRUE(store.isPersistent());
        EXPECT_TRUE(store.entries().empty());
        EXPECT_TRUE(store.getBoolForKey("SoundEnable", true));
        // An empty store is not enough: the new file must also take a write, which the reopened
        // store at the end reads back.
        store.setIntegerForKey("After", 5);
        EXPECT_TRUE(store.flush());
    }
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("moved it to " + storePath() + ".unusable-1"), std::string::npos) << log;

    // The moved file must match byte for byte, so whatever the store does to judge a file must
    // leave no trace in it.
    EXPECT_EQ(readFile(storePath() + ".unusable-1"), original);
    EXPECT_EQ(quickCheck(storePath()), "ok");
    SettingsStore reopened(directory.pathWithSeparator());
    EXPECT_EQ(reopened.getIntegerForKey("After", 0), 5);
}

// The schema cases are valid databases that a simpler check would accept. NoUniqueKey has the
// right columns but would keep a key twice, AFailingCheck refuses any value from 0 up, and AView
// has the right name and columns but takes no inserts. ADeletingTrigger is the subtlest: an insert
// succeeds and the table is empty afterwards. The function at the end turns each case's name into
// the test's name.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsStoreUnusableFileTest,
    ::testing::Values(
        UnusableFileCase{"Garbage", writeGarbage}, UnusableFileCase{"ForeignDatabase", writeForeignDatabase},
        UnusableFileCase{"DamagedPages", writeDamagedPages}, UnusableFileCase{"IndexOutOfStep", writeIndexOutOfStep},
        UnusableFileCase{"NoUniqueKey", withSchema("CREATE TABLE settings(key TEXT NOT NULL, "
                                                   "type INTEGER NOT NULL, value INTEGER NOT NULL)")},
        UnusableFileCase{"AView", withSchema("CREATE TABLE other(key, type, value);"
                                             "CREATE VIEW settings AS SELECT * FROM other")},
        UnusableFileCase{"AnIntegerKey", withSchema("CREATE TABLE settings(key INTEGER PRIMARY KEY, "
                                                    "type INTEGER NOT NULL, value INTEGER NOT NULL)")},
        UnusableFileCase{"AFailingCheck", withSchema("CREATE TABLE settings(key TEXT PRIMARY KEY NOT "
                                                     "NULL, type INTEGER NOT NULL, value INTEGER NOT "
                                                     "NULL CHECK(value < 0))")},
        UnusableFileCase{"AnAbortingTrigger",
                         withSchema(std::string(kOwnTable) + "CREATE TRIGGER refuse BEFORE INSERT ON settings "
                                                             "BEGIN SELECT RAISE(ABORT, 'no'); END")},
        UnusableFileCase{"ADeletingTrigger",
                         withSchema(std::string(kOwnTable) + "CREATE TRIGGER vanish AFTER INSERT ON settings "
                                                             "BEGIN DELETE FROM settings; END")},
        UnusableFileCase{"AnExtraTable", withSchema(std::string(kOwnTable) + "CREATE TABLE other(x)")}),
    [](const auto& info) { return std::string(info.param.name); });

// No log of the old file may stay next to the fresh store, and an earlier
// copy moved aside is kept.
TEST_F(SettingsStoreTest, GarbageMovedAsideLeavesNoLogBehindAndKeepsEarlierCopies)
{
    // The first free name is now ".unusable-2", so a store that always used number 1 would
    // overwrite this copy.
    writeFile(storePath() + ".unusable-1", "an earlier copy");
    writeGarbage(storePath());
    ::testing::internal::CaptureStderr();
    {
        // Opening the store is enough to move the file; nothing needs to be written.
        SettingsStore store(directory.pathWithSeparator());
    }
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(readFile(storePath() + ".unusable-1"), "an earlier copy");
    std::vector<std::string> files = filesIn(directory.pathWithSeparator());
    // The garbage log may have been moved along with its database or removed; both are accepted,
    // so its new name is dropped if present. A "settings.sqlite-wal" left behind would still fail
    // the comparison.
    std::erase(files, "settings.sqlite.unusable-2-wal");
    EXPECT_EQ(files, (std::vector<std::string>{"settings.sqlite", "settings.sqlite.unusable-1",
                                               "settings.sqlite.unusable-2"}));
}

void expectWorksInMemoryOnly(const std::string& directoryPath)
{
    ::testing::internal::CaptureStderr();
    // The store reports the fallback while it is being constructed, so the capture encloses only
    // this line.
    SettingsStore store(directoryPath);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("kept in memory only"), std::string::npos) << log;
    EXPECT_FALSE(store.isPersistent());
    store.setIntegerForKey("Score", 10);
    // The failed flush tells the caller that nothing was saved, while the value stays readable for
    // as long as the store lives.
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(store.getIntegerForKey("Score", 0), 10);
    EXPECT_EQ(store.entries().size(), 1u);
}

TEST_F(SettingsStoreTest, ADirectoryThatIsAFileLeavesTheStoreInMemory)
{
    // SQLite cannot create a file beneath a plain file, so the store has nowhere to put its
    // database.
    writeFile(directory.file("plain-file"), "not a directory");
    expectWorksInMemoryOnly(directory.file("plain-file"));
}

TEST_F(SettingsStoreTest, AReadOnlyDirectoryLeavesTheStoreInMemory)
{
    // Root may write despite the permissions, so the store would find a usable directory and the
    // expectations would fail.
    if (geteuid() == 0) {
        GTEST_SKIP() << "permissions do not bind the superuser";
    }
    // Read and execute rights remain, so the directory can still be listed by filesIn below, but
    // no file can be created in it.
    std::filesystem::permissions(directory.pathWithSeparator(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    expectWorksInMemoryOnly(directory.pathWithSeparator());
    EXPECT_TRUE(filesIn(directory.pathWithSeparator()).empty());
}

// In a child process whose file-size limit makes every write fail, as on a
// full disk: the flush fails, the values stay readable, and once space is
// back the next flush writes them.
TEST_F(SettingsStoreTest, AFailedFlushKeepsItsWritesForTheNextFlush)
{
    {
        // This store is closed before the fork, since an SQLite connection must not be carried
        // into a child process. It also leaves a file with one record, so the child opens an
        // existing store.
        SettingsStore store(directory.pathWithSeparator());
        store.setIntegerForKey("Before", 1);
        ASSERT_TRUE(store.flush());
    }
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // Writing past the limit raises SIGXFSZ, which ends the process by default. Once it is
        // ignored, the write returns an error instead, as it would on a full disk.
        signal(SIGXFSZ, SIG_IGN);
        // Opened before the limit is lowered, so that the flush is what fails and not the opening.
        SettingsStore store(directory.pathWithSeparator());
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        const rlim_t unlimited = limit.rlim_cur;
        // Only the soft limit goes to 0. A process without privileges may raise it again up to the
        // hard limit, which the retry below depends on.
        limit.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &limit);
        store.setIntegerForKey("During", 2);
        const bool failed = !store.flush();
        const bool readable = store.getIntegerForKey("During", 0) == 2;
        limit.rlim_cur = unlimited;
        setrlimit(RLIMIT_FSIZE, &limit);
        const bool retried = store.flush();
        // The child's findings travel in its exit code, since a failed expectation there would not
        // reach the parent's test result. _exit also skips the exit handlers inherited from the
        // parent.
        _exit(failed && readable && retried ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit code means something only if the child ended by itself; a child killed by a signal
    // stops the test here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(quickCheck(storePath()), "ok");
    SettingsStore reopened(directory.pathWithSeparator());
    EXPECT_EQ(reopened.getIntegerForKey("Before", 0), 1);
    EXPECT_EQ(reopened.getIntegerForKey("During", 0), 2);
}

// The writer continues the count it finds in the store: each round it writes
// the counter, one record per count and a flag, flushes, and only then
// reports the count through the pipe.
[[noreturn]] void runCountingWriter(const std::string& directoryPath, int reportPipe)
{
    SettingsStore store(directoryPath);
    int count = store.getIntegerForKey("Counter", 0);
    for (;;) {
        ++count;
        store.setIntegerForKey("Counter", count);
        store.setIntegerForKey("Record-" + std::to_string(count), count);
        store.setBoolForKey("Even", count % 2 == 0);
        // The flush comes first, so a count in the pipe is already committed. A few bytes are
        // written to a pipe in one piece, so a kill cannot leave half a count for the reader.
        if (!store.flush() || write(reportPipe, &count, sizeof count) != sizeof count) {
            _exit(1);
        }
    }
}

// Reads reports until the pipe closes or, with stopAfterFirst, after one;
// gives the last count reported (0 without a report).
int readReports(int pipe, bool stopAfterFirst)
{
    int last = 0;
    int count = 0;
    // Once the pipe is empty and its last write end is closed, read returns 0 and the loop ends.
    // The parent must therefore close its own copy of the write end, or it would wait forever.
    while (read(pipe, &count, sizeof count) == sizeof count) {
        last = count;
        if (stopAfterFirst) {
            break;
        }
    }
    return last;
}

TEST_F(SettingsStoreTest, AWriterKilledAtAnyMomentLosesNothingItFlushed)
{
    // The fixed seed repeats the same sequence of delays in each run, although the exact moment of
    // a kill still depends on the system.
    std::minstd_rand random(20240611);
    // The highest count known to be flushed, carried from round to round because all writers share
    // one store file.
    int flushedCount = 0;
    for (int round = 0; round < 100; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            close(pipeEnds[0]);
            runCountingWriter(directory.pathWithSeparator(), pipeEnds[1]);
        }
        close(pipeEnds[1]);
        // Waiting for one report makes sure the writer is at work before it is killed. The report
        // must be higher than flushedCount because the writer goes on from the stored counter:
        // with 40 known as flushed, the first report is at least 41.
        ASSERT_GT(readReports(pipeEnds[0], true), flushedCount) << "round " << round;
        // A pause of 0 to 3999 microseconds, so that kills land at different points of a write.
        usleep(static_cast<useconds_t>(random() % 4000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // A writer whose flush or report failed leaves through _exit(1) and was not ended by the
        // signal, so it is caught here.
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer failed in round " << round;
        // Reports sent before the kill are still in the pipe and are read to the end now. Without
        // any, readReports gives 0 and the maximum keeps the earlier count.
        flushedCount = std::max(flushedCount, readReports(pipeEnds[0], false));
        close(pipeEnds[0]);

        ASSERT_EQ(quickCheck(storePath()), "ok") << "round " << round;
        SettingsStore store(directory.pathWithSeparator());
        // The counter may be ahead of the last report, because a writer can die after the commit
        // and before it writes to the pipe.
        ASSERT_GE(store.getIntegerForKey("Counter", 0), flushedCount);
        // Each round's record is flushed together with its counter, so a record missing below
        // flushedCount would mean that a commit was lost.
        for (int count = 1; count <= flushedCount; ++count) {
            ASSERT_EQ(store.getIntegerForKey("Record-" + std::to_string(count), 0), count) << "round " << round;
        }
    }
    // A file left by a killed writer must be recovered in place, never taken for a damaged one and
    // moved aside.
    for (const std::string& name : filesIn(directory.pathWithSeparator())) {
        EXPECT_EQ(name.find("unusable"), std::string::npos) << name;
    }
}

// The page copies the file to lasting storage on this call: it must come
// after every commit, and only then, with the committed value already in the file.
TEST_F(SettingsStoreTest, TheFlushedListenerRunsAfterEachCommitOnly)
{
    SettingsStore store(directory.path());
    std::vector<std::string> seen;
    store.setFlushedListener([&] {
        // A second store sees only what is in the file, so a listener called before the commit
        // would record an old value, or -1 for a missing key.
        SettingsStore reader(directory.path());
        seen.push_back(std::to_string(reader.getIntegerForKey("Score", -1)));
    });
    // Nothing has been written yet, so there is nothing to commit and no call. The same goes for
    // the repeated flush after the 7: four flushes, two calls.
    EXPECT_TRUE(store.flush());
    store.setIntegerForKey("Score", 7);
    EXPECT_TRUE(store.flush());
    EXPECT_TRUE(store.flush());
    store.setIntegerForKey("Score", 9);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(seen, (std::vector<std::string>{"7", "9"}));
}

TEST_F(SettingsStoreTest, AStoreInMemoryNeverCallsTheFlushedListener)
{
    writeFile(directory.file("plain-file"), "not a directory");
    SettingsStore store(directory.file("plain-file"));
    int calls = 0;
    store.setFlushedListener([&] { ++calls; });
    store.setBoolForKey("Sound", true);
    // The flush fails because there is no file to commit to, so there is nothing for the listener
    // to copy.
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(calls, 0);
}

} // namespace
