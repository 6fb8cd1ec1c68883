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

std::string readFile(const std::string& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    ok = static_cast<bool>(in);
    return bytes.str();
}

// The base URL of the answers' picture addresses: as the client reached us.
std::string requestBaseUrl(const httplib::Request& request, const std::string& fallback) {
    const std::string host = request.get_header_value("Host");
    return host.empty() ? fallback : "http://" + host;
}

void send(httplib::Response& response, const Answer& answer) {
    response.status = answer.status;
    response.set_content(answer.body, kJsonType);
}

}  // namespace

AdService::AdService(AdServiceOptions options)
    : options_(std::move(options)), server_(std::make_unique<httplib::Server>()) {
    loadPictures();
    server_->set_tcp_nodelay(true);
    // Pages served from another origin (the browser build) may read every answer.
    server_->set_default_headers({{"Access-Control-Allow-Origin", "*"}});
    addRoutes();
}

AdService::~AdService() {
    stop();
}

void AdService::loadPictures() {
    std::vector<std::string> names{options_.catalog.launchPicture};
    for (const SampleApp& app : options_.catalog.apps) {
        names.push_back(app.picture);
    }
    for (const std::string& name : names) {
        bool ok = false;
        std::string bytes = readFile(options_.pictureDir + "/" + name, ok);
        if (ok) {
            pictures_[AnswerBuilder::kPicturePrefix + name] = std::move(bytes);
        } else {
            std::fprintf(stderr, "mw_adservice: picture %s is missing, not served\n", name.c_str());
        }
    }
}

void AdService::addRoutes() {
    server_->Options(".*", [](const httplib::Request&, httplib::Response& response) {
        response.status = 204;
        response.set_header("Access-Control-Allow-Methods", "GET, POST, OPTIONS");
        response.set_header("Access-Control-Allow-Headers", "Content-Type");
        response.set_header("Access-Control-Max-Age", "86400");
    });
    server_->Post(kAdPath, [this](const httplib::Request& request, httplib::Response& response) {
        const Settings settings = record(kAdPath, request.body);
        delayIfSlow(settings.mode);
        const AnswerBuilder builder(options_.catalog, requestBaseUrl(request, baseUrl()));
        send(response, builder.launchAd(settings.mode, options_.hugeBytes));
    });
    server_->Post(kMoreAppPath, [this](const httplib::Request& request, httplib::Response& response) {
        const Settings settings = record(kMoreAppPath, request.body);
        delayIfSlow(settings.mode);
        const AnswerBuilder builder(options_.catalog, requestBaseUrl(request, baseUrl()));
        send(response, builder.appList(settings.mode, settings.appLimit, options_.hugeBytes));
    });
    server_->Get("/pictures/.+", [this](const httplib::Request& request, httplib::Response& response) {
        const Settings settings = record(request.path, {});
        const auto picture = pictures_.find(request.path);
        if (picture == pictures_.end() || settings.pictureMode == PictureMode::Missing) {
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

int AdService::start(const std::string& host, int port) {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = false;
    }
    const int bound = port == 0 ? server_->bind_to_any_port(host.c_str())
                                : (server_->bind_to_port(host.c_str(), port) ? port : -1);
    if (bound <= 0) {
        std::fprintf(stderr, "mw_adservice: cannot listen on %s:%d\n", host.c_str(), port);
        return 0;
    }
    {
        const std::lock_guard lock(mutex_);
        baseUrl_ = "http://" + host + ":" + std::to_string(bound);
    }
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return bound;
}

void AdService::stop() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stopSignal_.notify_all();
    server_->stop();
    if (thread_.joinable()) {
        thread_.join();
    }
}

std::string AdService::baseUrl() const {
    const std::lock_guard lock(mutex_);
    return baseUrl_;
}

void AdService::setMode(AnswerMode mode) {
    const std::lock_guard lock(mutex_);
    options_.mode = mode;
}

void AdService::setPictureMode(PictureMode mode) {
    const std::lock_guard lock(mutex_);
    options_.pictureMode = mode;
}

void AdService::setAppLimit(std::size_t limit) {
    const std::lock_guard lock(mutex_);
    options_.appLimit = limit;
}

int AdService::requestCount(const std::string& path) const {
    const std::lock_guard lock(mutex_);
    const auto found = requestCounts_.find(path);
    return found == requestCounts_.end() ? 0 : found->second;
}

std::string AdService::lastBody(const std::string& path) const {
    const std::lock_guard lock(mutex_);
    const auto found = lastBodies_.find(path);
    return found == lastBodies_.end() ? std::string() : found->second;
}

AdService::Settings AdService::record(const std::string& path, const std::string& body) {
    const std::lock_guard lock(mutex_);
    ++requestCounts_[path];
    lastBodies_[path] = body;
    return {options_.mode, options_.pictureMode, options_.appLimit};
}

void AdService::delayIfSlow(AnswerMode mode) {
    if (mode != AnswerMode::Slow) {
        return;
    }
    std::unique_lock lock(mutex_);
    stopSignal_.wait_for(lock, options_.slowDelay, [this] { return stopping_; });
}

}  // namespace adservice
