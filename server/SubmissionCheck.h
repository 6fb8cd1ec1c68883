#pragma once

#include "server/RunStore.h"
#include "server/ServerConfig.h"

#include <ctime>
#include <string>

// The body of POST /v1/runs read and checked before anything is stored:
// {"day", "rules", "player", "name", "recording", "claimed": {"frames", "score"}}.
// Fields it does not know are ignored; a known field of the wrong type, or a
// value outside its rule, refuses the whole body.
class SubmissionCheck {
public:
    static constexpr std::size_t kLongestName = 16;

    struct Result {
        int status = 0; // 0 when good, else 400, 409 or 413
        std::string problem;
        RunStore::Submission submission;

        bool ok() const { return status == 0; }
    };

    // now decides which days are open: every day up to the one after today (UTC).
    static Result check(const std::string& body, const ServerConfig& config, std::time_t now);

    // At most 16 letters, digits, spaces, '-' and '_', not only spaces.
    static bool isName(const std::string& name);
    // An install id: 8 to 64 letters, digits, '-' and '_'.
    static bool isPlayer(const std::string& player);
    // A day open for runs at the moment now.
    static bool isOpenDay(const std::string& day, std::time_t now);
};
