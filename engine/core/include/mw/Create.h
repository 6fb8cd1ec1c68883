#pragma once

#include <utility>

namespace mw {

// The create() pattern: construct a T, run its initialiser, and hand the object
// to the autorelease pool; when the initialiser fails the object is released
// (destroyed) and null is returned, leaving nothing behind.

// Runs the virtual T::init(initArgs...).
template <class T, class... Args>
T* makeObject(Args&&... initArgs)
{
    T* object = new T();
    if (!object->init(std::forward<Args>(initArgs)...)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

// Runs initialise(T&) -> bool instead of init(), for the initWithXxx forms.
template <class T, class Initialiser>
T* makeObjectWith(Initialiser&& initialise)
{
    T* object = new T();
    if (!initialise(*object)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

} // namespace mw
