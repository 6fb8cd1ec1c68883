#pragma once

namespace mw {

// A reference-counted engine object. An object starts with one reference, owned
// by whoever made it; create() functions hand that reference to the autorelease
// pool, which drops it at the end of the frame. Holders (parents, RefPtr, lists of
// RefPtr) keep objects alive, so game code never retains or releases by hand.
// Objects are neither copied nor moved.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Drops one reference; the object is deleted when none is left.
    void release();
    // Hands one reference to the autorelease pool (dropped when the pool drains).
    Ref* autorelease();
    unsigned getReferenceCount() const;

protected:
    Ref() = default;

private:
    unsigned _referenceCount = 1;
};

} // namespace mw
