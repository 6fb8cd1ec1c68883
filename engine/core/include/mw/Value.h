#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace mw {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

// A dynamically typed value of a property list: nothing, a boolean, an integer,
// a real number, a text, a list or a dictionary. Copies are deep. The asXxx
// readers convert where it makes sense (a text "12" reads as 12) and give the
// empty or zero value otherwise.
class Value {
public:
    enum class Type { None, Boolean, Integer, Double, String, Vector, Map };

    Value() = default;
    explicit Value(bool v);
    explicit Value(int v);
    explicit Value(double v);
    explicit Value(std::string v);
    explicit Value(const char* v);
    explicit Value(ValueVector v);
    explicit Value(ValueMap v);
    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    Type getType() const { return _type; }
    bool isNull() const { return _type == Type::None; }

    bool asBool() const;
    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    std::string asString() const;
    // The list or dictionary held, or a shared empty one for other types.
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;
    ValueVector& asValueVector();
    ValueMap& asValueMap();

    bool operator==(const Value& other) const;

private:
    void copyFrom(const Value& other);

    Type _type = Type::None;
    bool _bool = false;
    int _int = 0;
    double _double = 0;
    std::string _string;
    std::unique_ptr<ValueVector> _vector;
    std::unique_ptr<ValueMap> _map;
};

} // namespace mw
