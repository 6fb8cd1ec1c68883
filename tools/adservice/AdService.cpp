/*
 * Runs a small HTTP server that answers two POST paths with JSON and serves pictures from memory.
 * The constructor loads the pictures and registers the routes; start() binds the port and runs the
 * accept loop on its own thread, and stop() ends that loop and joins the thread. Each POST handler
 * first records the request, which also hands back the current settings, then waits in slow mode,
 * then has an AnswerBuilder write the body. One mutex guards the settings, the request log, the
 * base URL and the stop flag, because handlers, setters and queries may run on different threads.
 */
#include "tools/adservice/AdService.h"

#include "tools/adservice/AnswerBuilder.h"

#include <httplib.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace adservice {

namespace {

constexpr const char* kJsonType = "application/json";
constexpr const char* kNotAPicture = "<!DOCTYPE html><html><body><p>Moved to the new picture server.</p></body></html>";

std::string readFile(const std::string& path, bool& ok)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // A file that cannot be opened leaves the stream failed, so ok is false. An empty file still
    // counts as read, with an empty string.
    ok = static_cast<bool>(in);
    return bytes.str();
}

// The base URL of the answers' picture addresses: as the client reached us.
std::string requestBaseUrl(const httplib::Request& request, const std::string& fallback)
{
    // The Host header carries the name and port the client used, so a client that reaches the
    // service under another name than the bound one gets picture addresses it can fetch.
    const std::string host = request.get_header_value("Host");
    return host.empty() ? fallback : "http://" + host;
}

void send(httplib::Response& response, const Answer& answer)
{
    response.status = answer.status;
    response.set_content(answer.body, kJsonType);
}

} // namespace

AdService::AdService(AdServiceOptions options)
    : _options(std::move(options)),
      _server(std::make_unique<httplib::Server>())
{
    // The picture map is filled before any route exists and only read afterwards, so the handlers
    // look it up without the mutex.
    loadPictures();
    _server->set_tcp_nodelay(true);
    // Pages served from another origin (the browser build) may read every answer.
    _server->set_default_headers({{"Access-Control-Allow-Origin", "*"}});
    addRoutes();
}

AdService::~AdService()
{
    // The thread must be joined before the members go, since destroying a joinable std::thread
    // terminates the process.
    stop();
}

void AdService::loadPictures()
{
    std::vector<std::string> names{_options.catalog.launchPicture};
    for (const SampleApp& app : _options.catalog.apps) {
        names.push_back(app.picture);
    }
    for (const std::string& name : names) {
        bool ok = false;
        std::string bytes = readFile(_options.pictureDir + "/" + name, ok);
        if (ok) {
            // The key is the full request path, prefix included, so the picture handler can look
            // up request.path unchanged.
            _pictures[AnswerBuilder::kPicturePrefix + name] = std::move(bytes);
        } else {
            std::fprintf(stderr, "mw_adservice: picture %s is missing, not served\n", name.c_str());
        }
    }
}

void AdService::addRoutes()
{
    // A browser asks first before it posts JSON to another origin; this answers for any path, and
    // the browser may keep the answer for 86400 seconds, one day.
    _server->Options(".*", [](const httplib::Request&, httplib::Response& response) {
        response.status = 204;
        response.set_header("Access-Control-Allow-Methods", "GET, POST, OPTIONS");
        response.set_header("Access-Control-Allow-Headers", "Content-Type");
        response.set_header("Access-Control-Max-Age", "86400");
    });
    _server->Post(kAdPath, [this](const httplib::Request& request, httplib::Response& response) {
        // Recording comes before the delay, so a slow request is already counted while it waits,
        // and a mode changed meanwhile does not alter its answer.
        const Settings settings = record(kAdPath, request.body);
        delayIfSlow(settings.mode);
        const AnswerBuilder builder(_options.catalog, requestBaseUrl(request, baseUrl()));
        send(response, builder.launchAd(settings.mode, _options.hugeBytes));
    });
    _server->Post(kMoreAppPath, [this](const httplib::Request& request, httplib::Response& response) {
        const Settings settings = record(kMoreAppPath, request.body);
        delayIfSlow(settings.mode);
        const AnswerBuilder builder(_options.catalog, requestBaseUrl(request, baseUrl()));
        send(response, builder.appList(settings.mode, settings.appLimit, _options.hugeBytes));
    });
    _server->Get("/pictures/.+", [this](const httplib::Request& request, httplib::Response& response) {
        // Runs before the lookup, so requests that end in 404 are counted too; their stored body
        // is empty.
        const Settings settings = record(request.path, {});
        const auto picture = _pictures.find(request.path);
        if (picture == _pictures.end() || settings.pictureMode == PictureMode::Missing) {
            response.status = 404;
            return;
        }
        if (settings.pictureMode == PictureMode::NotAPicture) {
            response.set_content(kNotAPicture, "text/html");
            return;
        }
        response.set_content(picture->second, "image/png");
    });
}

