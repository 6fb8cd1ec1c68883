/*
 * Builds the mutation target that feeds damaged settings databases to the store and checks that it
 * recovers. Samples are store files written through SettingsStore, one small and one large, then
 * read back as bytes. The check puts the mutated bytes in an emptied directory, opens a store on
 * them, flushes a probe value, reopens to read it, and then has SQLite itself inspect the file.
 * The steps depend on that order, and the first to fail supplies the message.
 */
#include "MutationTargets.h"
#include "SampleFiles.h"

#include "mw/services/SettingsStore.h"

#include <sqlite3.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

using Bytes = MutationTarget::Bytes;

constexpr const char* kProbeKey = "Robustness-Probe";
// Non-zero because the reopened store is asked with 0 as the default, so a lost write cannot look
// like a kept one.
constexpr int kProbeValue = 4242;

// A store file as the game leaves it: the audio switches and records of
// every mode, small (a few keys) or spread over many pages (every level).
Bytes sampleStore(const std::string& directory, int levels)
{
    // The second sample reuses the directory of the first, whose keys would otherwise still be
    // there.
    fs::remove_all(directory);
    fs::create_directories(directory);
    {
        // The block ends the store's life before its file is read below.
        mw::SettingsStore store(directory);
        store.setBoolForKey("SoundEnable", false);
        store.setBoolForKey("MusicEnable", true);
        for (int difficulty = 0; difficulty < 3; ++difficulty) {
            const std::string d = std::to_string(difficulty);
            store.setBoolForKey("GameSaved-" + d, difficulty == 1);
            store.setIntegerForKey("GameSaved-Score-" + d, 39999 + difficulty);
            store.setIntegerForKey("EndlessHighScore-" + d, 123456 * (difficulty + 1));
            store.setIntegerForKey("TimerHighScore-" + d, difficulty == 2 ? -1 : 95);
        }
        // Zero levels leave the 14 keys above; 100 levels add three keys each and bring the total
        // to 314.
        for (int level = 0; level < levels; ++level) {
            const std::string l = std::to_string(level);
            store.setBoolForKey("UnlockedLevel-" + l, true);
            store.setIntegerForKey("PuzzleHighStar-" + l, 1 + level % 3);
            store.setIntegerForKey("PuzzleHighScore-" + l, 1000 * level);
        }
        store.flush();
    }
    return SampleFiles::read(directory + "/" + std::string(mw::SettingsStore::defaultFileName));
}

std::string integrityCheck(const std::string& path)
{
    // SQLite can hand back a handle even when opening fails, so the close below runs on both
    // paths; closing null does nothing.
    sqlite3* database = nullptr;
    std::string verdict = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        sqlite3_prepare_v2(database, "PRAGMA integrity_check", -1, &check, nullptr);
        // A sound database yields one row reading "ok"; a damaged one lists faults, of which the
        // first is taken. The text is copied into verdict before sqlite3_finalize invalidates it.
        verdict = check != nullptr && sqlite3_step(check) == SQLITE_ROW
                      ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0))
                      : sqlite3_errmsg(database);
        sqlite3_finalize(check);
    }
    sqlite3_close_v2(database);
    return verdict;
}

// A file put aside must keep the damaged bytes as they were.
std::string checkSetAside(const std::string& directory, const std::string& storeName, const Bytes& input)
{
    for (const auto& entry : fs::directory_iterator(directory)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(storeName, 0) == 0 && name.size() > storeName.size() && name[storeName.size()] == '-') {
            continue; // the store's own journal
        }
        // The store's own file is exempt, as writing the probe may change it. A directory with no
        // further file passes.
        if (name != storeName && SampleFiles::read(entry.path().string()) != input) {
            return "the file put aside does not hold the damaged bytes";
        }
    }
    return "";
}

// The store opens on the damaged file, keeps booleans boolean, stays on disk
// (using the file or a fresh one in its place), and a flushed write survives
// a reopening in a sound file.
std::string checkStore(const std::string& directory, const Bytes& input)
{
    // A file put aside for an earlier input would fail the comparison with this one.
    fs::remove_all(directory);
    fs::create_directories(directory);
    const std::string storeName(mw::SettingsStore::defaultFileName);
    const std::string path = directory + "/" + storeName;
    if (!SampleFiles::write(path, input)) {
        return "cannot write the scratch store";
    }
    {
        mw::SettingsStore store(directory);
        // The entries are checked before the probe is written, while they still show what opening
        // the damaged file gave.
        for (const mw::SettingsStore::Entry& entry : store.entries()) {
            if (entry.type == mw::SettingsStore::ValueType::Boolean && entry.value != 0 && entry.value != 1) {
                return "boolean '" + entry.key + "' reads as " + std::to_string(entry.value);
            }
        }
        if (!store.isPersistent()) {
            return "a writable directory left the store in memory";
        }
        store.setIntegerForKey(kProbeKey, kProbeValue);
        if (!store.flush()) {
            return "a flush failed";
        }
    }
    {
        // A second store has to get the value from disk, the first one having gone with its block.
        const mw::SettingsStore reopened(directory);
        if (reopened.getIntegerForKey(kProbeKey, 0) != kProbeValue) {
            return "the flushed write was lost";
        }
    }
    const std::string verdict = integrityCheck(path);
    return verdict == "ok" ? checkSetAside(directory, storeName, input) : "the store left a damaged file: " + verdict;
}

// The header's page size, counts and pointers, and the first page's b-tree header.
std::vector<std::size_t> headerWords(const Bytes&)
{
    // The file format fixes these offsets, so the input goes unused. Page 1 keeps its b-tree
    // header at offset 100, right after the 100-byte file header.
    return {16, 24, 28, 32, 36, 40, 44, 48, 52, 56, 60, 64, 92, 96, 100, 103, 104, 108};
}

} // namespace

MutationTarget MutationTargets::settingsFile(const Sources& sources)
{
    MutationTarget target;
    target.name = "settings-file";
    const std::string sampleDirectory = sources.workDir + "/settings-sample";
    for (int levels : {0, 100}) {
        target.samples.push_back(sampleStore(sampleDirectory, levels));
    }
    fs::remove_all(sampleDirectory);
    target.vocabulary.tokens = {"SQLite format 3", "settings",           "CREATE TABLE",
                                "UnlockedLevel-1", std::string(4, '\0'), std::string(4, '\xFF')};
    target.vocabulary.wordOffsets = headerWords;
    // SQLite stores its header integers big-endian.
    target.vocabulary.bigEndianWords = true;
    const std::string directory = sources.workDir + "/settings";
    target.check = [directory](const Bytes& input) { return checkStore(directory, input); };
    return target;
}
