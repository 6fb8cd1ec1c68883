/*
 * Keeps settings in two in-memory maps, one of current values and one of those not yet on disk,
 * and moves the second into a one-table SQLite file when a flush is asked for. Opening checks the
 * file's integrity and schema, loads its rows and prepares the statements a commit uses; a file
 * judged unusable is renamed away and a fresh one tried. A flush first makes sure the path still
 * names the opened file, reopening it and comparing values if not, then settles and writes the
 * pending keys in one transaction. Memory takes the settled values only after that transaction has
 * committed, so a failed commit can be repeated.
 */
#include "mw/services/SettingsStore.h"

#include "mw/Log.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>

namespace mw {

namespace {

using Statement = std::unique_ptr<sqlite3_stmt, SettingsStore::StatementDeleter>;

// Prepares constant SQL; the result code is left in resultCode.
Statement prepare(sqlite3* database, const char* sql, int& resultCode)
{
    sqlite3_stmt* statement = nullptr;
    resultCode = sqlite3_prepare_v2(database, sql, -1, &statement, nullptr);
    return Statement(statement);
}

// "saves" and "saves/" both give "saves/settings.sqlite". An empty directory gives the bare file
// name, which is how ":memory:" can reach SQLite unaltered.
std::string joinPath(const std::string& directory, std::string_view fileName)
{
    if (directory.empty()) {
        return std::string(fileName);
    }
    std::string path = directory;
    if (path.back() != '/') {
        path += '/';
    }
    path += fileName;
    return path;
}

// The error_code overload keeps a path that cannot be examined from throwing; it counts as not
// existing.
bool fileExists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// The files SQLite keeps next to a database while it is in use.
constexpr const char* companionSuffixes[] = {"-journal", "-wal", "-shm"};

// The store's one table, as sqlite_schema records it; its key index is the
// one SQLite makes for the primary key.
constexpr const char* tableSql = "CREATE TABLE settings("
                                 "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value INTEGER NOT NULL)";
constexpr const char* keyIndexName = "sqlite_autoindex_settings_1";

constexpr const char* selectSql = "SELECT value FROM settings WHERE key = ?1";

// The store SQLite keeps in memory, never in a file.
constexpr std::string_view inMemoryName = ":memory:";

// A boolean stores 0 or 1, so Highest keeps true once a process wrote it.
int merged(SettingsStore::MergeRule rule, int ours, int theirs)
{
    switch (rule) {
    case SettingsStore::MergeRule::Highest:
        return std::max(ours, theirs);
    case SettingsStore::MergeRule::LowestSet:
        // A negative number means unset and loses to the other side: ours -1 and theirs 40 give
        // 40, ours 12 and theirs -1 give 12, ours 12 and theirs 40 give 12. With both negative,
        // theirs is kept.
        return ours < 0 ? theirs : theirs < 0 ? ours : std::min(ours, theirs);
    case SettingsStore::MergeRule::LastWriter:
        break;
    }
    return ours;
}

// The conflict clause relies on key being the primary key. The type is replaced along with the
// value, so a key rewritten as another type does not keep its old type number.
constexpr const char* upsertSql = "INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3) "
                                  "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

// A column's bytes, as stored (a text value is kept as a blob, so that any
// bytes come back as they went in).
std::string columnText(sqlite3_stmt* statement, int column)
{
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
    // SQLite returns a null pointer for a zero-length blob, so an empty text arrives here as null
    // and must not be handed to the string constructor.
    return bytes == nullptr ? std::string() : std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

} // namespace

SettingsStore::SettingsStore(const std::string& directory, std::string_view fileName)
    : _filePath(joinPath(directory, fileName))
{
    ValueMap fileValues;
    if (open(fileValues)) {
        _values = std::move(fileValues);
    }
}

SettingsStore::~SettingsStore()
{
    closeDatabase();
}

bool SettingsStore::getBoolForKey(std::string_view key, bool defaultValue) const
{
    const auto found = _values.find(key);
    // The map's transparent comparison lets find() take the string_view without building a string.
    return found == _values.end() ? defaultValue : found->second.number != 0;
}

int SettingsStore::getIntegerForKey(std::string_view key, int defaultValue) const
{
    const auto found = _values.find(key);
    return found == _values.end() ? defaultValue : found->second.number;
}

void SettingsStore::setBoolForKey(std::string_view key, bool value)
{
    write(key, Value{ValueType::Boolean, value ? 1 : 0});
}

void SettingsStore::setIntegerForKey(std::string_view key, int value)
{
    write(key, Value{ValueType::Integer, value});
}

std::string SettingsStore::getStringForKey(std::string_view key, const std::string& defaultValue) const
{
    const auto found = _values.find(key);
    return found == _values.end() || found->second.type != ValueType::Text ? defaultValue : found->second.text;
}

void SettingsStore::setStringForKey(std::string_view key, const std::string& value)
{
    write(key, Value{ValueType::Text, 0, value});
}

bool SettingsStore::flush()
{
    if (_unflushed.empty()) {
        return true;
    }
    // An in-memory database has no file to stat, so the identity check would fail at each flush
    // and reopen an empty database; it is skipped for that name. For a real path this is also
    // where a store that started without a file tries again.
    if (_filePath != inMemoryName && (_database == nullptr || !stillHoldsOpenedFile())) {
        reopen();
    }
    if (_database == nullptr) {
        return false;
    }
    if (!commit()) {
        return false;
    }
    // Cleared before the listener runs, so that a setting the listener writes stays marked for the
    // next flush instead of being wiped here.
    _unflushed.clear();
    if (_flushedListener) {
        _flushedListener();
    }
    return true;
}

void SettingsStore::setFlushedListener(std::function<void()> listener)
{
    _flushedListener = std::move(listener);
}

void SettingsStore::setMergeRules(MergeRules rules)
{
    // The rules are asked during commit(), with the write transaction open, so a slow rule holds
    // up other processes that want to write.
    _mergeRules = std::move(rules);
}

std::vector<SettingsStore::Entry> SettingsStore::entries() const
{
    std::vector<Entry> result;
    result.reserve(_values.size());
    for (const auto& [key, value] : _values) {
        result.push_back(Entry{key, value.type, value.number, value.text});
    }
    return result;
}

// Both maps get the value, so a key in _unflushed has the same value in _values. Merge rules play
// no part yet: setting 9 and then 5 leaves 5 pending, and only that 5 is settled against the file.
// Writing a value equal to the current one still marks the key.
void SettingsStore::write(std::string_view key, Value value)
{
    _values.insert_or_assign(std::string(key), value);
    _unflushed.insert_or_assign(std::string(key), value);
}

bool SettingsStore::open(ValueMap& fileValues)
{
    std::string problem;
    OpenResult result = openDatabase(problem, fileValues);
    if (result == OpenResult::Unusable) {
        // The connection is closed before the rename, so SQLite no longer has the old file open
        // when the second attempt creates a new one at the same path. Values loaded before the
        // failure are dropped with it.
        closeDatabase();
        fileValues.clear();
        // One retry only: if the fresh file is unusable too, the store goes on in memory. When the
        // move fails, problem still holds the first reason for the log line below.
        result = moveFileAside(problem) ? openDatabase(problem, fileValues) : OpenResult::Failed;
    }
    if (result != OpenResult::Ok) {
        mw::log("settings store %s cannot be opened (%s); settings are kept in memory only, until a flush opens it",
                _filePath.c_str(), problem.c_str());
        closeDatabase();
        fileValues.clear();
        return false;
    }
    // If the file cannot be identified, the zero identity is stored; it will not match a real
    // file, so the next flush with pending writes opens the file again.
    _opened = identityOf(_filePath).value_or(FileIdentity{});
    return true;
}

// The steps build on each other: the schema is read once the file is known to be intact, and
// values and statements come after the table is sure to exist. The first failing step skips the
// rest. _database may be set even on failure, so the caller has to close it.
SettingsStore::OpenResult SettingsStore::openDatabase(std::string& problem, ValueMap& fileValues)
{
    problem.clear();
    const int resultCode =
        sqlite3_open_v2(_filePath.c_str(), &_database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    OpenResult result = resultCode == SQLITE_OK ? OpenResult::Ok : classify(resultCode);
    if (result == OpenResult::Ok) {
        // Set before the first query, so that a lock held by another process is waited on for up
        // to 2000 milliseconds instead of failing at once.
        sqlite3_busy_timeout(_database, 2000);
        result = checkIntegrity(problem);
    }
    if (result == OpenResult::Ok) {
        result = checkSchema(problem);
    }
    // FULL makes SQLite sync the file at the critical points of a commit, which is what lets a
    // committed flush survive a power loss.
    if (result == OpenResult::Ok && !execute("PRAGMA synchronous = FULL")) {
        result = classify(sqlite3_errcode(_database));
    }
    if (result == OpenResult::Ok) {
        result = loadValues(fileValues);
    }
    if (result == OpenResult::Ok) {
        int resultCode = SQLITE_OK;
        _upsert = prepare(_database, upsertSql, resultCode);
        if (resultCode == SQLITE_OK) {
            _select = prepare(_database, selectSql, resultCode);
        }
        result = resultCode == SQLITE_OK ? OpenResult::Ok : classify(resultCode);
    }
    // The checks set problem themselves when they reject the content; otherwise SQLite's own
    // message is taken here, before the connection is closed and the message lost. A null
    // connection means SQLite could not allocate one.
    if (result != OpenResult::Ok && problem.empty()) {
        problem = _database != nullptr ? sqlite3_errmsg(_database) : "out of memory";
    }
    return result;
}

SettingsStore::OpenResult SettingsStore::checkIntegrity(std::string& problem)
{
    int resultCode = SQLITE_OK;
    // The full check: the quick one passes a file whose key index no longer
    // matches its table, on which every later write fails as corrupt.
    const Statement check = prepare(_database, "PRAGMA integrity_check", resultCode);
    if (resultCode != SQLITE_OK) {
        return classify(resultCode);
    }
    resultCode = sqlite3_step(check.get());
    // Opening a database does not read its content, so a file that is no database usually shows up
    // in this first query, as an error code and not as a verdict.
    if (resultCode != SQLITE_ROW) {
        return classify(resultCode);
    }
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (verdict == nullptr || std::string_view(verdict) != "ok") {
        // Only the first finding is kept, cut to 160 characters and with its line breaks replaced,
        // so that it fits in one log line.
        std::string finding = verdict != nullptr ? std::string(verdict).substr(0, 160) : "no answer";
        std::replace(finding.begin(), finding.end(), '\n', ' ');
        problem = "integrity check: " + finding;
        return OpenResult::Unusable;
    }
    return OpenResult::Ok;
}

// A fresh file gets the table; any other file must hold exactly the table and
// its key index, as this store makes them: a table of another shape, a view
// in its place, a trigger or anything else would make every flush fail or
// lose its rows.
SettingsStore::OpenResult SettingsStore::checkSchema(std::string& problem)
{
    int resultCode = SQLITE_OK;
    const Statement schema =
        prepare(_database, "SELECT type, name, tbl_name, sql FROM sqlite_schema ORDER BY type, name", resultCode);
    if (resultCode != SQLITE_OK) {
        return classify(resultCode);
    }
    std::vector<std::string> objects;
    while ((resultCode = sqlite3_step(schema.get())) == SQLITE_ROW) {
        std::string object;
        for (int column = 0; column < 4; ++column) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(schema.get(), column));
            // The index SQLite makes for a primary key has no SQL text; its null column becomes an
            // empty string, which gives the "settings||" ending expected below.
            object += std::string(text != nullptr ? text : "") + '|';
        }
        objects.push_back(std::move(object));
    }
    if (resultCode != SQLITE_DONE) {
        return classify(resultCode);
    }
    if (objects.empty()) {
        return execute(tableSql) ? OpenResult::Ok : classify(sqlite3_errcode(_database));
    }
    // The rows come ordered by type, so "index" precedes "table". SQLite records the CREATE TABLE
    // text as it was written, so even a change of spacing in tableSql would make existing files
    // compare as foreign and be moved aside.
    const std::vector<std::string> own = {"index|" + std::string(keyIndexName) + "|settings||",
                                          "table|settings|settings|" + std::string(tableSql) + "|"};
    if (objects != own) {
        problem = "not a settings store: its schema is another";
        return OpenResult::Unusable;
    }
    return OpenResult::Ok;
}

SettingsStore::OpenResult SettingsStore::loadValues(ValueMap& fileValues)
{
    int resultCode = SQLITE_OK;
    const Statement select = prepare(_database, "SELECT key, type, value FROM settings", resultCode);
    if (resultCode != SQLITE_OK) {
        return classify(resultCode);
    }
    while ((resultCode = sqlite3_step(select.get())) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
        // The file stores the enumerator's number: 0 boolean, 1 integer, 2 text. Reordering
        // ValueType would change the meaning of existing files.
        const int type = sqlite3_column_int(select.get(), 1);
        const sqlite3_int64 number = sqlite3_column_int64(select.get(), 2);
        if (key != nullptr && type == static_cast<int>(ValueType::Text)) {
            fileValues.insert_or_assign(key, Value{ValueType::Text, 0, columnText(select.get(), 2)});
            continue;
        }
        const bool known = type == static_cast<int>(ValueType::Boolean) || type == static_cast<int>(ValueType::Integer);
        // A bad row is skipped and not treated as damage, so one odd record does not cost the
        // other settings. The range test comes before the cast to int, which could not hold a
        // larger number.
        if (key == nullptr || !known || number < INT_MIN || number > INT_MAX) {
            mw::log("settings store %s: skipping a malformed record", _filePath.c_str());
            continue;
        }
        const auto valueType = static_cast<ValueType>(type);
        // A boolean holds 0 or 1, whatever number a damaged file has for it.
        const int value = valueType == ValueType::Boolean ? (number != 0 ? 1 : 0) : static_cast<int>(number);
        fileValues.insert_or_assign(key, Value{valueType, value});
    }
    return resultCode == SQLITE_DONE ? OpenResult::Ok : classify(resultCode);
}

// A file that is not a database, is damaged or has another shape cannot be
// used and is moved aside; anything else (no permission, locked, I/O) leaves
// the file where it is.
SettingsStore::OpenResult SettingsStore::classify(int resultCode) const
{
    // The low byte is the primary result code; extended codes add detail above it. For example
    // 779, a corrupt index, is 3 * 256 + 11, and masking leaves 11, SQLITE_CORRUPT.
    switch (resultCode & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_ERROR:
        return OpenResult::Unusable;
    default:
        return OpenResult::Failed;
    }
}

bool SettingsStore::moveFileAside(const std::string& reason)
{
    std::string asidePath;
    // The empty path forces the first pass; after that the loop runs until a name is free. If
    // ".unusable-1" exists, the second pass yields ".unusable-2", so earlier files set aside are
    // not overwritten.
    for (int number = 1; asidePath.empty() || fileExists(asidePath); ++number) {
        asidePath = _filePath + ".unusable-" + std::to_string(number);
    }
    std::error_code error;
    std::filesystem::rename(_filePath, asidePath, error);
    if (error) {
        mw::log("settings store %s is unusable (%s) and cannot be moved aside (%s)", _filePath.c_str(), reason.c_str(),
                error.message().c_str());
        return false;
    }
    // A journal left at the old path could be taken by SQLite as belonging to the new database, so
    // the companions follow their file under the matching name. A failure here does not change the
    // result.
    for (const char* suffix : companionSuffixes) {
        if (fileExists(_filePath + suffix)) {
            std::filesystem::rename(_filePath + suffix, asidePath + suffix, error);
        }
    }
    mw::log("settings store %s is unusable (%s); moved it to %s and starting with defaults", _filePath.c_str(),
            reason.c_str(), asidePath.c_str());
    return true;
}

// The identity of the file now at the path is compared with the one opened:
// a copy renamed over it, a link to another file, a removed file or folder
// and a file cut to nothing (a store file is never empty) all differ.
std::optional<SettingsStore::FileIdentity> SettingsStore::identityOf(const std::string& path)
{
    struct stat status {};
    // stat() follows links, so a link is judged by its target. The size is tested separately
    // because truncating a file leaves its device and inode unchanged.
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size == 0) {
        return std::nullopt;
    }
    return FileIdentity{static_cast<unsigned long long>(status.st_dev), static_cast<unsigned long long>(status.st_ino)};
}

