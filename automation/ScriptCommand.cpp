/*
 * Translates between the key names used in scripts and the game's key codes, both ways from one
 * table, so a key added there works in either direction.
 */
#include "automation/ScriptCommand.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<const char*, mw::KeyCode>, 8> kKeyNames = {{
    {"back", mw::KeyCode::Back},
    {"special", mw::KeyCode::Spare44},
    {"bird", mw::KeyCode::Spare45},
    {"left", mw::KeyCode::LeftArrow},
    {"right", mw::KeyCode::RightArrow},
    {"fire", mw::KeyCode::Space},
    {"pause", mw::KeyCode::P},
    {"sound", mw::KeyCode::M},
}};

} // namespace

mw::KeyCode ScriptCommand::keyCodeFor(std::string_view name)
{
    for (const auto& [keyName, code] : kKeyNames) {
        if (name == keyName) {
            return code;
        }
    }
    // None doubles as the answer for an unknown name, so no entry in the table may use it.
    return mw::KeyCode::None;
}

const char* ScriptCommand::keyNameFor(mw::KeyCode code)
{
    for (const auto& [keyName, keyCode] : kKeyNames) {
        if (code == keyCode) {
            return keyName;
        }
    }
    // Null for a key that has no script name.
    return nullptr;
}
