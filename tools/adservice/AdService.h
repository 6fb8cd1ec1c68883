#pragma once

#include "tools/adservice/AnswerMode.h"
#include "tools/adservice/SampleCatalog.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace adservice {

// What the local ad service serves and how it answers.
struct AdServiceOptions {
    SampleCatalog catalog;
    // The folder holding the catalogue's pictures.
    std::string pictureDir;
    AnswerMode mode = AnswerMode::Good;
    PictureMode pictureMode = PictureMode::Good;
    std::chrono::milliseconds slowDelay{3000};
    std::size_t hugeBytes = std::size_t{9} << 20;
    std::size_t appLimit = std::numeric_limits<std::size_t>::max();
};

// A stand-in for the maker's ad web service, on cpp-httplib: answers the
// launch-ad and more-apps POST paths from a sample catalogue in the answer
// mode set, and serves the catalogue's pictures under "/pictures/" (only
// those, read into memory at construction). Counts the requests of each path
// and keeps the last body posted to it. The mode, picture mode and app limit
// may be changed while it runs; every method is safe from any thread. Every
// answer allows a page of any origin to read it, and a preflight (OPTIONS)
// is answered, so the browser build reaches it from wherever it is served.
class AdService {
public:
    static constexpr const char* kAdPath = "/product/index.php/global_advertise/get_android_ad";
    static constexpr const char* kMoreAppPath = "/product/index.php/global_advertise/get_more_app";

    explicit AdService(AdServiceOptions options);
    ~AdService();
    AdService(const AdService&) = delete;
    AdService& operator=(const AdService&) = delete;

    // Listens on host:port (port 0 takes a free one) on a thread of its own;
    // the port, or 0 when it cannot listen.
    int start(const std::string& host, int port);
    // Stops listening; a slow answer under way is sent at once.
    void stop();
    // "http://host:port" once started.
    std::string baseUrl() const;

    void setMode(AnswerMode mode);
    void setPictureMode(PictureMode mode);
    void setAppLimit(std::size_t limit);

    // Requests received on a path (a POST path, or a picture's "/pictures/..." path).
    int requestCount(const std::string& path) const;
    std::string lastBody(const std::string& path) const;

private:
    struct Settings {
        AnswerMode mode;
        PictureMode pictureMode;
        std::size_t appLimit;
    };

    void addRoutes();
    void loadPictures();
    Settings record(const std::string& path, const std::string& body);
    void delayIfSlow(AnswerMode mode);

    AdServiceOptions _options;
    std::map<std::string, std::string> _pictures;
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    std::string _baseUrl;

    mutable std::mutex _mutex;
    std::condition_variable _stopSignal;
    bool _stopping = false;
    std::map<std::string, int> _requestCounts;
    std::map<std::string, std::string> _lastBodies;
};

} // namespace adservice
