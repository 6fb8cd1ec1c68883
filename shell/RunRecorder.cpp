/*
 * Keeps one installed factory, which each make calls for a new recorder that the caller then owns.
 */
#include "shell/RunRecorder.h"

namespace {

RunRecorder::Factory& installed()
{
    static RunRecorder::Factory factory;
    return factory;
}

} // namespace

void RunRecorder::install(Factory factory)
{
    installed() = std::move(factory);
}

std::unique_ptr<RunRecorder> RunRecorder::make(const std::vector<std::string>& opening)
{
    return installed() ? installed()(opening) : nullptr;
}
