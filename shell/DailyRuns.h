#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The player's daily-challenge runs on this install and their trip to the
// score server. A finished daily game is queued in the settings store at once
// (flushed), so it is never lost; queued runs are sent whenever a server is
// set and reachable, and the server's answer turns each into a pending run
// with its id; a later look turns pending runs proven or refused. The server
// gives back the same run for the same player, day and recording, so a run
// sent twice (an answer lost on the way) is counted once. Nothing is written
// to the store before the daily challenge is first opened; every key begins
// with "Daily": DailyInstallId, DailyName, DailyNameAsked, DailyRunCount and DailyRun-N
// (1-based). Process-wide; everything runs on the main thread.
class DailyRuns {
public:
    struct Run {
        int number = 0; // N of its key
        std::string day;
        int frames = 0;
        long long score = 0;
        std::string status; // queued, pending, proven or refused
        long long id = 0;   // the server's run, once sent
        std::string recording;
    };

    // The server's scheme, host and port; empty for none (offline).
    static void setServer(const std::string& url);
    static const std::string& server();

    // Asks the server for the day it plays (GET /v1/daily) and plays it
    // (DailyChallenge::serveDay) when its seed and rules are this game's;
    // without a server, or with no answer or a bad one, the game plays today.
    static void askDay();

    // The daily challenge opened: makes the install id and the display name
    // the first time, then sends what waits.
    static void opened();
    static std::string installId();
    static std::string name();
    // A name of at most 16 letters, digits, spaces, '-' and '_'; false (and
    // nothing changed) for any other.
    static bool rename(const std::string& name);
    static bool isName(const std::string& name);
    // Whether the player was asked for a name (DailyNameAsked), and that they were.
    static bool nameAsked();
    static void nameChosen();

    // A finished daily game: queued, then sent when a server is set.
    static void add(const std::string& day, int frames, long long score, const std::string& recording);
    // Sends the queued runs and asks after the pending ones.
    static void sync();
    static std::vector<Run> runs();
    // Whether the server could not be reached at the last try.
    static bool offline();

    // A day's leaderboard as the server gives it: the top entries and the
    // player's own; reached is false when the server could not be asked.
    struct Entry {
        long long rank = 0;
        std::string name;
        int frames = 0;
        long long score = 0;
        long long run = 0;
    };
    struct Board {
        bool reached = false;
        std::vector<Entry> entries;
        bool hasOwn = false;
        Entry own;
    };
    // Asks for the day's top `limit` and the player's own; done runs on the
    // main thread (at once, unreached, without a server).
    static void fetchBoard(const std::string& day, int limit, std::function<void(const Board&)> done);
    // Asks for a run's recording; done runs on the main thread with it, or
    // with nullopt and a reason when there is none to have (no server, no
    // answer, no such run).
    using RecordingDone = std::function<void(const std::optional<std::string>& recording, const std::string& reason)>;
    static void fetchRecording(long long run, RecordingDone done);
    // The status of the player's latest run of the day ("" for none).
    static std::string latestStatus(const std::string& day);
};
