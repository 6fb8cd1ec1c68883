#pragma once

#include "shell/DumpWriter.h"

// What a game scene layer shows of itself in the automation's state dump. The
// runner finds the running scene's Dumpable layer among the scene's children,
// writes the common fields (frame, scene, transition, labels, sounds,
// hostCalls), then lets the layer add its own fields under the names its code
// uses for them.
class Dumpable {
public:
    virtual ~Dumpable() = default;

    // The scene's class name as the dump prints it, e.g. "ClassicModeScene".
    virtual const char* dumpSceneName() const = 0;
    // Writes the layer's own fields into the open dump object.
    virtual void dumpState(DumpWriter& out) const = 0;
};
