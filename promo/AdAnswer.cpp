#include "promo/AdAnswer.h"

#include "mw/Log.h"

#include <algorithm>
#include <cctype>

namespace {

// Whether no array or object of the JSON text opens more than limit deep;
// brackets inside strings do not count.
bool nestsWithin(const std::string& text, int limit) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (escaped) {
            escaped = false;
        } else if (inString) {
            escaped = c == '\\';
            inString = c != '"';
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) {
                return false;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

}  // namespace

bool AdAnswer::parse(rapidjson::Document& document, const std::string& text) {
    if (!nestsWithin(text, kDeepestNesting)) {
        mw::log("ad service answer refused: nested deeper than %d", kDeepestNesting);
        document.SetNull();
        return false;
    }
    document.Parse(text.c_str(), text.size());
    if (document.HasParseError()) {
        document.SetNull();
        return false;
    }
    return true;
}

bool AdAnswer::isUsableObject(const rapidjson::Value& value, std::initializer_list<const char*> textMembers) {
    if (!value.IsObject() || value.HasMember("ErrorCode")) {
        return false;
    }
    for (const char* name : textMembers) {
        const auto member = value.FindMember(name);
        if (member == value.MemberEnd() || !member->value.IsString()) {
            return false;
        }
    }
    return true;
}

std::string AdAnswer::text(const rapidjson::Value& object, const char* name) {
    if (!object.IsObject()) {
        return {};
    }
    const auto member = object.FindMember(name);
    if (member == object.MemberEnd() || !member->value.IsString()) {
        return {};
    }
    return {member->value.GetString(), member->value.GetStringLength()};
}

int AdAnswer::starCount(const std::string& star, int maxStars) {
    std::size_t i = 0;
    while (i < star.size() && std::isspace(static_cast<unsigned char>(star[i])) != 0) {
        ++i;
    }
    bool negative = false;
    if (i < star.size() && (star[i] == '+' || star[i] == '-')) {
        negative = star[i] == '-';
        ++i;
    }
    int count = 0;
    for (; i < star.size() && std::isdigit(static_cast<unsigned char>(star[i])) != 0; ++i) {
        // Once past the limit more digits change nothing, so nothing overflows.
        count = std::min(count * 10 + (star[i] - '0'), maxStars + 1);
    }
    if (negative) {
        return 0;
    }
    return std::min(count, maxStars);
}