bool SettingsStore::stillHoldsOpenedFile() const
{
    const std::optional<FileIdentity> now = identityOf(_filePath);
    return now.has_value() && *now == _opened;
}

void SettingsStore::reopen()
{
    if (_database != nullptr) {
        mw::log("settings store %s was replaced or removed; opening it anew", _filePath.c_str());
    }
    // open() overwrites _database, so the old connection has to be released first. If opening then
    // fails, _database stays null and flush() reports false with the pending writes kept.
    closeDatabase();
    ValueMap fileValues;
    if (open(fileValues)) {
        adopt(fileValues);
    }
}

// Every value the file lacks or holds otherwise is written at the next
// commit (settled by its rule there); keys only the file has are taken in.
void SettingsStore::adopt(const ValueMap& fileValues)
{
    // With a=1 and b=2 in memory and a=1 and c=3 in the file, b becomes pending and c is added to
    // memory. Keys already pending stay so, even when the file agrees.
    for (const auto& [key, value] : _values) {
        const auto found = fileValues.find(key);
        if (found == fileValues.end() || !(found->second == value)) {
            _unflushed.insert_or_assign(key, value);
        }
    }
    for (const auto& [key, value] : fileValues) {
        // try_emplace leaves an existing key alone, so the store's own value stays in view until
        // the commit settles the two.
        _values.try_emplace(key, value);
    }
}

