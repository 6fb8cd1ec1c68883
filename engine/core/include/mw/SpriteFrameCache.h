#pragma once

#include "mw/RefPtr.h"
#include "mw/SpriteFrame.h"

#include <map>
#include <string>

namespace mw {

// The named sprite frames of the loaded sprite sheets. A sheet is a plist with a
// "frames" dictionary (name -> "frame" "{{x,y},{w,h}}", "offset" "{x,y}",
// "rotated" false, "sourceSize" "{w,h}") and "metadata"/"textureFileName" naming the
// picture beside the plist (without it, the plist's name with ".png"), and
// "metadata"/"scale", the texture pixels per point (1 when absent): sizes and offsets
// in the plist are in pixels, a frame measures them in points.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // Adds every frame of the sheet; false (and a log line) when the plist or its
    // picture cannot be read. Frames with a malformed entry are skipped.
    bool addSpriteFramesWithFile(const std::string& plist);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // The frame, or null (and a log line) when no sheet has it.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const;
    void removeSpriteFrames();

private:
    std::map<std::string, RefPtr<SpriteFrame>> _frames;
};

} // namespace mw
