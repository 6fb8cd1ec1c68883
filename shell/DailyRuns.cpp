/*
 * Keeps the player's daily runs in the settings store and carries them to the score server. A run
 * is saved as "queued", becomes "pending" once the server has taken it, and ends as "proven" or
 * "refused"; sync() moves each one a step by sending it or asking after it. The answers come back
 * through callbacks that read the run from the store again and save the change. The server
 * address, the offline flag and the requests under way live only in memory, so an unfinished run
 * is taken up again after a restart.
 */
#include "shell/DailyRuns.h"

#include "shell/DailyChallenge.h"
#include "shell/DumpWriter.h"
#include "shell/Services.h"

#include "mw/Log.h"
#include "mw/services/HttpClient.h"
#include "mw/services/SettingsStore.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <random>
#include <set>
#include <sstream>

namespace {

constexpr const char* kInstallIdKey = "DailyInstallId";
constexpr const char* kNameKey = "DailyName";
constexpr const char* kNameAskedKey = "DailyNameAsked";
constexpr const char* kRunCountKey = "DailyRunCount";
constexpr std::size_t kLongestName = 16;

struct State {
    std::string server;
    bool offline = false;
    // Runs whose request is under way: not sent or asked after again meanwhile.
    std::set<int> asking;
};

State& state()
{
    static State s;
    return s;
}

mw::SettingsStore& store()
{
    return Services::settings();
}

std::string runKey(int number)
{
    return "DailyRun-" + std::to_string(number);
}

// A run in the store: one line "day frames score status id", then the recording.
std::string encode(const DailyRuns::Run& run)
{
    // The fields are split at white space, so day and status must contain none, as in "2024-05-01
    // 3600 1250 pending 57". The recording may hold line breaks, since decode cuts at the first
    // one only.
    return run.day + ' ' + std::to_string(run.frames) + ' ' + std::to_string(run.score) + ' ' + run.status + ' ' +
           std::to_string(run.id) + '\n' + run.recording;
}

// A missing run reads as "", has no line break and gives false. The run may then be partly filled
// and must not be used.
bool decode(int number, const std::string& text, DailyRuns::Run& run)
{
    const std::size_t end = text.find('\n');
    std::istringstream head(text.substr(0, end));
    run.number = number;
    if (end == std::string::npos || !(head >> run.day >> run.frames >> run.score >> run.status >> run.id)) {
        return false;
    }
    run.recording = text.substr(end + 1);
    return true;
}

// Flushed at once, so that a run or a new status is not left waiting for a later write.
void save(const DailyRuns::Run& run)
{
    store().setStringForKey(runKey(run.number), encode(run));
    store().flush();
}

// 32 hexadecimal digits from the system's randomness (never the game's generator).
std::string newInstallId()
{
    std::random_device device;
    std::string id;
    for (int i = 0; i < 4; ++i) {
        // Eight digits and the closing zero. The padding in %08x keeps leading zeros, so four
        // parts come to exactly 32 digits.
        char part[9];
        std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(device()));
        id += part;
    }
    return id;
}

// The player's id and name are read when the run is sent, not when it was played, so a run still
// queued after a rename goes out under the new name.
std::string submission(const DailyRuns::Run& run)
{
    DumpWriter body;
    body.field("day", run.day);
    body.field("rules", DailyChallenge::kRulesVersion);
    body.field("player", DailyRuns::installId());
    body.field("name", DailyRuns::name());
    body.field("recording", run.recording);
    body.beginObject("claimed");
    body.field("frames", run.frames);
    body.field("score", static_cast<long>(run.score));
    body.endObject();
    return body.str();
}

// The answer's JSON object, or an empty document.
rapidjson::Document answerOf(const mw::HttpResponse& response)
{
    rapidjson::Document json;
    const std::string text = response.bodyText();
    json.Parse(text.c_str(), text.size());
    // HasMember may only be asked of an object, so a broken body or a bare array becomes an empty
    // object and the callers' checks simply find nothing.
    if (json.HasParseError() || !json.IsObject()) {
        json.SetObject();
    }
    return json;
}