bool SettingsStore::commit()
{
    // IMMEDIATE takes the write lock at the start, so no other process can change a value between
    // reading it for the merge and writing the result.
    bool written = execute("BEGIN IMMEDIATE");
    // The results are collected apart from _values, so that a rollback leaves memory untouched.
    // With Highest, ours 7 and the file's 9, the row is written as 9 and _values turns to 9 after
    // COMMIT.
    ValueMap settled;
    for (auto entry = _unflushed.begin(); written && entry != _unflushed.end(); ++entry) {
        Value value = entry->second;
        written = writeMerged(entry->first, value);
        settled.insert_or_assign(entry->first, value);
    }
    written = written && execute("COMMIT");
    if (!written) {
        // The message is read before ROLLBACK, which would replace it with its own outcome.
        mw::log("settings store %s cannot be written (%s); changes are kept in memory", _filePath.c_str(),
                sqlite3_errmsg(_database));
        // Autocommit is off only while a transaction is open. A failed BEGIN, or an error after
        // which SQLite rolled back by itself, leaves nothing to undo.
        if (sqlite3_get_autocommit(_database) == 0) {
            execute("ROLLBACK");
        }
        return false;
    }
    for (auto& [key, value] : settled) {
        _values.insert_or_assign(key, value);
    }
    return true;
}

