#include "bench/BenchScriptHost.h"

#include "mw/sdl/SdlPlatform.h"

void BenchScriptHost::runFrame(float dt) { platform_.runFrame(dt); }

bool BenchScriptHost::saveScreenshot(const std::string& path) { return platform_.saveScreenshot(path); }
