/*
 * Holds one value whose type can change at run time, from nothing or a simple value to a list or
 * map of further values. _type says which field counts; lists and maps sit behind unique pointers
 * and are cloned when the value is copied. The const readers convert where they can and otherwise
 * give a neutral result such as 0 or an empty map. The non-const list and map accessors instead
 * change the value itself into the type asked for.
 */
#include "mw/Value.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

namespace mw {

Value::Value(bool v) : _type(Type::Boolean), _bool(v) {}
Value::Value(int v) : _type(Type::Integer), _int(v) {}
Value::Value(double v) : _type(Type::Double), _double(v) {}
Value::Value(std::string v) : _type(Type::String), _string(std::move(v)) {}
// Without this overload a string literal would choose the bool constructor, because pointer to
// bool is a built-in conversion. Null becomes an empty string.
Value::Value(const char* v) : _type(Type::String), _string(v ? v : "") {}
Value::Value(ValueVector v) : _type(Type::Vector), _vector(std::make_unique<ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : _type(Type::Map), _map(std::make_unique<ValueMap>(std::move(v))) {}

Value::Value(const Value& other)
{
    copyFrom(other);
}

Value::Value(Value&& other) noexcept = default;

Value& Value::operator=(const Value& other)
{
    if (this != &other) copyFrom(other);
    return *this;
}

Value& Value::operator=(Value&& other) noexcept = default;

Value::~Value() = default;

void Value::copyFrom(const Value& other)
{
    _type = other._type;
    _bool = other._bool;
    _int = other._int;
    _double = other._double;
    _string = other._string;
    // Copying the container copies each element, which comes back to this function for nested
    // lists and maps, so the two values share no data.
    _vector = other._vector ? std::make_unique<ValueVector>(*other._vector) : nullptr;
    _map = other._map ? std::make_unique<ValueMap>(*other._map) : nullptr;
}

bool Value::asBool() const
{
    switch (_type) {
    case Type::Boolean:
        return _bool;
    case Type::Integer:
        return _int != 0;
    case Type::Double:
        return _double != 0;
    case Type::String:
        // Just these two texts are true; "TRUE" and "2" are false, although the integer 2 is true.
        return _string == "true" || _string == "1";
    default:
        return false;
    }
}

namespace {

// A real as an int, truncated toward zero; beyond the range it clamps to the
// range's end and NaN gives 0 (the plain cast would be undefined there).
int clampedInt(double real)
{
    if (std::isnan(real)) return 0;
    // The limits of a 32-bit int are exact as doubles, so the cast below sees only values strictly
    // between them.
    if (real >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (real <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(real);
}

} // namespace

int Value::asInt() const
{
    switch (_type) {
    case Type::Boolean:
        return _bool ? 1 : 0;
    case Type::Integer:
        return _int;
    case Type::Double:
        return clampedInt(_double);
    case Type::String:
        // Reads the leading digits and ignores the rest: "12px" gives 12, "3.9" gives 3, and a
        // text without a number gives 0. Values too large for long stop at its end and are then
        // clamped to int.
        return clampedInt(static_cast<double>(std::strtol(_string.c_str(), nullptr, 10)));
    default:
        return 0;
    }
}

double Value::asDouble() const
{
    switch (_type) {
    case Type::Boolean:
        return _bool ? 1 : 0;
    case Type::Integer:
        return _int;
    case Type::Double:
        return _double;
    case Type::String:
        // Also stops at the first character that does not fit, and expects the decimal point of
        // the current C locale.
        return std::strtod(_string.c_str(), nullptr);
    default:
        return 0;
    }
}

float Value::asFloat() const
{
    return static_cast<float>(asDouble());
}

std::string Value::asString() const
{
    switch (_type) {
    case Type::Boolean:
        return _bool ? "true" : "false";
    case Type::Integer:
        return std::to_string(_int);
    case Type::Double:
        // Prints six decimals, so 0.5 becomes "0.500000" and very small values read as zero.
        return std::to_string(_double);
    case Type::String:
        return _string;
    default:
        return {};
    }
}

namespace {
// The const accessors return references, so they need lasting empty objects to refer to when there
// is no list or map.
const ValueVector emptyVector;
const ValueMap emptyMap;
} // namespace

const ValueVector& Value::asValueVector() const
{
    return _vector ? *_vector : emptyVector;
}

const ValueMap& Value::asValueMap() const
{
    return _map ? *_map : emptyMap;
}

// Replaces a value of another type by an empty list, so its old content is lost. Read through a
// const reference to avoid that.
ValueVector& Value::asValueVector()
{
    if (!_vector) {
        *this = Value(ValueVector{});
    }
    return *_vector;
}

// Converts in the same way: called on a non-const integer 5, it leaves an empty map in its place.
ValueMap& Value::asValueMap()
{
    if (!_map) {
        *this = Value(ValueMap{});
    }
    return *_map;
}

bool Value::operator==(const Value& other) const
{
    // Types are not converted for comparison, so the integer 1 and the double 1.0 differ.
    if (_type != other._type) return false;
    switch (_type) {
    case Type::None:
        return true;
    case Type::Boolean:
        return _bool == other._bool;
    case Type::Integer:
        return _int == other._int;
    case Type::Double:
        return _double == other._double;
    case Type::String:
        return _string == other._string;
    case Type::Vector:
        return *_vector == *other._vector;
    case Type::Map:
        return *_map == *other._map;
    }
    return false;
}

} // namespace mw
