/*
 * Keeps the start, previous and current location of one touch, with the previous one always a
 * single moveTo behind.
 */
#include "mw/Touch.h"

#include "mw/Create.h"
#include "mw/Director.h"

namespace mw {

Touch* Touch::create(int id, const Vec2& location)
{
    return makeObject<Touch>(id, location);
}

bool Touch::init(int id, const Vec2& location)
{
    _id = id;
    _location = _previousLocation = _startLocation = location;
    return true;
}

void Touch::moveTo(const Vec2& location)
{
    _previousLocation = _location;
    _location = location;
}

Vec2 Touch::getLocationInView() const
{
    Director* director = Director::getInstance();
    Vec2 origin = director->getVisibleOrigin();
    // Turns the y axis round to count from the top: with a visible origin of 0 and a height of
    // 320, y 300 becomes 20.
    return {_location.x - origin.x, director->getVisibleSize().height - (_location.y - origin.y)};
}

} // namespace mw
