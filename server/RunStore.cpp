/*
 * Keeps submitted runs in PostgreSQL and carries them from pending to proven or refused. submit()
 * inserts a run, claim() leases the oldest free one to a verifier and decide() writes the verdict,
 * while run(), recording() and leaderboard() read. Database work goes through withConnection(),
 * which opens the connection when needed and turns a libpqxx failure into Unavailable. What keeps
 * several processes apart is the locks and leases taken in SQL, not state in this object, which
 * holds just the connection string and the connection.
 */
#include "server/RunStore.h"

#include <pqxx/pqxx>

namespace {

// DISTINCT ON keeps the first row of each player in the ORDER BY: fewest frames, then highest
// score, then lowest id. rank() then leaves gaps after ties: bests of 900 frames/50 points, 900/50
// and 950/70 rank 1, 1 and 3. Ranks are given before a query on ranked filters or limits, so they
// hold for the whole day. $1 is the day; a query appended to this text numbers its own parameters
// from $2.
constexpr const char* kBestRuns = "WITH best AS ("
                                  " SELECT DISTINCT ON (player) id, player, name, claimed_frames, claimed_score"
                                  " FROM runs WHERE day = $1::date AND status = 'proven'"
                                  " ORDER BY player, claimed_frames, claimed_score DESC, id),"
                                  " ranked AS ("
                                  " SELECT rank() OVER (ORDER BY claimed_frames, claimed_score DESC) AS rank,"
                                  " id, player, name, claimed_frames, claimed_score FROM best) ";

// Reads columns by name, so a query that feeds it must select from ranked or give the same column
// names.
RunStore::Entry entryOf(const pqxx::row& row)
{
    RunStore::Entry entry;
    entry.rank = row["rank"].as<long long>();
    entry.run = row["id"].as<long long>();
    entry.name = row["name"].as<std::string>();
    entry.frames = row["claimed_frames"].as<int>();
    entry.score = row["claimed_score"].as<long long>();
    return entry;
}

} // namespace

// Does not touch the database: the first call that needs a connection opens it, so a store can be
// built while the server is down.
RunStore::RunStore(std::string connectionString) : _connectionString(std::move(connectionString)) {}

RunStore::~RunStore() = default;

pqxx::connection& RunStore::connection()
{
    if (!_connection || !_connection->is_open()) {
        // The old connection is released before the new one is opened, and if opening throws, the
        // pointer stays null and the next call tries again.
        _connection.reset();
        _connection = std::make_unique<pqxx::connection>(_connectionString);
    }
    return *_connection;
}

// Runs work once, with no retry, and returns what it returns. Exceptions that are not libpqxx
// failures pass through and leave the connection in place.
template <class Work>
auto RunStore::withConnection(Work work) -> decltype(work(std::declval<pqxx::connection&>()))
{
    try {
        // connection() is called inside the try so that a failed connect becomes Unavailable too.
        return work(connection());
    } catch (const pqxx::broken_connection& failure) {
        // The transaction lives inside work, so unwinding has already destroyed it here; it must
        // not outlive the connection it refers to.
        _connection.reset();
        throw Unavailable(failure.what());
    } catch (const pqxx::failure& failure) {
        // Shut down, restarting, out of connections: the next call starts afresh.
        _connection.reset();
        throw Unavailable(failure.what());
    }
}

