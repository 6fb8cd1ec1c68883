#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <pqxx/connection>

// The database seen as runs: submitting one, reading one, a day's leaderboard,
// and the verifiers' queue. One object holds one connection and is used by one
// thread at a time; a lost connection is made again at the next call. Every
// statement is parameterised. A database that cannot be reached, or fails a
// statement, raises Unavailable (and the connection is dropped).
class RunStore {
public:
    struct Unavailable : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    struct Submission {
        std::string day;
        int rules = 0;
        std::string player;
        std::string name;
        std::string address;
        std::string recording;
        int frames = 0;
        long long score = 0;
    };

    enum class Outcome { Created, Existing, PlayerLimit, AddressLimit };
    struct Submitted {
        Outcome outcome = Outcome::Created;
        long long run = 0;
    };

    struct Run {
        long long id = 0;
        std::string day;
        std::string status; // pending, proven or refused
        int frames = 0;
        long long score = 0;
        std::string reason;
        std::optional<long long> rank; // proven runs only
    };

    struct Entry {
        long long rank = 0;
        long long run = 0;
        std::string name;
        int frames = 0;
        long long score = 0;
    };
    struct Leaderboard {
        std::vector<Entry> entries;
        std::optional<Entry> own;
        long long players = 0;
    };

    // A pending run a verifier has taken, with its lease.
    struct Claim {
        long long run = 0;
        std::string day;
        int rules = 0;
        std::string recording;
        int frames = 0;
        long long score = 0;
        int attempts = 0; // this one included
    };

    explicit RunStore(std::string connectionString);
    ~RunStore();
    RunStore(const RunStore&) = delete;
    RunStore& operator=(const RunStore&) = delete;

    // A new pending run, or the one the same player sent with the same
    // recording that day; the hourly limits count runs of the last hour.
    Submitted submit(const Submission& submission, int playerRunsPerHour, int addressRunsPerHour);
    std::optional<Run> run(long long id);
    std::optional<std::string> recording(long long id);
    // The day's best run of each player, ranked by frames then score (ties
    // share a rank); the first limit entries and the player's own.
    Leaderboard leaderboard(const std::string& day, int limit, const std::string& player);

    // The oldest pending run whose lease is free, leased to verifier for
    // leaseSeconds; nullopt when there is none.
    std::optional<Claim> claim(const std::string& verifier, int leaseSeconds);
    // The verdict on a run this verifier still holds; false when it does not
    // (the lease passed to another, or the run was decided).
    bool decide(long long run, const std::string& verifier, bool proven, const std::string& reason);

    // Whether the database answers now.
    bool reachable();

private:
    template <class Work>
    auto withConnection(Work work) -> decltype(work(std::declval<pqxx::connection&>()));
    pqxx::connection& connection();

    std::string _connectionString;
    std::unique_ptr<pqxx::connection> _connection;
};
