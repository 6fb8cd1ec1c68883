#pragma once

#include <string>

namespace mw {

// The locale a desktop session asks for messages in, read from the
// environment as the C library does: the first of LC_ALL, LC_MESSAGES and
// LANG that is set and not empty decides, even when it names the C or POSIX
// locale. Its codeset and modifier are left off ("vi_VN.UTF-8@x" is "vi_VN").
// "C", "POSIX", a value that does not start with a language of two or three
// letters, or none set at all read as English.
class DesktopLocale {
public:
    // The locale's name without codeset and modifier ("vi_VN"), or "en".
    static std::string name();
    // Its language as two lower-case letters ("vi"); "en" for a language
    // without a two-letter code.
    static std::string languageCode();
};

} // namespace mw
