#pragma once

#include "mw/Vec2.h"

#include <memory>
#include <string>
#include <string_view>

// A one-line JSON object under construction, for the automation's dumps. The
// outer object is open from the start; field(name, value) adds a member, and
// value(v) adds an element inside an open array. Numbers are written so that
// they read back exactly: integers as integers, doubles in their shortest
// exact decimal form, floats in the shortest decimal that reads back as the
// same float (always with a '.' or an exponent). A number that is not finite
// is written as null.
class DumpWriter {
public:
    DumpWriter();
    ~DumpWriter();
    DumpWriter(const DumpWriter&) = delete;
    DumpWriter& operator=(const DumpWriter&) = delete;

    // A member written as value(v) writes an element.
    template <typename T>
    void field(std::string_view name, const T& v)
    {
        key(name);
        value(v);
    }
    // [x, y] as two floats.
    void pointField(std::string_view name, const mw::Vec2& p);
    void nullField(std::string_view name);

    // Opens an array or object member; close it with endArray / endObject.
    void beginArray(std::string_view name);
    void beginObject(std::string_view name);
    // Opens an array or object as an element of the enclosing array.
    void beginArray();
    void beginObject();
    void endArray();
    void endObject();

    // Elements of the enclosing array.
    void value(bool v);
    void value(int v);
    void value(long v);
    void value(unsigned long v);
    void value(float v);
    void value(double v);
    void value(std::string_view v);
    void value(const char* v);
    void value(const std::string& v);
    void pointValue(const mw::Vec2& p);
    void nullValue();

    // The text written so far, with every still-open array and object closed.
    std::string str() const;

private:
    struct Impl;
    void key(std::string_view name);

    std::unique_ptr<Impl> _impl;
};
