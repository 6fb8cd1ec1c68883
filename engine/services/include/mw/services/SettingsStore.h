#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace mw {

// The game's key-value settings: booleans, integers and texts under text keys.
// Reads see every write at once; writes stay in memory until flush(), which
// commits them to an SQLite file in one transaction, so a crash or kill at any
// moment loses at most the unflushed writes. A file that cannot be used
// (not a database, damaged, or with a schema other than the store's own,
// checked when it opens) is moved aside under a new name
// and the store starts from defaults; when no file can be used at all the
// store keeps working in memory and tries the file again at each flush.
// Other processes may write the same file: a flush settles each key it
// writes with what the file holds by the key's merge rule (a record never
// goes down), and a file replaced, emptied or removed under the store is
// opened anew at the next flush, which writes everything the store holds.
// Failures are logged, never reported to the caller as errors. Closing the
// store does not flush it. Not thread-safe: use it from one thread.
class SettingsStore {
public:
    enum class ValueType { Boolean, Integer, Text };

    // How a flush settles a key that the file holds another value for.
    enum class MergeRule {
        LastWriter, // this store's value replaces the file's
        Highest,    // the greater value stays (a boolean: true stays true)
        LowestSet,  // the smaller of the values that are not negative (negative: none yet)
    };
    using MergeRules = std::function<MergeRule(std::string_view key)>;

    struct Entry {
        std::string key;
        ValueType type;
        int value; // 0 or 1 for a boolean, 0 for a text
        std::string text; // a text's value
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
    // A text (any bytes); a key of another type reads as defaultValue. Texts
    // are always settled by LastWriter.
    std::string getStringForKey(std::string_view key, const std::string& defaultValue) const;
    void setStringForKey(std::string_view key, const std::string& value);

    // Commits the unflushed writes; false (and a log line) when they could not
    // be written, in which case they are kept and tried again on the next flush.
    bool flush();
    // Called right after each flush that committed writes to the file (the
    // page copies the file to lasting storage then); null for none.
    void setFlushedListener(std::function<void()> listener);
    // The rule of each key; without rules (or null) every key is LastWriter.
    void setMergeRules(MergeRules rules);

    // Every key with its current value, flushed or not, sorted by key.
    std::vector<Entry> entries() const;

    // Whether the store has a file open behind it (false: memory only, for now).
    bool isPersistent() const { return _database != nullptr; }
    const std::string& filePath() const { return _filePath; }

    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };

private:
    struct Value {
        ValueType type;
        int number;
        std::string text = {};
        bool operator==(const Value&) const = default;
    };
    enum class OpenResult { Ok, Unusable, Failed };
    using ValueMap = std::map<std::string, Value, std::less<>>;
    // Which file the store has open: its device and inode.
    struct FileIdentity {
        unsigned long long device = 0;
        unsigned long long inode = 0;
        bool operator==(const FileIdentity&) const = default;
    };

    // Opens the file (moving an unusable one aside and starting a new one)
    // and takes in its values; false when no file could be opened.
    bool open(ValueMap& fileValues);
    // On failure, problem says what went wrong.
    OpenResult openDatabase(std::string& problem, ValueMap& fileValues);
    OpenResult checkIntegrity(std::string& problem);
    OpenResult checkSchema(std::string& problem);
    OpenResult loadValues(ValueMap& fileValues);
    OpenResult classify(int resultCode) const;
    bool moveFileAside(const std::string& reason);
    // The file at the path; none when missing, not a regular file or empty.
    static std::optional<FileIdentity> identityOf(const std::string& path);
    // Whether the path still names the file opened, and it is not emptied.
    bool stillHoldsOpenedFile() const;
    // Opens the file anew and marks every value it lacks or holds otherwise.
    void reopen();
    void adopt(const ValueMap& fileValues);
    bool commit();
    bool writeMerged(const std::string& key, Value& value);
    bool readFromFile(const std::string& key, Value& value);
    bool execute(const char* sql);
    void closeDatabase();
    void write(std::string_view key, Value value);
    MergeRule ruleOf(std::string_view key) const;

    std::string _filePath;
    ValueMap _values;
    ValueMap _unflushed;
    sqlite3* _database = nullptr;
    FileIdentity _opened;
    std::function<void()> _flushedListener;
    MergeRules _mergeRules;
    // The statements, prepared when the file opens.
    std::unique_ptr<sqlite3_stmt, StatementDeleter> _upsert;
    std::unique_ptr<sqlite3_stmt, StatementDeleter> _select;
};

} // namespace mw
