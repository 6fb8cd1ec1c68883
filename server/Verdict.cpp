/*
 * Compares the state the game printed at the end of a replay with what the player claimed. The
 * checks go from the shape of the dump to the scene, the cleared board, the frames and the score,
 * and the first mismatch gives the reason.
 */
#include "server/Verdict.h"

#include <rapidjson/document.h>


namespace {

// A missing or non-boolean member counts as false.
bool flag(const rapidjson::Document& state, const char* name)
{
    const auto found = state.FindMember(name);
    return found != state.MemberEnd() && found->value.IsBool() && found->value.GetBool();
}

} // namespace

Verdict Verdict::judge(const std::string& dump, int claimedFrames, long long claimedScore)
{
    rapidjson::Document state;
    state.Parse(dump.c_str(), dump.size());
    if (state.HasParseError() || !state.IsObject() || !state.HasMember("scene") || !state["scene"].IsString()) {
        return refused("the replay gave no state of the game");
    }
    // Each HasMember must precede its [], which rapidjson allows only for a member that exists.
    if (std::string(state["scene"].GetString()) != "DailyModeScene" || !state.HasMember("rowsLeft") ||
        !state["rowsLeft"].IsInt() || !state.HasMember("clearFrames") || !state["clearFrames"].IsInt() ||
        !state.HasMember("score") || !state["score"].IsNumber()) {
        return refused("the replay left the daily game");
    }
    if (!flag(state, "gameOver") || state["rowsLeft"].GetInt() != 0) {
        return refused("the replay did not clear the board");
    }
    const int frames = state["clearFrames"].GetInt();
    // A score that is no 64-bit integer becomes -1, which cannot match a claim that passed
    // SubmissionCheck, where scores start at 0.
    const long long score = state["score"].IsInt64() ? state["score"].GetInt64() : -1;
    if (frames != claimedFrames) {
        return refused("the replay cleared the board in " + std::to_string(frames) + " frames, not the claimed " +
                       std::to_string(claimedFrames));
    }
    if (score != claimedScore) {
        return refused("the replay scored " + std::to_string(score) + ", not the claimed " +
                       std::to_string(claimedScore));
    }
    return Verdict{true, ""};
}
