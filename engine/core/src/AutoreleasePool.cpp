#include "mw/AutoreleasePool.h"

#include "mw/Ref.h"

#include <algorithm>
#include <utility>

namespace mw {

AutoreleasePool& AutoreleasePool::getInstance()
{
    // Never destroyed: objects still pooled at exit stay reachable.
    static AutoreleasePool* pool = new AutoreleasePool();
    return *pool;
}

void AutoreleasePool::addObject(Ref* object)
{
    _objects.push_back(object);
}

void AutoreleasePool::drain()
{
    // Releasing may destroy objects whose destructors pool new objects: loop until empty.
    while (!_objects.empty()) {
        std::vector<Ref*> batch = std::exchange(_objects, {});
        for (Ref* object : batch) object->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const
{
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

} // namespace mw
