/*
 * Forwards both script calls to the platform, which must outlive this host.
 */
#include "bench/BenchScriptHost.h"

#include "mw/sdl/SdlPlatform.h"

void BenchScriptHost::runFrame(float dt)
{
    _platform.runFrame(dt);
}

bool BenchScriptHost::saveScreenshot(const std::string& path)
{
    return _platform.saveScreenshot(path);
}
