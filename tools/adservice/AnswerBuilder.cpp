/*
 * Builds the JSON bodies for the launch ad and the app list, each bent to the answer mode asked
 * for. Malformed bodies are returned directly as broken text; the others are written with a
 * RapidJSON writer and pass through finish(), which sets the status and any padding. The builder
 * does not wait in slow mode: it treats that mode like a good answer, and the delay is left to the
 * caller.
 */
#include "tools/adservice/AnswerBuilder.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <iterator>
#include <utility>

namespace adservice {

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

constexpr int kErrorCodeValue = 3;
// Starts as a plausible list but stops after a colon, where a value must follow, so a JSON parser
// has to reject it.
constexpr const char* kCutOffAnswer = R"([{"appUrl": "https://apps.lumora.example/cut", "thumbnailUrl": )";

void text(Writer& writer, const char* name, const std::string& value)
{
    writer.Key(name);
    // The length is passed along, so a text with a zero character inside is written whole.
    writer.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
}

// A member of the wrong type, chosen by its position: a number, an object or an array.
void wrongType(Writer& writer, const char* name, int position)
{
    writer.Key(name);
    switch (position % 3) {
    case 0:
        writer.Int(4);
        break;
    case 1:
        writer.StartObject();
        text(writer, "text", name);
        writer.EndObject();
        break;
    default:
        writer.StartArray();
        writer.String(name);
        writer.EndArray();
        break;
    }
}

// Spaces after the closing bracket are legal JSON whitespace, so a padded body still parses and
// differs in size alone. A body already at or above the size is left as it is.
std::string padded(std::string body, std::size_t size)
{
    if (body.size() < size) {
        body.append(size - body.size(), ' ');
    }
    return body;
}

Answer finish(AnswerMode mode, std::string body, std::size_t hugeBytes)
{
    switch (mode) {
    // The body stays a complete, well-formed answer; only the status 500 marks the failure.
    case AnswerMode::HttpError:
        return {500, std::move(body)};
    case AnswerMode::Huge:
        return {200, padded(std::move(body), hugeBytes)};
    default:
        return {200, std::move(body)};
    }
}

} // namespace

AnswerBuilder::AnswerBuilder(const SampleCatalog& catalog, std::string baseUrl)
    : _catalog(catalog),
      _baseUrl(std::move(baseUrl))
{
}

std::string AnswerBuilder::pictureUrl(const std::string& picture) const
{
    return _baseUrl + kPicturePrefix + picture;
}

std::string AnswerBuilder::pageUrl(const std::string& appId)
{
    return kAppPageBase + appId;
}

const SampleApp* AnswerBuilder::launchApp() const
{
    const auto found = std::find_if(_catalog.apps.begin(), _catalog.apps.end(),
                                    [this](const SampleApp& app) { return app.id == _catalog.launchAppId; });
    // Null when no app has the launch id; launchAd() then writes an empty object, as in the empty
    // mode.
    return found == _catalog.apps.end() ? nullptr : &*found;
}

Answer AnswerBuilder::launchAd(AnswerMode mode, std::size_t hugeBytes) const
{
    if (mode == AnswerMode::Malformed) {
        // The address is left without its closing quote and brace, so the text ends inside a
        // string.
        return {200, R"({"thumbnailUrl": ")" + pictureUrl(_catalog.launchPicture)};
    }
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.StartObject();
    const SampleApp* app = launchApp();
    if (mode == AnswerMode::WrongTypes) {
        // Positions 0 and 1 make the picture address a number and the page address an object.
        wrongType(writer, "thumbnailUrl", 0);
        wrongType(writer, "appUrl", 1);
    } else if (mode != AnswerMode::Empty && app) {
        // The error code is added in front of otherwise good members, so a client that ignores it
        // would still find a usable ad.
        if (mode == AnswerMode::ErrorCode) {
            writer.Key("ErrorCode");
            writer.Int(kErrorCodeValue);
        }
        text(writer, "thumbnailUrl", pictureUrl(_catalog.launchPicture));
        text(writer, "appUrl", pageUrl(app->id));
    }
    writer.EndObject();
    return finish(mode, buffer.GetString(), hugeBytes);
}

Answer AnswerBuilder::appList(AnswerMode mode, std::size_t appLimit, std::size_t hugeBytes) const
{
    if (mode == AnswerMode::Malformed) {
        return {200, kCutOffAnswer};
    }
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    // Here the error is an object where a list is expected, with no apps beside it.
    if (mode == AnswerMode::ErrorCode) {
        writer.StartObject();
        writer.Key("ErrorCode");
        writer.Int(kErrorCodeValue);
        writer.EndObject();
        return finish(mode, buffer.GetString(), hugeBytes);
    }
    writer.StartArray();
    // The limit is capped at the catalogue's size, so the largest value means all apps, and 0
    // gives the same empty list as the empty mode.
    const std::size_t count = mode == AnswerMode::Empty ? 0 : std::min(appLimit, _catalog.apps.size());
    for (std::size_t i = 0; i < count; ++i) {
        const SampleApp& app = _catalog.apps[i];
        // With wrong types, every other app has one member (a different one
        // each time) that is not a text.
        const bool spoilt = mode == AnswerMode::WrongTypes && i % 2 == 1;
        // Halving the index numbers the spoilt apps 0, 1, 2 and so on. App 1 gets a number for
        // appUrl, app 3 an object for thumbnailUrl, app 5 an array for title; app 11 is back at
        // appUrl, now with an array, since members repeat after five and types after three.
        const std::size_t spoiltMember = (i / 2) % 5;
        const std::pair<const char*, std::string> members[] = {{"appUrl", pageUrl(app.id)},
                                                               {"thumbnailUrl", pictureUrl(app.picture)},
                                                               {"title", app.title},
                                                               {"description", app.description},
                                                               {"star", app.star}};
        writer.StartObject();
        for (std::size_t m = 0; m < std::size(members); ++m) {
            if (spoilt && m == spoiltMember) {
                wrongType(writer, members[m].first, static_cast<int>(i / 2));
            } else {
                text(writer, members[m].first, members[m].second);
            }
        }
        writer.EndObject();
    }
    writer.EndArray();
    return finish(mode, buffer.GetString(), hugeBytes);
}

} // namespace adservice
