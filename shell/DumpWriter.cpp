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
std::string exactDecimal(Number v) {
    std::string out = NumberText::shortest(v);
    if (out.find_first_of(".e") == std::string::npos) {
        out += ".0";
    }
    return out;
}

} // namespace

struct DumpWriter::Impl {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer{buffer};
    // The closing brackets of the arrays and objects still open, innermost last.
    std::vector<char> open;

    template <typename Number>
    void floating(Number v) {
        if (!std::isfinite(v)) {
            writer.Null();
            return;
        }
        const std::string text = exactDecimal(v);
        writer.RawValue(text.c_str(), text.size(), rapidjson::kNumberType);
    }
    void string(std::string_view v) { writer.String(v.data(), static_cast<rapidjson::SizeType>(v.size())); }
    void startArray() {
        writer.StartArray();
        open.push_back(']');
    }
    void startObject() {
        writer.StartObject();
        open.push_back('}');
    }
    void close() {
        if (open.size() <= 1) {
            return;  // the outer object stays open until str()
        }
        if (open.back() == ']') {
            writer.EndArray();
        } else {
            writer.EndObject();
        }
        open.pop_back();
    }
};

DumpWriter::DumpWriter() : impl_(std::make_unique<Impl>()) { impl_->startObject(); }

DumpWriter::~DumpWriter() = default;

void DumpWriter::key(std::string_view name) {
    impl_->writer.Key(name.data(), static_cast<rapidjson::SizeType>(name.size()));
}

void DumpWriter::pointField(std::string_view name, const mw::Vec2& p) {
    key(name);
    pointValue(p);
}
void DumpWriter::nullField(std::string_view name) {
    key(name);
    nullValue();
}

void DumpWriter::beginArray(std::string_view name) {
    key(name);
    beginArray();
}
void DumpWriter::beginObject(std::string_view name) {
    key(name);
    beginObject();
}
void DumpWriter::beginArray() { impl_->startArray(); }
void DumpWriter::beginObject() { impl_->startObject(); }
void DumpWriter::endArray() { impl_->close(); }
void DumpWriter::endObject() { impl_->close(); }

void DumpWriter::value(bool v) { impl_->writer.Bool(v); }
void DumpWriter::value(int v) { impl_->writer.Int(v); }
void DumpWriter::value(long v) { impl_->writer.Int64(v); }
void DumpWriter::value(unsigned long v) { impl_->writer.Uint64(v); }
void DumpWriter::value(float v) { impl_->floating(v); }
void DumpWriter::value(double v) { impl_->floating(v); }
void DumpWriter::value(std::string_view v) { impl_->string(v); }
void DumpWriter::value(const char* v) {
    if (v == nullptr) {
        nullValue();
        return;
    }
    impl_->string(v);
}
void DumpWriter::value(const std::string& v) { impl_->string(v); }
void DumpWriter::pointValue(const mw::Vec2& p) {
    beginArray();
    value(p.x);
    value(p.y);
    endArray();
}
void DumpWriter::nullValue() { impl_->writer.Null(); }

std::string DumpWriter::str() const {
    std::string text = impl_->buffer.GetString();
    for (auto it = impl_->open.rbegin(); it != impl_->open.rend(); ++it) {
        text += *it;
    }
    return text;
}