// Duplicates are looked for before the limits, so sending the same recording again returns the
// first run's id even when the player has used up the hour. Nothing is written unless the result
// is Created.
RunStore::Submitted RunStore::submit(const Submission& s, int playerRunsPerHour, int addressRunsPerHour)
{
    return withConnection([&](pqxx::connection& c) {
        pqxx::work work(c);
        // One submission of a player at a time: the duplicate test and the
        // limit see every earlier one.
        work.exec_params("SELECT pg_advisory_xact_lock(hashtext($1))", s.player);
        // A separate statement after the lock, so that under read committed it sees what the
        // previous holder of the lock committed while this one waited. The recording is compared
        // by its SHA-256 digest, computed in the same way as in the INSERT below.
        const pqxx::result same = work.exec_params(
            "SELECT id FROM runs WHERE day = $1::date AND player = $2 AND digest = sha256(convert_to($3, 'UTF8'))",
            s.day, s.player, s.recording);
        if (!same.empty()) {
            work.commit();
            return Submitted{Outcome::Existing, same[0][0].as<long long>()};
        }
        // column is pasted into the SQL text and must be a literal from this function; the value
        // travels as a parameter. Runs count whatever their status, refused ones included.
        const auto lastHour = [&work](const char* column, const std::string& value) {
            const std::string sql = std::string("SELECT count(*) FROM runs WHERE ") + column +
                                    " = $1 AND submitted_at > now() - interval '1 hour'";
            return work.exec_params(sql, value)[0][0].as<long long>();
        };
        // The count leaves out the run being submitted: with a limit of 30, a count of 29 lets the
        // 30th in and a count of 30 refuses. A limit of 0 refuses each new run.
        if (lastHour("player", s.player) >= playerRunsPerHour) {
            // Returning without commit rolls the transaction back, which also frees the advisory
            // lock.
            return Submitted{Outcome::PlayerLimit, 0};
        }
        if (lastHour("address", s.address) >= addressRunsPerHour) {
            return Submitted{Outcome::AddressLimit, 0};
        }
        // Status and submitted_at are not listed, so they take the table's defaults; claim() finds
        // the row only while its status is 'pending'.
        const pqxx::result added = work.exec_params(
            "INSERT INTO runs (day, rules, player, name, address, recording, digest, claimed_frames, claimed_score)"
            " VALUES ($1::date, $2, $3, $4, $5, $6, sha256(convert_to($6, 'UTF8')), $7, $8) RETURNING id",
            s.day, s.rules, s.player, s.name, s.address, s.recording, s.frames, s.score);
        work.commit();
        return Submitted{Outcome::Created, added[0][0].as<long long>()};
    });
}

std::optional<RunStore::Run> RunStore::run(long long id)
{
    return withConnection([&](pqxx::connection& c) -> std::optional<Run> {
        pqxx::read_transaction work(c);
        const pqxx::result found = work.exec_params("SELECT id, day::text, player, status, claimed_frames,"
                                                    " claimed_score, coalesce(reason, '') FROM runs WHERE id = $1",
                                                    id);
        if (found.empty()) {
            return std::nullopt;
        }
        const pqxx::row row = found[0];
        Run run;
        run.id = row[0].as<long long>();
        run.day = row[1].as<std::string>();
        run.status = row[3].as<std::string>();
        run.frames = row[4].as<int>();
        run.score = row[5].as<long long>();
        run.reason = row[6].as<std::string>();
        // Only players other than this run's own are counted, each by their best run, and a tie
        // does not count as beaten. For 900 frames and 50 points, bests of 880/10, 900/60 and
        // 900/50 give 1 + 2 = rank 3. For a player's best run this agrees with rank() in
        // kBestRuns.
        if (run.status == "proven") {
            // One more than the players whose best beats this run.
            run.rank = work.exec_params("SELECT 1 + count(*) FROM ("
                                        " SELECT DISTINCT ON (player) claimed_frames AS f, claimed_score AS s"
                                        " FROM runs WHERE day = $1::date AND status = 'proven' AND player <> $2"
                                        " ORDER BY player, claimed_frames, claimed_score DESC) best"
                                        " WHERE f < $3 OR (f = $3 AND s > $4)",
                                        run.day, row[2].as<std::string>(), run.frames, run.score)[0][0]
                           .as<long long>();
        }
        return run;
    });
}

std::optional<std::string> RunStore::recording(long long id)
{
    return withConnection([&](pqxx::connection& c) -> std::optional<std::string> {
        pqxx::read_transaction work(c);
        const pqxx::result found = work.exec_params("SELECT recording FROM runs WHERE id = $1", id);
        if (found.empty()) {
            return std::nullopt;
        }
        return found[0][0].as<std::string>();
    });
}

