/*
 * Turns the body of a submission into a RunStore::Submission, or into a status and a message that
 * say why not. check() first makes sure of the JSON shape, then the rules version, then the single
 * values, and last the recording through RecordingCheck; the first failure ends it. It touches no
 * database and leaves the submission's address empty for the caller to fill in.
 */
#include "server/SubmissionCheck.h"

#include "server/RecordingCheck.h"
#include "shell/DailyChallenge.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cctype>

namespace {

constexpr std::time_t kDaySeconds = 24 * 60 * 60;

// The cast matters: isalnum is undefined for negative values, which bytes above 127 have where
// char is signed.
bool isWordCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_';
}

using Value = rapidjson::Value;

// The member name of object as type T, or nullptr when it is absent or of another type.
const Value* member(const Value& object, const char* name, bool (Value::*isType)() const)
{
    const auto found = object.FindMember(name);
    // isType is a rapidjson test such as &Value::IsInt, so a non-null result can be read with the
    // matching getter without another check.
    if (found == object.MemberEnd() || !(found->value.*isType)()) {
        return nullptr;
    }
    return &found->value;
}

SubmissionCheck::Result refuse(int status, std::string problem)
{
    SubmissionCheck::Result result;
    result.status = status;
    result.problem = std::move(problem);
    return result;
}

} // namespace

bool SubmissionCheck::isName(const std::string& name)
{
    // The last test refuses a name such as "   ", which passes the character test.
    return !name.empty() && name.size() <= kLongestName &&
           std::all_of(name.begin(), name.end(), [](char c) { return isWordCharacter(c) || c == ' '; }) &&
           name.find_first_not_of(' ') != std::string::npos;
}

bool SubmissionCheck::isPlayer(const std::string& player)
{
    return player.size() >= 8 && player.size() <= 64 && std::all_of(player.begin(), player.end(), isWordCharacter);
}

bool SubmissionCheck::isOpenDay(const std::string& day, std::time_t now)
{
    const std::optional<std::time_t> start = DailyChallenge::startOf(day);
    // Text that startOf() cannot read as a day is not open, and past days have no limit. With now
    // at 15:00 on the 10th the bound is 15:00 on the 11th: a day starting at 00:00 on the 11th
    // passes, one starting on the 12th does not.
    return start && *start <= now + kDaySeconds;
}

SubmissionCheck::Result SubmissionCheck::check(const std::string& body, const ServerConfig& config, std::time_t now)
{
    rapidjson::Document json;
    json.Parse(body.c_str(), body.size());
    // FindMember, used by member(), may only be called on an object, so this test comes first.
    if (json.HasParseError() || !json.IsObject()) {
        return refuse(400, "the body is not a JSON object");
    }
    // These pointers lead into json and are valid only while it lives; the texts are copied below.
    const Value* day = member(json, "day", &Value::IsString);
    const Value* rules = member(json, "rules", &Value::IsInt);
    const Value* player = member(json, "player", &Value::IsString);
    const Value* name = member(json, "name", &Value::IsString);
    const Value* recording = member(json, "recording", &Value::IsString);
    const Value* claimed = member(json, "claimed", &Value::IsObject);
    // Without a claimed object both stay null and the test below refuses the body.
    const Value* frames = claimed != nullptr ? member(*claimed, "frames", &Value::IsInt) : nullptr;
    const Value* score = claimed != nullptr ? member(*claimed, "score", &Value::IsInt64) : nullptr;
    if (day == nullptr || rules == nullptr || player == nullptr || name == nullptr || recording == nullptr ||
        frames == nullptr || score == nullptr) {
        return refuse(400, "the run needs day, rules, player, name and recording as texts and numbers and"
                           " claimed.frames and claimed.score as whole numbers");
    }
    // Comes before the value checks, so a client with other rules gets the 409 whatever else is
    // wrong.
    if (rules->GetInt() != DailyChallenge::kRulesVersion) {
        return refuse(409, "the run was made under rules " + std::to_string(rules->GetInt()) +
                               "; this server plays rules " + std::to_string(DailyChallenge::kRulesVersion));
    }
    Result result;
    // Filled in place, but refuse() builds a new Result, so a refusal carries none of these
    // values.
    RunStore::Submission& s = result.submission;
    s.day = day->GetString();
    s.rules = rules->GetInt();
    // Copied with its length, so a zero byte inside the text reaches isPlayer() and is refused
    // there instead of cutting the text short.
    s.player = std::string(player->GetString(), player->GetStringLength());
    s.name = std::string(name->GetString(), name->GetStringLength());
    s.recording = std::string(recording->GetString(), recording->GetStringLength());
    s.frames = frames->GetInt();
    s.score = score->GetInt64();
    if (!isOpenDay(s.day, now)) {
        return refuse(400, "'" + s.day + "' is not a day open for runs (YYYY-MM-DD, at most tomorrow)");
    }
    if (!isPlayer(s.player)) {
        return refuse(400, "the player is not an install id (8 to 64 letters, digits, '-' and '_')");
    }
    if (!isName(s.name)) {
        return refuse(400, "the name must be 1 to 16 letters, digits, spaces, '-' and '_'");
    }
    if (s.frames <= 0 || s.score < 0) {
        return refuse(400, "the claimed frames must be above 0 and the score not below 0");
    }
    const RecordingCheck::Result inputs = RecordingCheck::check(s.recording, config.maxRecordingBytes,
                                                                config.maxRecordingFrames);
    if (!inputs.ok()) {
        return refuse(inputs.status, inputs.problem);
    }
    return result;
}
