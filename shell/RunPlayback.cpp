/*
 * Passes a recording on to the one installed reader; its text is not looked at here.
 */
#include "shell/RunPlayback.h"

namespace {

RunPlayback::Reader& installed()
{
    static RunPlayback::Reader reader;
    return reader;
}

} // namespace

void RunPlayback::install(Reader reader)
{
    installed() = std::move(reader);
}

std::optional<RunPlayback::Run> RunPlayback::read(const std::string& recording, std::string& problem)
{
    // Calling an empty std::function throws, so a missing reader is answered before the call.
    if (!installed()) {
        problem = "this build cannot play recordings back";
        return std::nullopt;
    }
    return installed()(recording, problem);
}
