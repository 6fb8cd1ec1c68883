#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace mw {

// The game's key-value settings: booleans and integers under text keys.
// Reads see every write at once; writes stay in memory until flush(), which
// commits them to an SQLite file in one transaction, so a crash or kill at any
// moment loses at most the unflushed writes. A file that cannot be used
// (not a database, damaged, or with a schema other than the store's own,
// checked when it opens) is moved aside under a new name
// and the store starts from defaults; when no file can be used at all the
// store keeps working in memory. Failures are logged, never reported to the
// caller as errors. Closing the store does not flush it.
// Not thread-safe: use it from one thread.
class SettingsStore {
public:
    enum class ValueType { Boolean, Integer };

    struct Entry {
        std::string key;
        ValueType type;
        int value; // 0 or 1 for a boolean
    };

    static constexpr std::string_view defaultFileName = "settings.sqlite";

    // directory may end with a separator or not; it is not created here.
    explicit SettingsStore(const std::string& directory, std::string_view fileName = defaultFileName);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // A key written with the other type converts: a non-zero integer reads as
    // true, a boolean as 0 or 1.
    bool getBoolForKey(std::string_view key, bool defaultValue) const;
    int getIntegerForKey(std::string_view key, int defaultValue) const;
    void setBoolForKey(std::string_view key, bool value);
    void setIntegerForKey(std::string_view key, int value);

    // Commits the unflushed writes; false (and a log line) when they could not
    // be written, in which case they are kept and tried again on the next flush.
    bool flush();
    // Called right after each flush that committed writes to the file (the
    // page copies the file to lasting storage then); null for none.
    void setFlushedListener(std::function<void()> listener);

    // Every key with its current value, flushed or not, sorted by key.
    std::vector<Entry> entries() const;

    // Whether the store has a file behind it (false: memory only).
    bool isPersistent() const { return _database != nullptr; }
    const std::string& filePath() const { return _filePath; }

    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };

private:
    struct Value {
        ValueType type;
        int number;
    };
    enum class OpenResult { Ok, Unusable, Failed };
    using ValueMap = std::map<std::string, Value, std::less<>>;

    // On failure, problem says what went wrong.
    OpenResult openDatabase(std::string& problem);
    OpenResult checkIntegrity(std::string& problem);
    OpenResult checkSchema(std::string& problem);
    OpenResult loadValues();
    OpenResult classify(int resultCode) const;
    bool moveFileAside(const std::string& reason);
    bool commit();
    bool execute(const char* sql);
    void closeDatabase();
    void write(std::string_view key, Value value);

    std::string _filePath;
    ValueMap _values;
    ValueMap _unflushed;
    sqlite3* _database = nullptr;
    std::function<void()> _flushedListener;
    // The write statement, prepared when the file opens.
    std::unique_ptr<sqlite3_stmt, StatementDeleter> _upsert;
};

} // namespace mw
