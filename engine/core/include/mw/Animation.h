#pragma once

#include "mw/Ref.h"
#include "mw/RefPtr.h"
#include "mw/SpriteFrame.h"

#include <vector>

namespace mw {

// A flip-book: sprite frames shown for delayPerUnit seconds each, played loops
// times (Forever, or any value below 1, repeats without end).
class Animation : public Ref {
public:
    static constexpr int Forever = -1;

    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             int loops = 1);
    bool init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, int loops);

    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return _frames; }
    float getDelayPerUnit() const { return _delayPerUnit; }
    void setDelayPerUnit(float delay) { _delayPerUnit = delay; }
    int getLoops() const { return _loops; }
    void setLoops(int loops) { _loops = loops; }
    bool isForever() const { return _loops < 1; }
    // One pass through the frames, in seconds.
    float getDuration() const { return _delayPerUnit * static_cast<float>(_frames.size()); }

private:
    std::vector<RefPtr<SpriteFrame>> _frames;
    float _delayPerUnit = 0;
    int _loops = 1;
};

} // namespace mw