RunStore::Leaderboard RunStore::leaderboard(const std::string& day, int limit, const std::string& player)
{
    return withConnection([&](pqxx::connection& c) {
        // One snapshot for the entries, the player's own and the count.
        pqxx::transaction<pqxx::repeatable_read, pqxx::read_only> work(c);
        Leaderboard board;
        // The id settles the order among tied ranks, so the limit cuts the list at the same place
        // each time.
        for (const pqxx::row& row : work.exec_params(std::string(kBestRuns) +
                                                         "SELECT * FROM ranked ORDER BY rank, id LIMIT $2",
                                                     day, limit)) {
            board.entries.push_back(entryOf(row));
        }
        // An empty player means nobody asked for an own entry. The lookup has no limit, so a
        // player ranked 250 gets that entry even when the list stops at 100.
        if (!player.empty()) {
            const pqxx::result own =
                work.exec_params(std::string(kBestRuns) + "SELECT * FROM ranked WHERE player = $2", day, player);
            if (!own.empty()) {
                board.own = entryOf(own[0]);
            }
        }
        // Counts the players of the whole day, not just those in the entries returned.
        board.players = work.exec_params("SELECT count(DISTINCT player) FROM runs"
                                         " WHERE day = $1::date AND status = 'proven'",
                                         day)[0][0]
                            .as<long long>();
        return board;
    });
}

std::optional<RunStore::Claim> RunStore::claim(const std::string& verifier, int leaseSeconds)
{
    return withConnection([&](pqxx::connection& c) -> std::optional<Claim> {
        pqxx::work work(c);
        // FOR UPDATE holds the row until commit, and SKIP LOCKED makes a second verifier pass over
        // it to the next one instead of waiting. A run whose verifier died comes back here once
        // its lease has passed.
        const pqxx::result next = work.exec(
            "SELECT id, day::text, rules, recording, claimed_frames, claimed_score, attempts FROM runs"
            " WHERE status = 'pending' AND (lease_until IS NULL OR lease_until < now())"
            " ORDER BY id LIMIT 1 FOR UPDATE SKIP LOCKED");
        if (next.empty()) {
            work.commit();
            return std::nullopt;
        }
        const pqxx::row row = next[0];
        // The row was read before the UPDATE below, hence the + 1 to make attempts include this
        // one: a fresh run stored with 0 is claimed as attempt 1.
        Claim claim{row[0].as<long long>(), row[1].as<std::string>(), row[2].as<int>(), row[3].as<std::string>(),
                    row[4].as<int>(),       row[5].as<long long>(),   row[6].as<int>() + 1};
        work.exec_params("UPDATE runs SET lease_until = now() + make_interval(secs => $2), leased_by = $3,"
                         " attempts = attempts + 1 WHERE id = $1",
                         claim.run, leaseSeconds, verifier);
        // From here the lease, not the row lock, holds the run, so no transaction stays open
        // during the replay.
        work.commit();
        return claim;
    });
}

bool RunStore::decide(long long run, const std::string& verifier, bool proven, const std::string& reason)
{
    return withConnection([&](pqxx::connection& c) {
        pqxx::work work(c);
        // The WHERE clause is the whole ownership test: if another verifier has claimed the run or
        // it has a verdict, no row changes. A lease that ran out but was not taken over still
        // counts as held. An empty reason is stored as NULL, which run() reads back as an empty
        // string.
        const pqxx::result changed =
            work.exec_params("UPDATE runs SET status = $2, reason = NULLIF($3, ''), verified_at = now(),"
                             " lease_until = NULL WHERE id = $1 AND status = 'pending' AND leased_by = $4",
                             run, proven ? "proven" : "refused", reason, verifier);
        work.commit();
        return changed.affected_rows() == 1;
    });
}

// Uses the same connection as the other calls, so the rule of one thread at a time covers it too.
// If an old connection turns out dead, this answers false and drops it, and the next call connects
// anew.
bool RunStore::reachable()
{
    try {
        return withConnection([](pqxx::connection& c) {
            pqxx::nontransaction work(c);
            return work.exec("SELECT 1")[0][0].as<int>() == 1;
        });
    } catch (const Unavailable&) {
        return false;
    }
}
