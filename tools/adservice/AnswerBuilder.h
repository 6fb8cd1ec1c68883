#pragma once

#include "tools/adservice/AnswerMode.h"
#include "tools/adservice/SampleCatalog.h"

#include <cstddef>
#include <string>

namespace adservice {

// An answer of the ad service: the HTTP status and the body text.
struct Answer {
    int status = 200;
    std::string body;
};

// Writes the ad service's answers from a catalogue. Picture addresses are the
// base URL (scheme, host and port the client reached the service at) followed
// by "/pictures/" and the picture's path; app pages are addresses under
// kAppPageBase. A slow answer is written like a good one (the server delays
// it); a huge one is a good answer padded with spaces to hugeBytes.
class AnswerBuilder {
public:
    static constexpr const char* kPicturePrefix = "/pictures/";
    static constexpr const char* kAppPageBase = "https://apps.lumora.example/";

    AnswerBuilder(const SampleCatalog& catalog, std::string baseUrl);

    // The launch house ad: one object with "thumbnailUrl" and "appUrl".
    Answer launchAd(AnswerMode mode, std::size_t hugeBytes) const;
    // The more-apps list: an array of app objects with "appUrl",
    // "thumbnailUrl", "title", "description" and "star", of at most appLimit apps.
    Answer appList(AnswerMode mode, std::size_t appLimit, std::size_t hugeBytes) const;

private:
    std::string pictureUrl(const std::string& picture) const;
    static std::string pageUrl(const std::string& appId);
    const SampleApp* launchApp() const;

    const SampleCatalog& _catalog;
    std::string _baseUrl;
};

} // namespace adservice