// Inside the write transaction: the value is settled with the file's by the
// key's rule, then written; value becomes what was written.
bool SettingsStore::writeMerged(const std::string& key, Value& value)
{
    const MergeRule rule = value.type == ValueType::Text ? MergeRule::LastWriter : ruleOf(key);
    Value inFile{};
    // A key the file lacks leaves our value as it is, so there is nothing to settle for a first
    // write.
    if (rule != MergeRule::LastWriter && readFromFile(key, inFile)) {
        value.number = merged(rule, value.number, inFile.number);
    }
    sqlite3_stmt* upsert = _upsert.get();
    // SQLITE_STATIC makes SQLite use the bytes in place without copying; key and value outlive the
    // step, and the parameters are bound afresh before the statement runs again.
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert, 2, static_cast<int>(value.type));
    if (value.type == ValueType::Text) {
        // The column has INTEGER affinity, under which the text "12" would be turned into the
        // number 12; a blob is stored unconverted. An empty string's data() is not null, so it
        // binds as a zero-length blob and passes the NOT NULL constraint.
        sqlite3_bind_blob(upsert, 3, value.text.data(), static_cast<int>(value.text.size()), SQLITE_STATIC);
    } else {
        sqlite3_bind_int(upsert, 3, value.number);
    }
    const bool written = sqlite3_step(upsert) == SQLITE_DONE;
    sqlite3_reset(upsert);
    return written;
}

