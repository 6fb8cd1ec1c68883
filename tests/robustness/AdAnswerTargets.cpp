/*
 * Defines two mutation targets for the ad service's JSON answers, one for the launch ad and one
 * for the list of apps. Each target combines sample answers from the shared builder, the common
 * JSON vocabulary and a check that takes raw bytes. A check returns an empty string when the input
 * was handled properly, which includes turning it down, and otherwise a sentence saying what went
 * wrong. Both checks go through AdAnswer, so they exercise its parsing and reading functions
 * without a scene or a network.
 */
#include "MutationTargets.h"

#include "promo/AdAnswer.h"
#include "tools/adservice/AnswerBuilder.h"
#include "tools/adservice/SampleCatalog.h"

#include <algorithm>

namespace {

using Bytes = MutationTarget::Bytes;
using adservice::AnswerMode;

// As the gallery reads them: the first page of an answer holds eight apps.
constexpr rapidjson::SizeType kFirstPage = 8;
// Serves both as the limit handed to starCount and as the upper bound its result is checked
// against.
constexpr int kMostStars = 5;

MutationVocabulary jsonVocabulary()
{
    MutationVocabulary vocabulary;
    // Besides JSON's own punctuation and keys, these hold a lone surrogate escape, broken and
    // cut-off UTF-8, and comment openers, which standard JSON does not allow. The NUL byte is
    // built with a length because a plain "\0" literal would convert to an empty string.
    vocabulary.tokens = {"{",
                         "}",
                         "[",
                         "]",
                         "\"",
                         ":",
                         ",",
                         "null",
                         "true",
                         "false",
                         "\"ErrorCode\":1,",
                         "\"thumbnailUrl\"",
                         "\"appUrl\"",
                         "\"title\"",
                         "\"star\"",
                         "\\u0000",
                         "\\ud800",
                         "\\\"",
                         "\\",
                         "\xC3\x28",
                         "\xF0\x9F\x98",
                         std::string(1, '\0'),
                         " \t\r\n",
                         "/*",
                         "//"};
    // Values at or past the edge of common number types: -2147483649 is one below the smallest
    // 32-bit int, 4294967296 is one above the largest unsigned one, and 1e999 is too large for a
    // double.
    vocabulary.hugeNumbers = {"99999999999999999999",
                              "-2147483649",
                              "4294967296",
                              "1e999",
                              "-1e999",
                              "1e-999",
                              "-0",
                              "0.0000000000000000000000001",
                              "123456789012345678901234567890"};
    vocabulary.valueSlots = {{"\"", "\""}};
    vocabulary.wrongTypes = {"123",          "-1",          "1e999", "true",
                             "null",         "{}",          "[]",    "{\"ErrorCode\":0}",
                             "[[[[\"\"]]]]", "\"\\u0000\"", "\"\"",  "\"99999999999999999999\"",
                             "\"-3\"",       "\" 4 stars\""};
    // Opening and closing text must mirror each other to stay balanced, and each pair adds two
    // levels, an array and an object: two pairs around 1 give [{"a":[{"a":1}]}].
    vocabulary.nestOpen = "[{\"a\":";
    vocabulary.nestClose = "}]";
    return vocabulary;
}

Bytes bytesOf(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// Both objects are built on the first call and shared afterwards. The catalog comes first because
// the builder is constructed from it.
const adservice::AnswerBuilder& builder()
{
    static const adservice::SampleCatalog catalog = adservice::SampleCatalog::builtIn();
    static const adservice::AnswerBuilder answers(catalog, "http://127.0.0.1:8765");
    return answers;
}

// The launch ad's answer as the house ad reads it: a usable object gives two
// texts, anything else nothing.
std::string checkLaunchAd(const Bytes& input)
{
    const std::string text(input.begin(), input.end());
    rapidjson::Document answer;
    // Refused input counts as a pass. The order matters: the document is inspected only once it
    // has parsed, and the usability test comes before the lookups by key below.
    if (!AdAnswer::parse(answer, text) || !AdAnswer::isUsableObject(answer, {"thumbnailUrl", "appUrl"})) {
        return "";
    }
    const std::string thumbnail = AdAnswer::text(answer, "thumbnailUrl");
    const std::string page = AdAnswer::text(answer, "appUrl");
    return thumbnail.size() == answer["thumbnailUrl"].GetStringLength() &&
                   page.size() == answer["appUrl"].GetStringLength()
               ? ""
               : "a usable answer's texts were not read whole";
}

// The more-apps answer as the gallery reads it: an array whose first page of
// objects is written back to text, each read again as one row's answer.
std::string checkAppList(const Bytes& input)
{
    const std::string text(input.begin(), input.end());
    rapidjson::Document answer;
    if (!AdAnswer::parse(answer, text) || !answer.IsArray()) {
        return "";
    }
    // An array of 20 elements is checked up to index 7, one of 3 up to its end, and an empty one
    // passes without a step.
    for (rapidjson::SizeType i = 0; i < std::min(answer.Size(), kFirstPage); ++i) {
        if (!answer[i].IsObject()) {
            continue;
        }
        // Each row gets its own document, parsed from the element's text, so a fault in writing
        // the element back shows up here even though the whole answer parsed.
        rapidjson::Document row;
        if (!AdAnswer::parse(row, AdAnswer::elementText(answer[i]))) {
            return "an app written back from the answer does not read again";
        }
        if (!AdAnswer::isUsableObject(row, {"appUrl", "thumbnailUrl", "title", "description", "star"})) {
            continue;
        }
        // The star text can be any string, such as "-3" or a number too long for an int, yet the
        // count must land between 0 and 5.
        const int stars = AdAnswer::starCount(AdAnswer::text(row, "star"), kMostStars);
        if (stars < 0 || stars > kMostStars) {
            return "a row would show " + std::to_string(stars) + " stars";
        }
    }
    return "";
}

} // namespace

// The sources are not used; the samples come from the builder, one for each listed mode, so
// mutation starts from faulty answers as well as a good one.
MutationTarget MutationTargets::houseAdAnswer(const Sources&)
{
    MutationTarget target;
    target.name = "house-ad-answer";
    for (AnswerMode mode : {AnswerMode::Good, AnswerMode::ErrorCode, AnswerMode::WrongTypes, AnswerMode::Empty}) {
        target.samples.push_back(bytesOf(builder().launchAd(mode, 0).body));
    }
    target.vocabulary = jsonVocabulary();
    target.check = checkLaunchAd;
    return target;
}

MutationTarget MutationTargets::moreAppsAnswer(const Sources&)
{
    MutationTarget target;
    target.name = "more-apps-answer";
    for (AnswerMode mode : {AnswerMode::Good, AnswerMode::ErrorCode, AnswerMode::WrongTypes, AnswerMode::Empty}) {
        target.samples.push_back(bytesOf(builder().appList(mode, 20, 0).body));
    }
    target.vocabulary = jsonVocabulary();
    target.check = checkAppList;
    return target;
}