// Status 0 and 503 count as not reached. Any other answer, even an error such as 404, shows that
// the server is there and clears the flag.
void reached(const mw::HttpResponse& response)
{
    state().offline = response.statusCode == 0 || response.statusCode == 503;
}

// Posts one queued run. An answer of 202 with a run number makes it pending, a 4xx other than 429
// makes it refused, and anything else, a 202 without a number included, leaves it queued. The
// callback keeps only the run's number, because the run passed in may be gone by the time the
// answer comes.
void send(const DailyRuns::Run& run)
{
    Services::http().post("daily-run", state().server + "/v1/runs", submission(run),
                          [number = run.number](const mw::HttpResponse& response) {
                              // Released before any early return; otherwise sync() would skip this
                              // run until the program restarts.
                              state().asking.erase(number);
                              reached(response);
                              const rapidjson::Document answer = answerOf(response);
                              DailyRuns::Run stored;
                              // The stored run is the one to change, and the new status is written
                              // over it together with its recording.
                              if (!decode(number, store().getStringForKey(runKey(number), ""), stored)) {
                                  return;
                              }
                              if (response.statusCode == 202 && answer.HasMember("run") && answer["run"].IsInt64()) {
                                  stored.status = "pending";
                                  stored.id = answer["run"].GetInt64();
                              } else if (response.statusCode >= 400 && response.statusCode < 500 &&
                                         response.statusCode != 429) {
                                  // Refused as it stands: it would be refused again.
                                  stored.status = "refused";
                                  mw::log("daily run %d refused by the server (%ld)", number, response.statusCode);
                              } else {
                                  return; // stays queued for the next try
                              }
                              save(stored);
                          });
}

// Needs the id that the 202 answer gave. A failed request or an answer without a status changes
// nothing, so the run stays pending and the next sync() asks again.
void askAfter(const DailyRuns::Run& run)
{
    Services::http().get("daily-status", state().server + "/v1/runs/" + std::to_string(run.id),
                         [number = run.number](const mw::HttpResponse& response) {
                             state().asking.erase(number);
                             reached(response);
                             const rapidjson::Document answer = answerOf(response);
                             DailyRuns::Run stored;
                             if (response.statusCode != 200 || !answer.HasMember("status") ||
                                 !answer["status"].IsString() ||
                                 !decode(number, store().getStringForKey(runKey(number), ""), stored)) {
                                 return;
                             }
                             const std::string status = answer["status"].GetString();
                             // Only the two final statuses are taken over. Any other word from the
                             // server is ignored, which keeps the stored status to those that
                             // sync() knows.
                             if (status != stored.status && (status == "proven" || status == "refused")) {
                                 stored.status = status;
                                 save(stored);
                             }
                         });
}

} // namespace

void DailyRuns::setServer(const std::string& url)
{
    state().server = url;
    // The request paths begin with "/v1", so closing slashes are taken off; "host//" becomes
    // "host".
    while (!state().server.empty() && state().server.back() == '/') {
        state().server.pop_back();
    }
}

const std::string& DailyRuns::server()
{
    return state().server;
}

namespace {

// The day of a GET /v1/daily answer that this game plays as the server does, or why not.
std::optional<std::string> servedDayOf(const mw::HttpResponse& response, std::string& problem)
{
    const rapidjson::Document answer = answerOf(response);
    // Each member's type is checked before its value is read, because rapidjson's getters require
    // the matching type.
    if (response.statusCode != 200 || !answer.HasMember("day") || !answer["day"].IsString() ||
        !answer.HasMember("seed") || !answer["seed"].IsInt64() || !answer.HasMember("rules") ||
        !answer["rules"].IsInt()) {
        problem = "no day in its answer (" + std::to_string(response.statusCode) + ")";
        return std::nullopt;
    }
    const std::string day = answer["day"].GetString();
    // The day is checked first, as the seed is computed from it, and the rules before the seed,
    // since other rules would give another seed and hide the real reason. Equal seeds show that
    // both sides derive the same board for that day.
    if (!DailyChallenge::startOf(day)) {
        problem = "\"" + day + "\" is no day";
    } else if (answer["rules"].GetInt() != DailyChallenge::kRulesVersion) {
        problem = "it plays the rules " + std::to_string(answer["rules"].GetInt()) + ", this game " +
                  std::to_string(DailyChallenge::kRulesVersion);
    } else if (answer["seed"].GetInt64() != DailyChallenge::seedFor(day)) {
        problem = "its seed of " + day + " is not this game's";
    } else {
        return day;
    }
    return std::nullopt;
}

} // namespace

