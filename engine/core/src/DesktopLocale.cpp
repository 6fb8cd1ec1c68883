/*
 * Derives the user's locale name and two-letter language code from the environment, with "en" as
 * the answer when no usable value is found. The code is cut from the name, so both follow the same
 * variable.
 */
#include "mw/DesktopLocale.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace mw {

namespace {

const char* deciding()
{
    // The first variable with a non-empty value wins, so LC_ALL overrides LC_MESSAGES and LANG.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return value;
    }
    return nullptr;
}

// The language part before the territory: two or three letters ("vi", "fil").
std::string language(const std::string& locale)
{
    const std::string part = locale.substr(0, locale.find('_'));
    const bool letters =
        std::all_of(part.begin(), part.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
    return letters && part.size() >= 2 && part.size() <= 3 ? part : "";
}

} // namespace

std::string DesktopLocale::name()
{
    const char* value = deciding();
    if (!value) return "en";
    std::string locale(value);
    // Cuts off encoding and modifier: "de_DE.UTF-8" becomes "de_DE". "C" and "POSIX" then fail the
    // length test in language() and give "en".
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (language(locale).empty()) return "en";
    return locale;
}

std::string DesktopLocale::languageCode()
{
    std::string code = language(name());
    // A three-letter language such as "fil" is accepted by name() but has no two-letter form here.
    if (code.size() != 2) return "en";
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return code;
}

} // namespace mw
