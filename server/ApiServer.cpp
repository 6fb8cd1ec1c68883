/*
 * Serves the score API over HTTP with httplib. The constructor sets socket options, limits and
 * headers and registers the routes; the caller then runs bind() and after it listen(), which
 * blocks until stop(). A request for runs or a leaderboard passes through the guarded wrapper,
 * which hands the handler the answering thread's own RunStore. Handlers write JSON through json()
 * and answer(), or turn a request down through refuse(). They run at once on several threads and
 * share the configuration, which they only read.
 */
#include "server/ApiServer.h"

#include "server/RunStore.h"
#include "server/ServerLog.h"
#include "server/SubmissionCheck.h"
#include "shell/DailyChallenge.h"

#include <httplib.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <charconv>
#include <chrono>
#include <ctime>
#include <functional>

namespace {

constexpr const char* kJson = "application/json";

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// Wraps what fill writes in one object and copies the text out before the buffer goes. fill must
// write a value after each key and end the arrays and objects it opens.
std::string json(const std::function<void(Writer&)>& fill)
{
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.StartObject();
    fill(writer);
    writer.EndObject();
    return buffer.GetString();
}

void answer(httplib::Response& response, int status, const std::string& body)
{
    response.status = status;
    response.set_content(body, kJson);
}

// Gives each refusal the same shape, an object with the single key error. The body is never empty,
// which is how the error handler at the end of addRoutes() knows to leave it alone.
void refuse(httplib::Response& response, int status, const std::string& problem)
{
    answer(response, status, json([&](Writer& w) {
               w.Key("error");
               w.String(problem.c_str());
           }));
}

void text(Writer& w, const char* key, const std::string& value)
{
    w.Key(key);
    w.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
}

void number(Writer& w, const char* key, long long value)
{
    w.Key(key);
    w.Int64(value);
}

void entry(Writer& w, const RunStore::Entry& e)
{
    w.StartObject();
    number(w, "rank", e.rank);
    text(w, "name", e.name);
    number(w, "frames", e.frames);
    number(w, "score", e.score);
    number(w, "run", e.run);
    w.EndObject();
}

// The run id of a path's first match, or nullopt for one too large.
std::optional<long long> runId(const httplib::Request& request)
{
    const std::string digits = request.matches[1];
    long long id = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    // The route patterns let only digits through, so what can fail is the range:
    // 9223372036854775807 passes, 9223372036854775808 does not fit and gives nullopt, which the
    // callers answer with 404.
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return id;
}

// A thread's store is built on its first call and kept until the thread ends, so the config of
// later calls has no effect on it. If the constructor throws, the next call on that thread tries
// again.
RunStore& store(const ServerConfig& config)
{
    // One connection per answering thread.
    thread_local RunStore runs(config.database);
    return runs;
}

// Turns the store's verdict into the HTTP answer. Both limits end as 429 and differ in the text
// and in the log's "by" field. A new run and an already known one share the 202 answer, so a
// client that sends its run twice gets a run number both times; the log tells the two apart.
void submitted(httplib::Response& response, const RunStore::Submitted& result, const RunStore::Submission& s)
{
    switch (result.outcome) {
    case RunStore::Outcome::PlayerLimit:
    case RunStore::Outcome::AddressLimit: {
        const bool player = result.outcome == RunStore::Outcome::PlayerLimit;
        ServerLog::event("run-limited", {{"by", player ? "player" : "address"}, {"address", s.address}});
        response.set_header("Retry-After", "3600");
        refuse(response, 429, player ? "this player has sent the most runs an hour allows"
                                     : "this address has sent the most runs an hour allows");
        return;
    }
    case RunStore::Outcome::Created:
    case RunStore::Outcome::Existing:
        break;
    }
    const bool created = result.outcome == RunStore::Outcome::Created;
    ServerLog::event(created ? "run-submitted" : "run-resubmitted",
                     {{"run", std::to_string(result.run)}, {"day", s.day}, {"address", s.address}});
    answer(response, 202, json([&](Writer& w) {
               number(w, "run", result.run);
               text(w, "status", "pending");
           }));
}

} // namespace