// Asks which day to play and hands the result to DailyChallenge. Without a server, a day served
// earlier is taken back.
void DailyRuns::askDay()
{
    if (state().server.empty()) {
        DailyChallenge::serveDay(std::nullopt);
        return;
    }
    Services::http().get("daily-day", state().server + "/v1/daily", [](const mw::HttpResponse& response) {
        reached(response);
        std::string problem;
        const std::optional<std::string> day = servedDayOf(response, problem);
        if (!day) {
            mw::log("the score server's day is not played: %s; playing today", problem.c_str());
        }
        // An unusable answer passes nullopt, which also drops a day served before, so playedDay()
        // falls back to today unless a day was chosen.
        DailyChallenge::serveDay(day);
    });
}

void DailyRuns::opened()
{
    // The id is made once and then kept. The first name is built from its first four digits, so an
    // id starting "3fa9" gives "Player 3fa9". A later visit finds the id and leaves a changed name
    // alone.
    if (store().getStringForKey(kInstallIdKey, "").empty()) {
        const std::string id = newInstallId();
        store().setStringForKey(kInstallIdKey, id);
        store().setStringForKey(kNameKey, "Player " + id.substr(0, 4));
        store().flush();
    }
    sync();
}

std::string DailyRuns::installId()
{
    return store().getStringForKey(kInstallIdKey, "");
}

std::string DailyRuns::name()
{
    return store().getStringForKey(kNameKey, "");
}

// Takes 1 to 16 bytes of letters, digits, spaces, dashes and underscores, with at least one that
// is not a space. The cast matters because isalnum is undefined for a negative char.
bool DailyRuns::isName(const std::string& name)
{
    const auto allowed = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == ' ' || c == '-' || c == '_';
    };
    return !name.empty() && name.size() <= kLongestName && std::all_of(name.begin(), name.end(), allowed) &&
           name.find_first_not_of(' ') != std::string::npos;
}

// A refused name leaves the stored one as it was. Changing the name does not mark it as asked for;
// nameChosen() does that.
bool DailyRuns::rename(const std::string& name)
{
    if (!isName(name)) {
        return false;
    }
    store().setStringForKey(kNameKey, name);
    store().flush();
    return true;
}

bool DailyRuns::nameAsked()
{
    return store().getBoolForKey(kNameAskedKey, false);
}

void DailyRuns::nameChosen()
{
    store().setBoolForKey(kNameAskedKey, true);
    store().flush();
}

// Stores a finished run before trying to send it, so it is kept even when no server is set or the
// server cannot be reached.
void DailyRuns::add(const std::string& day, int frames, long long score, const std::string& recording)
{
    // Ensures that the install id and a name exist before the submission is built. It also syncs,
    // so runs left from earlier are taken up first.
    opened();
    Run run;
    run.number = store().getIntegerForKey(kRunCountKey, 0) + 1;
    run.day = day;
    run.frames = frames;
    run.score = score;
    run.status = "queued";
    run.recording = recording;
    // The count is also the highest number given out, so it has to grow with each run or the next
    // one would overwrite this one. The flush inside save() covers both writes.
    store().setIntegerForKey(kRunCountKey, run.number);
    save(run);
    sync();
}

// Starts at most one request for each unfinished run and returns without waiting. It sets no
// timer: a run left queued or pending is tried again at the next call. Proven and refused runs
// need nothing more.
void DailyRuns::sync()
{
    if (state().server.empty()) {
        state().offline = true;
        return;
    }
    for (const Run& run : runs()) {
        if (state().asking.count(run.number) != 0) {
            continue;
        }
        if (run.status == "queued") {
            // Marked before the request starts, because the callback removes the mark; a mark set
            // after an immediate answer would remain and block the run.
            state().asking.insert(run.number);
            send(run);
        } else if (run.status == "pending") {
            state().asking.insert(run.number);
            askAfter(run);
        }
    }
}