int AdService::start(const std::string& host, int port)
{
    {
        const std::lock_guard lock(_mutex);
        // Cleared so that slow answers wait again when the service is started after a stop().
        _stopping = false;
    }
    // Both ways of binding are reduced to one value: the bound port, or a number not above 0 on
    // failure.
    const int bound =
        port == 0 ? _server->bind_to_any_port(host.c_str()) : (_server->bind_to_port(host.c_str(), port) ? port : -1);
    if (bound <= 0) {
        std::fprintf(stderr, "mw_adservice: cannot listen on %s:%d\n", host.c_str(), port);
        return 0;
    }
    {
        const std::lock_guard lock(_mutex);
        _baseUrl = "http://" + host + ":" + std::to_string(bound);
    }
    _thread = std::thread([this] { _server->listen_after_bind(); });
    // Returning only once the loop runs lets a stop() that follows at once find a running server.
    while (!_server->is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return bound;
}

void AdService::stop()
{
    {
        const std::lock_guard lock(_mutex);
        // Set under the mutex before the notify, so a handler about to wait sees the flag and
        // cannot miss the wake-up. The slow handlers have to be released before the join, or it
        // would last as long as their delay.
        _stopping = true;
    }
    _stopSignal.notify_all();
    _server->stop();
    if (_thread.joinable()) {
        _thread.join();
    }
}

std::string AdService::baseUrl() const
{
    const std::lock_guard lock(_mutex);
    return _baseUrl;
}

void AdService::setMode(AnswerMode mode)
{
    const std::lock_guard lock(_mutex);
    _options.mode = mode;
}

void AdService::setPictureMode(PictureMode mode)
{
    const std::lock_guard lock(_mutex);
    _options.pictureMode = mode;
}

void AdService::setAppLimit(std::size_t limit)
{
    const std::lock_guard lock(_mutex);
    _options.appLimit = limit;
}

int AdService::requestCount(const std::string& path) const
{
    const std::lock_guard lock(_mutex);
    const auto found = _requestCounts.find(path);
    return found == _requestCounts.end() ? 0 : found->second;
}

std::string AdService::lastBody(const std::string& path) const
{
    const std::lock_guard lock(_mutex);
    const auto found = _lastBodies.find(path);
    return found == _lastBodies.end() ? std::string() : found->second;
}

AdService::Settings AdService::record(const std::string& path, const std::string& body)
{
    const std::lock_guard lock(_mutex);
    ++_requestCounts[path];
    _lastBodies[path] = body;
    // The three settings are copied under the same lock as the count, so one request works with
    // one consistent set.
    return {_options.mode, _options.pictureMode, _options.appLimit};
}

void AdService::delayIfSlow(AnswerMode mode)
{
    if (mode != AnswerMode::Slow) {
        return;
    }
    std::unique_lock lock(_mutex);
    // The wait releases the mutex, so setters and other requests go on meanwhile. The predicate
    // ignores spurious wake-ups and returns at once if stop() came first.
    _stopSignal.wait_for(lock, _options.slowDelay, [this] { return _stopping; });
}

} // namespace adservice