// Keeps a reference to config, not a copy, and the route handlers read through it on later
// requests, so the ServerConfig has to outlive this object.
ApiServer::ApiServer(const ServerConfig& config)
    : _config(config),
      _server(std::make_unique<httplib::Server>())
{
    _server->set_tcp_nodelay(true);
    // Several API processes of one machine may share a port; the kernel
    // spreads the connections between them.
    _server->set_socket_options([](socket_t socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        setsockopt(socket, SOL_SOCKET, SO_REUSEPORT, &yes, sizeof yes);
    });
    const auto threads = static_cast<std::size_t>(config.apiThreads);
    // The server takes ownership of the queue, hence the bare new. threads is captured by value
    // because the lambda runs in listen(), when this constructor's locals are gone.
    _server->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    // Room for the largest recording, escaped, and the other fields.
    _server->set_payload_max_length(static_cast<std::size_t>(config.maxRecordingBytes) * 2 + 65536);
    _server->set_default_headers({{"Access-Control-Allow-Origin", config.corsOrigin}});
    addRoutes();
}

ApiServer::~ApiServer()
{
    stop();
}

// With port 0 the system picks a free port, and its number is given back. Otherwise port gets the
// configured number even when the bind fails, so its value counts only after a true.
bool ApiServer::bind(int& port)
{
    if (_config.port == 0) {
        port = _server->bind_to_any_port(_config.listenAddress.c_str());
        return port > 0;
    }
    port = _config.port;
    return _server->bind_to_port(_config.listenAddress.c_str(), _config.port);
}

void ApiServer::listen()
{
    _server->listen_after_bind();
}

void ApiServer::stop()
{
    _server->stop();
}

