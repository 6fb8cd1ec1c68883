/*
 * Brings a database's schema up to the built-in steps and tells how far it has come. apply() takes
 * a session-wide advisory lock, reads the highest noted step and runs the later ones in turn. pqxx
 * allows one open transaction on a connection, so each one here ends before the next begins.
 */
#include "server/Migrations.h"

#include "server/ServerLog.h"

#include <pqxx/pqxx>

namespace {

// Any number, the same in every process: the lock that applying holds.
constexpr long kMigrationLock = 29'4711;

void ensureTable(pqxx::work& work)
{
    work.exec("CREATE TABLE IF NOT EXISTS schema_migrations ("
              " version integer PRIMARY KEY, name text NOT NULL, applied_at timestamptz NOT NULL DEFAULT now())");
}

} // namespace

int Migrations::applied(pqxx::connection& connection)
{
    pqxx::work work(connection);
    ensureTable(work);
    const pqxx::result highest = work.exec("SELECT coalesce(max(version), 0) FROM schema_migrations");
    work.commit();
    return highest[0][0].as<int>();
}

int Migrations::apply(pqxx::connection& connection)
{
    // A session lock: it outlives the transactions below.
    const auto lock = [&connection](const char* function) {
        pqxx::nontransaction statement(connection);
        statement.exec_params(std::string("SELECT ") + function + "($1)", kMigrationLock);
    };
    lock("pg_advisory_lock");
    int ran = 0;
    try {
        // Read under the lock, so a process that had to wait sees the steps the other one ran.
        const int done = applied(connection);
        // With step 2 noted and steps 1 to 4 listed, 3 and 4 run and 2 is returned. If 4 throws, 3
        // stays applied and the next call resumes at 4.
        for (const Step& step : all()) {
            if (step.number <= done) {
                continue;
            }
            pqxx::work work(connection);
            work.exec(step.sql);
            work.exec_params("INSERT INTO schema_migrations (version, name) VALUES ($1, $2)", step.number, step.name);
            work.commit();
            ServerLog::event("migration-applied", {{"version", std::to_string(step.number)}, {"name", step.name}});
            ++ran;
        }
    } catch (...) {
        lock("pg_advisory_unlock");
        throw;
    }
    lock("pg_advisory_unlock");
    return ran;
}
