#pragma once

#include "mw/Ref.h"
#include "mw/Vec2.h"

namespace mw {

// One finger on the screen, from touch began to ended or cancelled. Locations are
// world design points (y up, the scene's space); the view location has y down
// from the top of the design area.
class Touch : public Ref {
public:
    static Touch* create(int id, const Vec2& location);

    int getId() const { return _id; }
    Vec2 getLocation() const { return _location; }
    Vec2 getPreviousLocation() const { return _previousLocation; }
    Vec2 getStartLocation() const { return _startLocation; }
    Vec2 getDelta() const { return _location - _previousLocation; }
    Vec2 getLocationInView() const;

    bool init(int id, const Vec2& location);
    // Engine use: the finger moved to location.
    void moveTo(const Vec2& location);

private:
    int _id = 0;
    Vec2 _location;
    Vec2 _previousLocation;
    Vec2 _startLocation;
};

} // namespace mw
