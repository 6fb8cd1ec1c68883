/*
 * Checks that damaged automation scripts are either parsed into usable commands or refused
 * cleanly. The builder at the end gathers real scripts as samples, the words and numbers used to
 * damage them, and the check to run on each input. That check parses the input once and then takes
 * one of two paths: a refusal is judged by its error text, a success by walking its commands
 * through the per-kind rules. Each verdict is a string, empty when the input passes.
 */
#include "MutationTargets.h"
#include "SampleFiles.h"

#include "automation/SceneFactory.h"
#include "automation/ScriptParser.h"

#include <algorithm>
#include <cmath>

namespace {

using Kind = ScriptCommand::Kind;

// Inclusive bound: of the huge numbers below, 1000000000 passes and 1000000001 is one too many. It
// also fits a 32-bit long.
constexpr long kLargestCount = 1'000'000'000L;

bool countInRange(long count)
{
    return count >= 0 && count <= kLargestCount;
}

// Difficulty and level are tested for every scene name, so a request must hold values in range
// even where the script gave none.
bool sceneUsable(const SceneRequest& scene)
{
    return SceneFactory::isKnown(scene.name) && SceneFactory::find(scene.name) != nullptr &&
           scene.game.difficulty >= 0 && scene.game.difficulty <= 2 && scene.game.level >= 0 && scene.game.level <= 99;
}

// Whether the fields the command's kind uses hold what the grammar allows.
bool commandUsable(const ScriptCommand& command)
{
    switch (command.kind) {
    case Kind::Frames:
        return countInRange(command.count);
    case Kind::Hold:
        return countInRange(command.count) && command.key != mw::KeyCode::None;
    // The count is optional here, so it is judged only when the command says it has one.
    case Kind::Autoplay:
        return !command.hasCount || countInRange(command.count);
    case Kind::Down:
    case Kind::Move:
    case Kind::Up:
    case Kind::Tap:
        // Rejects NaN and both infinities; any finite position passes, on or off the screen.
        return std::isfinite(command.x) && std::isfinite(command.y);
    case Kind::Key:
        return command.key != mw::KeyCode::None;
    case Kind::Scene:
        return sceneUsable(command.scene);
    case Kind::Set:
        return !command.text.empty() &&
               (command.valueType != ScriptCommand::ValueType::Boolean || command.value == 0 || command.value == 1);
    case Kind::Screenshot:
        return !command.text.empty();
    // Kinds without a case pass unchecked, so a new kind with arguments needs its own case to be
    // tested.
    default:
        return true;
    }
}

// A script is either read whole into usable commands on increasing lines, or
// refused with no command and an error naming one of its lines.
std::string checkScript(const MutationTarget::Bytes& input)
{
    // Built from the byte range, not a C string, so a zero byte stays in the text instead of
    // ending it.
    const std::string text(input.begin(), input.end());
    // Text after the last newline counts as a line even when empty: "quit\n" has 2 lines and empty
    // input has 1.
    const long lineCount = 1 + std::count(text.begin(), text.end(), '\n');
    const ScriptParser::Result result = ScriptParser::parse(text);
    if (!result.ok()) {
        const std::string prefix = "script line ";
        if (!result.commands.empty() || result.error.rfind(prefix, 0) != 0) {
            return "a refused script kept commands or gave no line: " + result.error.substr(0, 80);
        }
        // strtol stops at the first character that is not a digit and gives 0 when there is none,
        // so a missing number fails the lower bound.
        const long line = std::strtol(result.error.c_str() + prefix.size(), nullptr, 10);
        return line >= 1 && line <= lineCount ? "" : "the error names a line the script does not have";
    }
    int previousLine = 0;
    for (const ScriptCommand& command : result.commands) {
        if (command.line <= previousLine || command.line > lineCount) {
            return "a command carries a wrong line number";
        }
        previousLine = command.line;
        if (!commandUsable(command)) {
            return "line " + std::to_string(command.line) + " was read into an unusable command";
        }
    }
    return "";
}

} // namespace

MutationTarget MutationTargets::automationScript(const Sources& sources)
{
    MutationTarget target;
    target.name = "automation-script";
    // The lists come sorted, so the same files give the same sample order, which a repeatable run
    // from a seed relies on.
    for (const std::string& folder : {sources.sourceDir + "/docs", sources.sourceDir + "/tests/robustness/samples"}) {
        for (const std::string& path : SampleFiles::list(folder, ".script")) {
            target.samples.push_back(SampleFiles::read(path));
        }
    }
    MutationVocabulary& vocabulary = target.vocabulary;
    // The zero byte is built with a length because a plain "\0" literal would convert to an empty
    // string.
    vocabulary.tokens = {"seed ",
                         "scene ",
                         "frames ",
                         "down ",
                         "move ",
                         "up ",
                         "tap ",
                         "key ",
                         "hold ",
                         "text ",
                         "detach",
                         "background",
                         "foreground",
                         "set ",
                         "autoplay",
                         "wait-http",
                         "dump",
                         "settings",
                         "screenshot ",
                         "quit",
                         "classic ",
                         "timer ",
                         "puzzle ",
                         "editor",
                         "levelselect",
                         "moreapps",
                         "loading",
                         "title launch",
                         "continue",
                         "back",
                         "fire",
                         "special",
                         "bird",
                         "left",
                         "right",
                         "true",
                         "false",
                         "UnlockedLevel-99",
                         "GameSaved-%d",
                         "\n",
                         "\r\n",
                         "\t",
                         " ",
                         "#",
                         "-",
                         "+",
                         ".",
                         "e",
                         std::string(1, '\0')};
    // Values sit on and just past limits: the count bound, the 32-bit range, and a float's largest
    // and smallest magnitudes.
    vocabulary.hugeNumbers = {"99999999999999999999",
                              "1000000001",
                              "1000000000",
                              "-1",
                              "2147483648",
                              "-2147483649",
                              "1e39",
                              "-1e39",
                              "nan",
                              "inf",
                              "0x10",
                              "1e-46",
                              "00000000000000000001",
                              "3.5"};
    vocabulary.valueSlots = {{"frames ", "\n"}, {"set ", "\n"}, {"scene ", "\n"}, {"tap ", "\n"}};
    // Complete lines, each with its newline. Level 100 and difficulty 3 are one past what
    // sceneUsable accepts, and -1 is below the count range.
    vocabulary.wrongTypes = {"frames x\n",     "set SoundEnable 7x\n", "scene puzzle 100\n",
                             "tap 1 nan\n",    "scene classic 3\n",    "set UnlockedLevel-007 true\n",
                             "hold fire -1\n", "autoplay 1.5\n"};
    target.check = checkScript;
    return target;
}
