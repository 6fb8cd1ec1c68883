/*
 * Ties retain() and release() to the pointer's lifetime: copies take a reference of their own,
 * while moves hand over the existing one without touching the count.
 */
#pragma once

#include <cstddef>
#include <utility>

namespace mw {

// An owning pointer to a reference-counted object: it holds one reference for as
// long as it points at the object. Converts to a plain pointer for calls.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    // Adds a reference rather than adopting the caller's, so a new object's initial reference must
    // still be released or autoreleased.
    RefPtr(T* object) : _object(object) { acquire(); }
    RefPtr(const RefPtr& other) : _object(other._object) { acquire(); }
    RefPtr(RefPtr&& other) noexcept : _object(std::exchange(other._object, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& other) : _object(other.get())
    {
        acquire();
    }
    ~RefPtr() { drop(); }

    RefPtr& operator=(const RefPtr& other)
    {
        reset(other._object);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept
    {
        // Without this check, self-move would release the object and leave the pointer null.
        if (this != &other) {
            drop();
            _object = std::exchange(other._object, nullptr);
        }
        return *this;
    }
    RefPtr& operator=(T* object)
    {
        reset(object);
        return *this;
    }

    // The new object is retained before the old one is released, because that release may delete
    // an owner of the new object.
    void reset(T* object = nullptr)
    {
        if (object == _object) return;
        T* old = _object;
        _object = object;
        acquire();
        if (old) old->release();
    }

    T* get() const { return _object; }
    T* operator->() const { return _object; }
    T& operator*() const { return *_object; }
    // The result is borrowed: no reference is added for it.
    operator T*() const { return _object; }

private:
    void acquire()
    {
        if (_object) _object->retain();
    }
    void drop()
    {
        if (_object) _object->release();
        _object = nullptr;
    }

    T* _object = nullptr;
};

} // namespace mw
