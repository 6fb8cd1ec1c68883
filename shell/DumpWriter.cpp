/*
 * Builds the text through a RapidJSON writer and keeps a stack of closing brackets beside it.
 * Opening a container pushes its bracket and closing one pops it, so str() can complete the text
 * at any moment without touching the writer. Named members write their key first and then share
 * the element functions, so a key must be followed by exactly one value or container.
 */
#include "shell/DumpWriter.h"

#include "shell/NumberText.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The shortest decimal that reads back as the same number, marked as a
// floating-point number by a '.' or an exponent.
template <typename Number>
std::string exactDecimal(Number v)
{
    std::string out = NumberText::shortest(v);
    // "3" becomes "3.0", while a text with a '.' or an 'e' stays as it is. Infinity and NaN must
    // be filtered out before this, as floating() does.
    if (out.find_first_of(".e") == std::string::npos) {
        out += ".0";
    }
    return out;
}

} // namespace

struct DumpWriter::Impl {
    rapidjson::StringBuffer buffer;
    // The writer keeps a pointer to buffer, so buffer has to be declared, and thereby constructed,
    // before it.
    rapidjson::Writer<rapidjson::StringBuffer> writer{buffer};
    // The closing brackets of the arrays and objects still open, innermost last.
    std::vector<char> open;

    template <typename Number>
    void floating(Number v)
    {
        // JSON has no notation for NaN or infinity.
        if (!std::isfinite(v)) {
            writer.Null();
            return;
        }
        const std::string text = exactDecimal(v);
        // RawValue copies the digits unquoted and unchecked, while the writer still places the
        // commas and colons around them.
        writer.RawValue(text.c_str(), text.size(), rapidjson::kNumberType);
    }
    // The length is passed along because a string_view need not end in a null character.
    void string(std::string_view v) { writer.String(v.data(), static_cast<rapidjson::SizeType>(v.size())); }
    void startArray()
    {
        writer.StartArray();
        open.push_back(']');
    }
    void startObject()
    {
        writer.StartObject();
        open.push_back('}');
    }
    void close()
    {
        if (open.size() <= 1) {
            return; // the outer object stays open until str()
        }
        // The bracket on the stack decides what is closed, not whether endArray or endObject was
        // called; either one closes the innermost container.
        if (open.back() == ']') {
            writer.EndArray();
        } else {
            writer.EndObject();
        }
        open.pop_back();
    }
};

DumpWriter::DumpWriter() : _impl(std::make_unique<Impl>())
{
    // Its '}' stays at the bottom of the stack, since close() refuses to pop the last entry.
    _impl->startObject();
}

DumpWriter::~DumpWriter() = default;

void DumpWriter::key(std::string_view name)
{
    _impl->writer.Key(name.data(), static_cast<rapidjson::SizeType>(name.size()));
}

void DumpWriter::pointField(std::string_view name, const mw::Vec2& p)
{
    key(name);
    pointValue(p);
}
void DumpWriter::nullField(std::string_view name)
{
    key(name);
    nullValue();
}

void DumpWriter::beginArray(std::string_view name)
{
    key(name);
    beginArray();
}
void DumpWriter::beginObject(std::string_view name)
{
    key(name);
    beginObject();
}
void DumpWriter::beginArray()
{
    _impl->startArray();
}
void DumpWriter::beginObject()
{
    _impl->startObject();
}
void DumpWriter::endArray()
{
    _impl->close();
}
void DumpWriter::endObject()
{
    _impl->close();
}

void DumpWriter::value(bool v)
{
    _impl->writer.Bool(v);
}
void DumpWriter::value(int v)
{
    _impl->writer.Int(v);
}
void DumpWriter::value(long v)
{
    _impl->writer.Int64(v);
}
void DumpWriter::value(unsigned long v)
{
    _impl->writer.Uint64(v);
}
void DumpWriter::value(float v)
{
    _impl->floating(v);
}
void DumpWriter::value(double v)
{
    _impl->floating(v);
}
void DumpWriter::value(std::string_view v)
{
    _impl->string(v);
}
void DumpWriter::value(const char* v)
{
    // Making a string_view from a null pointer is undefined, so null is caught before the
    // conversion.
    if (v == nullptr) {
        nullValue();
        return;
    }
    _impl->string(v);
}
void DumpWriter::value(const std::string& v)
{
    _impl->string(v);
}
void DumpWriter::pointValue(const mw::Vec2& p)
{
    beginArray();
    value(p.x);
    value(p.y);
    endArray();
}
void DumpWriter::nullValue()
{
    _impl->writer.Null();
}

std::string DumpWriter::str() const
{
    // Works on a copy, so writing can go on afterwards. After beginArray("a") and value(1) the
    // buffer holds {"a":[1 and the loop, innermost first, adds ] and then }.
    std::string text = _impl->buffer.GetString();
    for (auto it = _impl->open.rbegin(); it != _impl->open.rend(); ++it) {
        text += *it;
    }
    return text;
}
