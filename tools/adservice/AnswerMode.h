#pragma once

#include <optional>
#include <string_view>

namespace adservice {

// How the local ad service answers the two POST paths, for trying the game's
// handling of every kind of answer:
// - Good: the launch ad object and the app list array from the catalogue;
// - HttpError: status 500, with a well-formed answer as the body;
// - Malformed: a body that is not JSON (a cut-off answer);
// - ErrorCode: the launch ad object with an "ErrorCode" member besides its
//   own, and an {"ErrorCode": ...} object instead of the app list;
// - WrongTypes: the launch ad's members as a number and an object; in the app
//   list every other app has one member (a different one each time) as a
//   number, an object or an array;
// - Slow: the good answer after a delay;
// - Huge: the good answer padded with white space to a set size;
// - Empty: an empty object and an empty array.
enum class AnswerMode { Good, HttpError, Malformed, ErrorCode, WrongTypes, Slow, Huge, Empty };

// How pictures are served: as drawn, as an HTML page in their place, or not
// at all (404).
enum class PictureMode { Good, NotAPicture, Missing };

// The names used on the command line ("ok", "http-error", "malformed",
// "error-code", "wrong-types", "slow", "huge", "empty"); nullopt for others.
std::optional<AnswerMode> parseAnswerMode(std::string_view name);
// "ok", "not-a-picture", "missing".
std::optional<PictureMode> parsePictureMode(std::string_view name);

} // namespace adservice