// Runs come in ascending number, oldest first, which latestStatus() relies on. A number whose text
// is missing or unreadable is skipped, so a position in the list need not match the run's number.
std::vector<DailyRuns::Run> DailyRuns::runs()
{
    std::vector<Run> all;
    const int count = store().getIntegerForKey(kRunCountKey, 0);
    for (int number = 1; number <= count; ++number) {
        Run run;
        if (decode(number, store().getStringForKey(runKey(number), ""), run)) {
            all.push_back(std::move(run));
        }
    }
    return all;
}

bool DailyRuns::offline()
{
    return state().offline;
}

namespace {

// Leaves the entry untouched when a member is missing or has the wrong type. Rank, score and run
// are read as 64-bit numbers, frames as an int.
bool readEntry(const rapidjson::Value& value, DailyRuns::Entry& entry)
{
    if (!value.IsObject() || !value.HasMember("rank") || !value["rank"].IsInt64() || !value.HasMember("name") ||
        !value["name"].IsString() || !value.HasMember("frames") || !value["frames"].IsInt() ||
        !value.HasMember("score") || !value["score"].IsInt64() || !value.HasMember("run") || !value["run"].IsInt64()) {
        return false;
    }
    entry = {value["rank"].GetInt64(), value["name"].GetString(), value["frames"].GetInt(), value["score"].GetInt64(),
             value["run"].GetInt64()};
    return true;
}

} // namespace

// Without a server, done is called with an empty board before this function returns, so a caller
// must be ready for that. Otherwise it is called from the answer's callback, on failure too.
void DailyRuns::fetchBoard(const std::string& day, int limit, std::function<void(const Board&)> done)
{
    if (state().server.empty()) {
        done(Board{});
        return;
    }
    // The player's own id is added only once opened() has made one.
    const std::string url = state().server + "/v1/leaderboard/" + day + "?limit=" + std::to_string(limit) +
                            (installId().empty() ? "" : "&around=" + installId());
    Services::http().get("daily-board", url, [done = std::move(done)](const mw::HttpResponse& response) {
        reached(response);
        Board board;
        const rapidjson::Document answer = answerOf(response);
        // This is stricter than the offline flag: a 500 leaves the game online but the board not
        // reached.
        board.reached = response.statusCode == 200 && answer.HasMember("entries") && answer["entries"].IsArray();
        if (board.reached) {
            for (const rapidjson::Value& value : answer["entries"].GetArray()) {
                Entry entry;
                // A malformed entry is left out and the rest of the board is still shown.
                if (readEntry(value, entry)) {
                    board.entries.push_back(entry);
                }
            }
            // A missing or malformed "own" gives false, and board.own then holds nothing from the
            // answer.
            board.hasOwn = answer.HasMember("own") && readEntry(answer["own"], board.own);
        }
        done(board);
    });
}

// Passes done either the recording with an empty reason, or no recording and a sentence saying
// why. As with fetchBoard, a missing server is reported before the function returns.
void DailyRuns::fetchRecording(long long run, RecordingDone done)
{
    if (state().server.empty()) {
        done(std::nullopt, "no score server is set");
        return;
    }
    Services::http().get("daily-recording", state().server + "/v1/runs/" + std::to_string(run) + "/recording",
                         [done = std::move(done)](const mw::HttpResponse& response) {
                             reached(response);
                             if (response.statusCode == 200) {
                                 done(response.bodyText(), "");
                             } else if (response.statusCode == 0 || response.statusCode == 503) {
                                 done(std::nullopt, "the score server cannot be reached");
                             } else {
                                 done(std::nullopt, "the score server has no recording of this run (" +
                                                        std::to_string(response.statusCode) + ")");
                             }
                         });
}

std::string DailyRuns::latestStatus(const std::string& day)
{
    std::string status;
    for (const Run& run : runs()) {
        if (run.day == day) {
            // Later runs overwrite earlier ones, so the day's last run decides; a day without runs
            // gives "".
            status = run.status;
        }
    }
    return status;
}
