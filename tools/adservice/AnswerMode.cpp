/*
 * Turns command-line words into answer and picture modes. Both parsers pass a static table of name
 * and mode pairs to one shared lookup template, which scans it in order and gives nullopt when
 * nothing equals the name. The comparison is exact, so "OK" or "ok " is refused. A new mode cannot
 * be reached by name until its table has a row.
 */
#include "tools/adservice/AnswerMode.h"

#include <utility>

namespace adservice {

namespace {

template <class Mode, std::size_t N>
std::optional<Mode> findByName(const std::pair<std::string_view, Mode> (&names)[N], std::string_view name)
{
    for (const auto& [candidate, mode] : names) {
        if (candidate == name) {
            return mode;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<AnswerMode> parseAnswerMode(std::string_view name)
{
    static const std::pair<std::string_view, AnswerMode> kNames[] = {
        {"ok", AnswerMode::Good},
        {"http-error", AnswerMode::HttpError},
        {"malformed", AnswerMode::Malformed},
        {"error-code", AnswerMode::ErrorCode},
        {"wrong-types", AnswerMode::WrongTypes},
        {"slow", AnswerMode::Slow},
        {"huge", AnswerMode::Huge},
        {"empty", AnswerMode::Empty},
    };
    return findByName(kNames, name);
}

std::optional<PictureMode> parsePictureMode(std::string_view name)
{
    static const std::pair<std::string_view, PictureMode> kNames[] = {
        {"ok", PictureMode::Good}, {"not-a-picture", PictureMode::NotAPicture}, {"missing", PictureMode::Missing}};
    return findByName(kNames, name);
}

} // namespace adservice
