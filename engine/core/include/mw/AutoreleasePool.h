#pragma once

#include <vector>

namespace mw {

class Ref;

// The pool that owns the first reference of freshly created objects until the
// end of the current frame. The Director drains it after every frame and on reset.
class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();

    void addObject(Ref* object);
    // Releases every pooled reference (objects pooled while draining are released too).
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return _objects.size(); }

private:
    std::vector<Ref*> _objects;
};

} // namespace mw