bool SettingsStore::readFromFile(const std::string& key, Value& value)
{
    sqlite3_stmt* select = _select.get();
    sqlite3_bind_text(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const bool found = sqlite3_step(select) == SQLITE_ROW;
    // The column is read before the reset, which ends the row's validity. A number that does not
    // fit an int counts as not found, so our value replaces it.
    const sqlite3_int64 number = found ? sqlite3_column_int64(select, 0) : 0;
    sqlite3_reset(select);
    if (!found || number < INT_MIN || number > INT_MAX) {
        return false;
    }
    value.number = static_cast<int>(number);
    return true;
}

SettingsStore::MergeRule SettingsStore::ruleOf(std::string_view key) const
{
    return _mergeRules ? _mergeRules(key) : MergeRule::LastWriter;
}

bool SettingsStore::execute(const char* sql)
{
    int resultCode = SQLITE_OK;
    const Statement statement = prepare(_database, sql, resultCode);
    if (resultCode != SQLITE_OK) {
        return false;
    }
    do {
        resultCode = sqlite3_step(statement.get());
    } while (resultCode == SQLITE_ROW);
    return resultCode == SQLITE_DONE;
}

void SettingsStore::StatementDeleter::operator()(sqlite3_stmt* statement) const
{
    sqlite3_finalize(statement);
}

void SettingsStore::closeDatabase()
{
    // The prepared statements belong to the connection and are finalized first, so that closing
    // releases it at once. Calling this with nothing open does no harm, since SQLite ignores a
    // null connection.
    _upsert.reset();
    _select.reset();
    sqlite3_close_v2(_database);
    _database = nullptr;
}

} // namespace mw