// Registers the handlers, which run later on the pool's threads. Their config references name the
// caller's ServerConfig, not a local, so they hold after this method returns. httplib matches a
// pattern against the whole path, so /v1/runs/12/recording does not fall into the route for
// /v1/runs/12.
void ApiServer::addRoutes()
{
    const ServerConfig& config = _config;
    // Every handler: a database that cannot be reached is a 503, nothing else.
    const auto guarded = [&config](std::function<void(const httplib::Request&, httplib::Response&, RunStore&)> work) {
        return [&config, work](const httplib::Request& request, httplib::Response& response) {
            try {
                // store() is called inside the try, so an Unavailable thrown while the store is
                // built is caught like one from a query. The handlers write their answer after
                // their database calls, so no half-written body is left when one throws.
                work(request, response, store(config));
            } catch (const RunStore::Unavailable& failure) {
                ServerLog::event("database-unavailable", {{"path", request.path}, {"problem", failure.what()}});
                response.set_header("Retry-After", "1");
                refuse(response, 503, "the score database cannot be reached; try again soon");
            }
        };
    };

    // Answers the browser's CORS preflight, which precedes a cross-origin POST of
    // application/json. The allowed origin is not set here because the default headers add it.
    // 86400 seconds let a browser keep the answer for up to a day.
    _server->Options(".*", [](const httplib::Request&, httplib::Response& response) {
        response.status = 204;
        response.set_header("Access-Control-Allow-Methods", "GET, POST, OPTIONS");
        response.set_header("Access-Control-Allow-Headers", "Content-Type");
        response.set_header("Access-Control-Max-Age", "86400");
    });

    _server->Get("/v1/health", [&config](const httplib::Request&, httplib::Response& response) {
        // An outage is a finding here, not a refusal: the body keeps its two keys with 200 and 503
        // alike, instead of the error object.
        const bool up = store(config).reachable();
        answer(response, up ? 200 : 503, json([&](Writer& w) {
                   text(w, "status", up ? "ok" : "unavailable");
                   text(w, "database", up ? "ok" : "unreachable");
               }));
    });

    _server->Get("/v1/daily", [](const httplib::Request&, httplib::Response& response) {
        // One call to today() feeds both day and seed, so the two agree even when the day changes
        // during the request.
        const std::string day = DailyChallenge::today();
        answer(response, 200, json([&](Writer& w) {
                   text(w, "day", day);
                   number(w, "seed", DailyChallenge::seedFor(day));
                   number(w, "rules", DailyChallenge::kRulesVersion);
               }));
    });

    _server->Post("/v1/runs", guarded([&config](const httplib::Request& request, httplib::Response& response,
                                                RunStore& runs) {
                      SubmissionCheck::Result checked = SubmissionCheck::check(request.body, config, std::time(nullptr));
                      if (!checked.ok()) {
                          ServerLog::event("run-rejected", {{"status", std::to_string(checked.status)},
                                                            {"problem", checked.problem},
                                                            {"address", request.remote_addr}});
                          refuse(response, checked.status, checked.problem);
                          return;
                      }
                      // The address comes from the connection, not from the body, and has to be
                      // filled in before submit(), which receives it along with the per-address
                      // limit.
                      checked.submission.address = request.remote_addr;
                      submitted(response,
                                runs.submit(checked.submission, config.playerRunsPerHour, config.addressRunsPerHour),
                                checked.submission);
                  }));

    _server->Get(R"(/v1/runs/(\d+))", guarded([](const httplib::Request& request, httplib::Response& response,
                                                 RunStore& runs) {
                     const std::optional<long long> id = runId(request);
                     // A number too large for an id skips the query and ends in the same 404 as an
                     // id the store does not know.
                     const std::optional<RunStore::Run> run = id ? runs.run(*id) : std::nullopt;
                     if (!run) {
                         refuse(response, 404, "no such run");
                         return;
                     }
                     answer(response, 200, json([&](Writer& w) {
                                number(w, "run", run->id);
                                text(w, "day", run->day);
                                text(w, "status", run->status);
                                number(w, "frames", run->frames);
                                number(w, "score", run->score);
                                w.Key("rank");
                                // A run without a rank or a reason keeps the key with null, so a
                                // client finds the same keys in each answer.
                                run->rank ? w.Int64(*run->rank) : w.Null();
                                w.Key("reason");
                                run->reason.empty() ? w.Null() : w.String(run->reason.c_str());
                            }));
                 }));

    _server->Get(R"(/v1/runs/(\d+)/recording)", guarded([](const httplib::Request& request,
                                                           httplib::Response& response, RunStore& runs) {
                     const std::optional<long long> id = runId(request);
                     const std::optional<std::string> recording = id ? runs.recording(*id) : std::nullopt;
                     if (!recording) {
                         refuse(response, 404, "no such run");
                         return;
                     }
                     response.set_content(*recording, "text/plain; charset=utf-8");
                 }));

    _server->Get(R"(/v1/leaderboard/([^/]+))", guarded([&config](const httplib::Request& request,
                                                                 httplib::Response& response, RunStore& runs) {
                     const std::string day = request.matches[1];
                     if (!DailyChallenge::startOf(day)) {
                         refuse(response, 400, "'" + day + "' is not a day (YYYY-MM-DD)");
                         return;
                     }
                     // A missing or empty limit means 20. Otherwise the whole text must be a
                     // number from 1 to leaderboardLimit: with a maximum of 100, 50 passes, while
                     // 0, 101, 50x and a number too large for int get 400.
                     int limit = 20;
                     const std::string limitText = request.get_param_value("limit");
                     if (!limitText.empty()) {
                         const auto [end, error] =
                             std::from_chars(limitText.data(), limitText.data() + limitText.size(), limit);
                         if (error != std::errc() || end != limitText.data() + limitText.size() || limit < 1 ||
                             limit > config.leaderboardLimit) {
                             refuse(response, 400,
                                    "limit must be 1 to " + std::to_string(config.leaderboardLimit));
                             return;
                         }
                     }
                     const std::string player = request.get_param_value("around");
                     if (!player.empty() && !SubmissionCheck::isPlayer(player)) {
                         refuse(response, 400, "around must be an install id");
                         return;
                     }
                     const RunStore::Leaderboard board = runs.leaderboard(day, limit, player);
                     answer(response, 200, json([&](Writer& w) {
                                text(w, "day", day);
                                number(w, "players", board.players);
                                w.Key("entries");
                                w.StartArray();
                                for (const RunStore::Entry& e : board.entries) {
                                    entry(w, e);
                                }
                                w.EndArray();
                                w.Key("own");
                                // entry() returns void and Null() a bool; the cast gives both
                                // branches of the conditional the same type.
                                board.own ? entry(w, *board.own) : static_cast<void>(w.Null());
                            }));
                 }));

    // httplib calls this for error statuses, the handlers' own refusals among them. Those have a
    // body and pass unchanged; an empty body means the library turned the request down itself, as
    // for an unknown path or a body over the payload limit, and it gets the same JSON shape.
    _server->set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (response.body.empty()) {
            refuse(response, response.status,
                   response.status == 404   ? "no such path"
                   : response.status == 413 ? "the request is too large"
                                            : "the request cannot be answered");
        }
    });
    _server->set_logger([](const httplib::Request& request, const httplib::Response& response) {
        ServerLog::event("request", {{"method", request.method},
                                     {"path", request.path},
                                     {"status", std::to_string(response.status)},
                                     {"address", request.remote_addr}});
    });
}
