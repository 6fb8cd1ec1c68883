/*
 * Keeps settings in memory and saves them to a one-table SQLite file. Opening checks the file's
 * integrity and schema, then loads its rows into _values; an unusable file is moved aside once and
 * a fresh one tried, and if that fails too the store works from memory alone. Reads use only
 * _values. Writes go to _values and _unflushed, and flush stores the latter in one transaction,
 * emptying it only after the commit succeeded.
 */
#include "mw/services/SettingsStore.h"

#include "mw/Log.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

namespace mw {

namespace {

using Statement = std::unique_ptr<sqlite3_stmt, SettingsStore::StatementDeleter>;

// Prepares constant SQL; the result code is left in resultCode.
Statement prepare(sqlite3* database, const char* sql, int& resultCode)
{
    sqlite3_stmt* statement = nullptr;
    // The length of -1 makes SQLite read up to the terminating null. On failure statement stays
    // null, so callers check resultCode before they step.
    resultCode = sqlite3_prepare_v2(database, sql, -1, &statement, nullptr);
    return Statement(statement);
}

std::string joinPath(const std::string& directory, std::string_view fileName)
{
    // An empty directory leaves the name relative to the working directory. Otherwise exactly one
    // slash is ensured at the joint: "saves" and "saves/" with "a.db" both give "saves/a.db".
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

bool fileExists(const std::string& path)
{
    // The error_code overload reports trouble without throwing, and a path that cannot be examined
    // counts as absent.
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

// The numbered parameters are the positions commit binds. A key already stored keeps its row and
// takes the new type and value.
constexpr const char* upsertSql = "INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3) "
                                  "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

} // namespace

SettingsStore::SettingsStore(const std::string& directory, std::string_view fileName)
    : _filePath(joinPath(directory, fileName))
{
    std::string problem;
    OpenResult result = openDatabase(problem);
    if (result == OpenResult::Unusable) {
        // The connection must be closed before its file is renamed, and rows loaded before the
        // failure must not mix with the fresh start. The second openDatabase is the last attempt:
        // a second Unusable ends in memory-only operation like any other failure.
        closeDatabase();
        _values.clear();
        result = moveFileAside(problem) ? openDatabase(problem) : OpenResult::Failed;
    }
    if (result != OpenResult::Ok) {
        mw::log("settings store %s cannot be opened (%s); settings are kept in memory only", _filePath.c_str(),
                problem.c_str());
        closeDatabase();
        _values.clear();
    }
}

SettingsStore::~SettingsStore()
{
    closeDatabase();
}

bool SettingsStore::getBoolForKey(std::string_view key, bool defaultValue) const
{
    const auto found = _values.find(key);
    // The stored type is not compared, so an integer 7 reads as true; in the same way
    // getIntegerForKey gives 1 for a stored true.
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

bool SettingsStore::flush()
{
    // With nothing to save this succeeds even when there is no database, and the listener is not
    // called.
    if (_unflushed.empty()) {
        return true;
    }
    if (_database == nullptr) {
        return false;
    }
    // After a failed commit _unflushed stays as it was, so the next flush tries the same changes
    // again.
    if (!commit()) {
        return false;
    }
    // Cleared before the listener runs, so a setting the listener writes is kept for the next
    // flush.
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

std::vector<SettingsStore::Entry> SettingsStore::entries() const
{
    std::vector<Entry> result;
    result.reserve(_values.size());
    // Takes in values not yet flushed, as _values holds both kinds.
    for (const auto& [key, value] : _values) {
        result.push_back(Entry{key, value.type, value.number});
    }
    return result;
}

void SettingsStore::write(std::string_view key, Value value)
{
    _values.insert_or_assign(std::string(key), value);
    // One entry per key, so the last write wins: setting a key to 3 and then to 5 before a flush
    // stores only 5.
    _unflushed.insert_or_assign(std::string(key), value);
}

// Each step runs only if the ones before it gave Ok, and the order matters: the table must exist
// before loadValues reads it and before the upsert is prepared. On failure the connection and any
// loaded values are left for the constructor to clear.
SettingsStore::OpenResult SettingsStore::openDatabase(std::string& problem)
{
    problem.clear();
    const int resultCode =
        sqlite3_open_v2(_filePath.c_str(), &_database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    OpenResult result = resultCode == SQLITE_OK ? OpenResult::Ok : classify(resultCode);
    if (result == OpenResult::Ok) {
        // Waits up to two seconds for another connection's lock before reporting busy. SQLite
        // reads the file only when a statement needs it, so a file that is no database usually
        // shows up in the check below and not in the open call.
        sqlite3_busy_timeout(_database, 2000);
        result = checkIntegrity(problem);
    }
    if (result == OpenResult::Ok) {
        result = checkSchema(problem);
    }
    if (result == OpenResult::Ok && !execute("PRAGMA synchronous = FULL")) {
        // execute tells only success or failure, so the code to classify is read back from the
        // connection.
        result = classify(sqlite3_errcode(_database));
    }
    if (result == OpenResult::Ok) {
        result = loadValues();
    }
    if (result == OpenResult::Ok) {
        int resultCode = SQLITE_OK;
        _upsert = prepare(_database, upsertSql, resultCode);
        result = resultCode == SQLITE_OK ? OpenResult::Ok : classify(resultCode);
    }
    // A check that set its own text keeps it; otherwise SQLite's message is used. The handle is
    // null only when SQLite could not allocate it.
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
    if (resultCode != SQLITE_ROW) {
        return classify(resultCode);
    }
    // A sound database answers with the single row "ok"; otherwise the first row holds a finding.
    // The text belongs to the statement, so it is copied before the statement is finalized.
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (verdict == nullptr || std::string_view(verdict) != "ok") {
        // Cutting to 160 characters and replacing line breaks keeps the reason short enough for
        // one log line.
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
            // Each schema row becomes one string with a bar after every column. A null column adds
            // just the bar, which is how the automatic index, having no SQL of its own, ends in
            // two bars.
            object += std::string(text != nullptr ? text : "") + '|';
        }
        objects.push_back(std::move(object));
    }
    if (resultCode != SQLITE_DONE) {
        return classify(resultCode);
    }
    // No objects at all means a database just created or still empty.
    if (objects.empty()) {
        return execute(tableSql) ? OpenResult::Ok : classify(sqlite3_errcode(_database));
    }
    // Listed in the query's order, "index" before "table". The table's SQL is compared as text, so
    // even a change of spacing in tableSql makes every existing file Unusable and gets it moved
    // aside.
    const std::vector<std::string> own = {"index|" + std::string(keyIndexName) + "|settings||",
                                          "table|settings|settings|" + std::string(tableSql) + "|"};
    if (objects != own) {
        problem = "not a settings store: its schema is another";
        return OpenResult::Unusable;
    }
    return OpenResult::Ok;
}

SettingsStore::OpenResult SettingsStore::loadValues()
{
    int resultCode = SQLITE_OK;
    const Statement select = prepare(_database, "SELECT key, type, value FROM settings", resultCode);
    if (resultCode != SQLITE_OK) {
        return classify(resultCode);
    }
    while ((resultCode = sqlite3_step(select.get())) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
        const int type = sqlite3_column_int(select.get(), 1);
        // Read as 64 bits so that the range check sees the real number: 4294967297 is rejected
        // here, while a 32-bit read would cut it to 1.
        const sqlite3_int64 number = sqlite3_column_int64(select.get(), 2);
        const bool known = type == static_cast<int>(ValueType::Boolean) || type == static_cast<int>(ValueType::Integer);
        // A bad row costs only its own setting; the caller's default then applies, and the
        // remaining rows still load.
        if (key == nullptr || !known || number < INT_MIN || number > INT_MAX) {
            mw::log("settings store %s: skipping a malformed record", _filePath.c_str());
            continue;
        }
        const auto valueType = static_cast<ValueType>(type);
        // A boolean holds 0 or 1, whatever number a damaged file has for it.
        const int value = valueType == ValueType::Boolean ? (number != 0 ? 1 : 0) : static_cast<int>(number);
        _values.insert_or_assign(key, Value{valueType, value});
    }
    return resultCode == SQLITE_DONE ? OpenResult::Ok : classify(resultCode);
}

// A file that is not a database, is damaged or has another shape cannot be
// used and is moved aside; anything else (no permission, locked, I/O) leaves
// the file where it is.
SettingsStore::OpenResult SettingsStore::classify(int resultCode) const
{
    // The low byte is the primary result code, so extended codes fall in with their family: 267, a
    // form of SQLITE_CORRUPT, gives 11, which is SQLITE_CORRUPT.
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
    // The empty path forces the first pass, after which the number rises until the name is free:
    // with ".unusable-1" taken, the file becomes ".unusable-2". Earlier files set aside are thus
    // kept.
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
    for (const char* suffix : companionSuffixes) {
        // SQLite finds these files by the database's name, so they take the new name with their
        // suffix kept: "a.db-wal" becomes "a.db.unusable-1-wal". Left behind, they would lie next
        // to the fresh database as if they were its own.
        if (fileExists(_filePath + suffix)) {
            std::filesystem::rename(_filePath + suffix, asidePath + suffix, error);
        }
    }
    mw::log("settings store %s is unusable (%s); moved it to %s and starting with defaults", _filePath.c_str(),
            reason.c_str(), asidePath.c_str());
    return true;
}

bool SettingsStore::commit()
{
    // IMMEDIATE asks for the write lock now, so a locked database fails here, before any row is
    // written. With written false the loop below is skipped.
    bool written = execute("BEGIN IMMEDIATE");
    sqlite3_stmt* upsert = _upsert.get();
    for (auto entry = _unflushed.begin(); written && entry != _unflushed.end(); ++entry) {
        const auto& [key, value] = *entry;
        // SQLITE_STATIC makes SQLite use the key's bytes in place; they stay valid through the
        // step because _unflushed is not changed during the loop.
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, static_cast<int>(value.type));
        sqlite3_bind_int(upsert, 3, value.number);
        written = sqlite3_step(upsert) == SQLITE_DONE;
        // A statement must be reset before it can be bound again for the next entry.
        sqlite3_reset(upsert);
    }
    written = written && execute("COMMIT");
    if (!written) {
        // Logged before the rollback, which would replace the connection's error message.
        mw::log("settings store %s cannot be written (%s); changes are kept in memory", _filePath.c_str(),
                sqlite3_errmsg(_database));
        // Zero means a transaction is still open. A failed BEGIN opens none, and SQLite ends the
        // transaction itself after some errors; a ROLLBACK would then fail.
        if (sqlite3_get_autocommit(_database) == 0) {
            execute("ROLLBACK");
        }
    }
    return written;
}

bool SettingsStore::execute(const char* sql)
{
    int resultCode = SQLITE_OK;
    const Statement statement = prepare(_database, sql, resultCode);
    if (resultCode != SQLITE_OK) {
        return false;
    }
    // Rows are stepped over and dropped, so a statement that returns some still runs to its end.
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
    // The prepared upsert belongs to the connection and is finalized first. Calling this again is
    // harmless, since closing a null handle does nothing.
    _upsert.reset();
    sqlite3_close_v2(_database);
    _database = nullptr;
}

} // namespace mw
