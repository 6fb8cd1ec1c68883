/*
 * Turns script text into a list of checked commands, or into one error and no commands. Control
 * runs from parseFile, which bounds the size, to parse, which cuts the text at line feeds. Each
 * line becomes a Line of words and, unless blank or a comment, goes to a LineParser, which looks
 * up its first word in a table of member functions. These check the arguments and fill one
 * ScriptCommand, whose strings are copies, so the result outlives the text the words point into.
 * typedText and escapedText turn the argument of `text` into bytes and back.
 */
#include "automation/ScriptParser.h"

#include "shell/DailyChallenge.h"
#include "shell/SettingsKeys.h"
#include "shell/NumberText.h"
#include "registry/ModeRegistry.h"

#include <climits>
#include <cstddef>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <utility>
#include <sstream>
#include <system_error>
#include <unordered_map>
#include <vector>

namespace {

using Kind = ScriptCommand::Kind;

// Fits a 32-bit long, whose largest value is 2,147,483,647, so counts read the same where long is
// that narrow.
constexpr long kLargestCount = 1'000'000'000L;

// A line cut into words, with what it failed on.
class Line {
public:
    // The words are views into the caller's text, which must outlive the Line. `tap 10 20` gives
    // three words; a line of blanks gives none.
    Line(int number, std::string_view text) : _number(number), _text(text)
    {
        std::size_t pos = 0;
        while (pos < text.size()) {
            const std::size_t start = text.find_first_not_of(" \t", pos);
            if (start == std::string_view::npos) {
                break;
            }
            // The last word may have no blank after it: find_first_of then gives npos, which min
            // turns into the line's length.
            const std::size_t end = std::min(text.find_first_of(" \t", start), text.size());
            _words.push_back(text.substr(start, end - start));
            pos = end;
        }
    }

    int number() const { return _number; }
    std::string_view text() const { return _text; }
    const std::vector<std::string_view>& words() const { return _words; }
    // The first word is the command's name. Without any word the unsigned subtraction would wrap
    // to a huge number, so parse skips such lines before asking.
    std::size_t argumentCount() const { return _words.size() - 1; }
    std::string_view argument(std::size_t i) const { return _words[i + 1]; }

private:
    int _number;
    std::string_view _text;
    std::vector<std::string_view> _words;
};

// Accepts 0 up to and including kLargestCount. On false, out may already hold the refused number.
bool parseCount(std::string_view word, long& out)
{
    return NumberText::parse(word, out) && out >= 0 && out <= kLargestCount;
}

// The finite test keeps infinity and NaN out of touch positions.
bool parseCoordinate(std::string_view word, float& out)
{
    return NumberText::parse(word, out) && std::isfinite(out);
}

// Both ends belong to the range.
bool parseRange(std::string_view word, int low, int high, int& out)
{
    return NumberText::parse(word, out) && out >= low && out <= high;
}

int hexDigit(char c)
{
    const std::string_view digits = "0123456789abcdef";
    // Setting bit 0x20 turns A to F into a to f and leaves the digits as they are, so 4F and 4f
    // read the same.
    const std::size_t found = digits.find(static_cast<char>(c | 0x20));
    // The same bit would turn control characters into digits, 0x11 into 0x31 (the digit 1), so the
    // character as it came must be at least '0'.
    return c >= '0' && found != std::string_view::npos ? static_cast<int>(found) : -1;
}

// The byte an escape at text[at] (after its backslash) stands for, and its length; none for no escape.
std::optional<std::pair<char, std::size_t>> escaped(std::string_view text, std::size_t at)
{
    if (at >= text.size()) {
        return std::nullopt;
    }
    switch (text[at]) {
    case '\\':
        return std::pair{'\\', std::size_t{1}};
    case 'n':
        return std::pair{'\n', std::size_t{1}};
    case 'r':
        return std::pair{'\r', std::size_t{1}};
    case 't':
        return std::pair{'\t', std::size_t{1}};
    case 'x':
        // Both digits must lie inside the text. x41 gives 4 * 16 + 1 = 65, the letter A, and
        // length 3 for the x and its two digits.
        if (at + 2 < text.size() && hexDigit(text[at + 1]) >= 0 && hexDigit(text[at + 2]) >= 0) {
            return std::pair{static_cast<char>(hexDigit(text[at + 1]) * 16 + hexDigit(text[at + 2])), std::size_t{3}};
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

// Good for one line: the command functions write into _command as they check, even when they then
// refuse the line, so parse makes a new one each time.
class LineParser {
public:
    explicit LineParser(const Line& line) : _line(line) { _command.line = line.number(); }

    // The command, or an error text.
    std::string parse(ScriptCommand& out)
    {
        const std::string_view name = _line.words()[0];
        // Built on the first call and shared afterwards; the keys are views of string literals,
        // which last as long as the program.
        static const std::unordered_map<std::string_view, bool (LineParser::*)()> parsers = {
            {"seed", &LineParser::seed},
            {"day", &LineParser::day},
            {"scene", &LineParser::scene},
            {"frames", &LineParser::frames},
            {"down", &LineParser::down},
            {"move", &LineParser::move},
            {"up", &LineParser::up},
            {"tap", &LineParser::tap},
            {"key", &LineParser::key},
            {"hold", &LineParser::hold},
            {"text", &LineParser::text},
            {"detach", &LineParser::detach},
            {"background", &LineParser::background},
            {"foreground", &LineParser::foreground},
            {"focus-lost", &LineParser::focusLost},
            {"set", &LineParser::set},
            {"autoplay", &LineParser::autoplay},
            {"wait-http", &LineParser::waitHttp},
            {"dump", &LineParser::dump},
            {"settings", &LineParser::settings},
            {"screenshot", &LineParser::screenshot},
            {"quit", &LineParser::quit},
        };
        const auto found = parsers.find(name);
        if (found == parsers.end()) {
            return "unknown command '" + std::string(name) + "'";
        }
        // A function that returns false without setting _problem gets the general message with the
        // whole line; set and scene name the unknown key or scene instead.
        if (!(this->*found->second)()) {
            return _problem.empty() ? "malformed line '" + std::string(_line.text()) + "'" : _problem;
        }
        // A refused line returns before this, so out is left as it was.
        out = _command;
        return "";
    }

private:
    bool plain(Kind kind)
    {
        _command.kind = kind;
        return _line.argumentCount() == 0;
    }
    bool counted(Kind kind)
    {
        _command.kind = kind;
        _command.hasCount = true;
        return _line.argumentCount() == 1 && parseCount(_line.argument(0), _command.count);
    }
    bool touch(Kind kind)
    {
        _command.kind = kind;
        return _line.argumentCount() == 2 && parseCoordinate(_line.argument(0), _command.x) &&
               parseCoordinate(_line.argument(1), _command.y);
    }
    bool keyName(std::string_view name)
    {
        _command.key = ScriptCommand::keyCodeFor(name);
        return _command.key != mw::KeyCode::None;
    }

    bool seed()
    {
        _command.kind = Kind::Seed;
        // A seed skips parseCount's limits: negative numbers and numbers above kLargestCount are
        // accepted if they fit a long.
        return _line.argumentCount() == 1 && NumberText::parse(_line.argument(0), _command.count);
    }
    bool day()
    {
        _command.kind = Kind::Day;
        if (_line.argumentCount() != 1) {
            return false;
        }
        _command.text = std::string(_line.argument(0));
        // The date is kept as text; startOf is called just to learn whether it can be turned into
        // a start.
        return DailyChallenge::startOf(_command.text).has_value();
    }
    bool frames() { return counted(Kind::Frames); }
    bool down() { return touch(Kind::Down); }
    bool move() { return touch(Kind::Move); }
    bool up() { return touch(Kind::Up); }
    bool tap() { return touch(Kind::Tap); }
    bool key()
    {
        _command.kind = Kind::Key;
        return _line.argumentCount() == 1 && keyName(_line.argument(0));
    }
    bool hold()
    {
        _command.kind = Kind::Hold;
        return _line.argumentCount() == 2 && keyName(_line.argument(0)) &&
               parseCount(_line.argument(1), _command.count);
    }
    bool text()
    {
        _command.kind = Kind::Text;
        const std::string_view all = _line.text();
        const std::size_t start = all.find_first_not_of(" \t");
        // Counts from the raw line, not the words, so blanks within and after the text survive.
        // With two spaces before hi, the first is the separator and the second is typed.
        const std::size_t after = start + 4; // "text"
        // A tab also ends the command word, but the argument must follow a space, so `text` and a
        // tab is refused.
        if (after < all.size() && all[after] != ' ') {
            return false;
        }
        _command.text = after < all.size() ? ScriptParser::typedText(all.substr(after + 1)) : std::string();
        return true;
    }
    bool detach() { return plain(Kind::Detach); }
    bool background() { return plain(Kind::Background); }
    bool foreground() { return plain(Kind::Foreground); }
    bool focusLost() { return plain(Kind::FocusLost); }
    bool waitHttp() { return plain(Kind::WaitHttp); }
    bool dump() { return plain(Kind::Dump); }
    bool settings() { return plain(Kind::Settings); }
    bool quit() { return plain(Kind::Quit); }
    bool autoplay()
    {
        _command.kind = Kind::Autoplay;
        // hasCount stays false here, which keeps a plain `autoplay` apart from `autoplay 0`.
        if (_line.argumentCount() == 0) {
            return true;
        }
        _command.hasCount = true;
        return _line.argumentCount() == 1 && parseCount(_line.argument(0), _command.count);
    }
    bool screenshot()
    {
        _command.kind = Kind::Screenshot;
        if (_line.argumentCount() != 1) {
            return false;
        }
        _command.text = std::string(_line.argument(0));
        return true;
    }
    bool set()
    {
        _command.kind = Kind::Set;
        if (_line.argumentCount() != 2) {
            return false;
        }
        _command.text = std::string(_line.argument(0));
        if (!SettingsKeys::isKey(_command.text)) {
            _problem = "unknown settings key '" + _command.text + "'";
            return false;
        }
        const std::string_view value = _line.argument(1);
        // Just these two spellings make a boolean. The values 1 and true both store 1, and
        // valueType tells them apart.
        if (value == "true" || value == "false") {
            _command.valueType = ScriptCommand::ValueType::Boolean;
            _command.value = value == "true" ? 1 : 0;
            return true;
        }
        _command.valueType = ScriptCommand::ValueType::Integer;
        return NumberText::parse(value, _command.value);
    }
    bool scene()
    {
        _command.kind = Kind::Scene;
        _command.text = std::string(_line.text());
        // Must come before sceneArguments, which subtracts one from the unsigned argument count.
        if (_line.argumentCount() == 0) {
            return false;
        }
        SceneRequest& request = _command.scene;
        request.name = std::string(_line.argument(0));
        if (!SceneFactory::isKnown(request.name)) {
            _problem = "unknown scene '" + request.name + "'";
            return false;
        }
        return sceneArguments(request);
    }
    // The arguments after the scene's name, as each scene takes them.
    bool sceneArguments(SceneRequest& request)
    {
        const std::size_t count = _line.argumentCount() - 1;
        if (request.name == "title") {
            // `scene title` leaves launch false and `scene title launch` sets it; one other word,
            // or two words, passes neither test of the return.
            request.launch = count == 1 && _line.argument(1) == "launch";
            return count == 0 || request.launch;
        }
        if (const ModeRegistry::Entry* mode = ModeRegistry::findByScriptName(request.name)) {
            // The factory's entry for a mode builds its scene from the game alone, so the mode has
            // to be stored in it here.
            request.game.mode = mode->mode;
            return gameArguments(mode->arguments, request.game);
        }
        return count == 0;
    }
    // A mode's arguments, in the order of ModeRegistry::ScriptArguments.
    bool gameArguments(const ModeRegistry::ScriptArguments& expected, GameRequest& game)
    {
        std::size_t next = 1; // the word after the scene's name
        const auto more = [this, &next] { return next < _line.argumentCount(); };
        const auto take = [this, &next] { return _line.argument(next++); };
        // more() has to stand before take(), which reads without a bounds check. For a mode with a
        // difficulty, 10 levels and continuing, the words 0 9 continue give difficulty 0 and level
        // 9; level 10 would be refused.
        if (expected.takesDifficulty &&
            !(more() && parseRange(take(), 0, GameRequest::kDifficultyCount - 1, game.difficulty))) {
            return false;
        }
        if (expected.levelCount > 0 && !(more() && parseRange(take(), 0, expected.levelCount - 1, game.level))) {
            return false;
        }
        // The last word may be left out, but if present it must be `continue` with nothing after
        // it.
        if (expected.continuable && more()) {
            game.continued = take() == "continue";
            return game.continued && !more();
        }
        // Words left over refuse the line, as does a word given to a mode that takes none.
        return !more();
    }

    // A reference, so the Line must live until parse returns.
    const Line& _line;
    ScriptCommand _command;
    std::string _problem;
};

} // namespace

ScriptParser::Result ScriptParser::parse(std::string_view script)
{
    Result result;
    // Left in place, the three bytes would become part of the first word and make it an unknown
    // command.
    if (script.starts_with("\xEF\xBB\xBF")) {
        script.remove_prefix(3);
    }
    int number = 0;
    std::size_t pos = 0;
    // The <= lets in a last line that no line feed ends. With a, a line feed and b (size 3), lines
    // start at 0 and 2, then pos is 4 and the loop stops. A final line feed gives one more, empty,
    // line, which is skipped.
    while (pos <= script.size()) {
        const std::size_t end = std::min(script.find('\n', pos), script.size());
        std::string_view text = script.substr(pos, end - pos);
        pos = end + 1;
        // Counted before blank lines and comments are skipped, so errors name the line as an
        // editor shows it.
        ++number;
        // Lines ending in CR LF keep the CR after the cut; it would otherwise stick to the last
        // word.
        if (!text.empty() && text.back() == '\r') {
            text.remove_suffix(1);
        }
        if (text.size() > kLongestLine) {
            result.commands.clear();
            result.error =
                "script line " + std::to_string(number) + ": longer than " + std::to_string(kLongestLine) + " bytes";
            return result;
        }
        const Line line(number, text);
        // The test for no words comes first, since words()[0] needs one.
        if (line.words().empty() || line.words()[0].front() == '#') {
            continue;
        }
        ScriptCommand command;
        const std::string problem = LineParser(line).parse(command);
        if (!problem.empty()) {
            // Drops the commands read so far, so a failed result cannot be played in part.
            result.commands.clear();
            result.error = "script line " + std::to_string(number) + ": " + problem;
            return result;
        }
        result.commands.push_back(std::move(command));
    }
    return result;
}

ScriptParser::Result ScriptParser::parseFile(const std::string& path)
{
    Result refused;
    std::error_code error;
    // With the error code the check does not throw; a path it cannot examine goes on to the open
    // below, which reports it.
    if (path != "-" && std::filesystem::is_directory(path, error)) {
        refused.error = "the script " + path + " is a directory";
        return refused;
    }
    std::ifstream file;
    if (path != "-") {
        file.open(path, std::ios::binary);
        if (!file) {
            refused.error = "cannot read the script " + path;
            return refused;
        }
    }
    std::istream& in = path == "-" ? std::cin : file;
    // Read a block at a time, never more than one block past the limit (a
    // device such as /dev/zero has no end).
    std::string text;
    std::vector<char> block(std::size_t{1} << 16);
    while (text.size() <= kLongestScript) {
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        // A short last block sets the stream's fail bit yet still brings bytes, so the loop goes
        // by gcount and not by the stream's state.
        if (in.gcount() <= 0) {
            break;
        }
        text.append(block.data(), static_cast<std::size_t>(in.gcount()));
    }
    if (text.size() > kLongestScript) {
        refused.error = "the script " + path + " is longer than " + std::to_string(kLongestScript) + " bytes";
        return refused;
    }
    return parse(text);
}

std::string ScriptParser::typedText(std::string_view argument)
{
    std::string text;
    for (std::size_t at = 0; at < argument.size(); ++at) {
        // For a backslash and x41, the escape starts at 1 with length 3: at goes from 0 to 3, and
        // the loop's ++at then steps past the backslash as well. Without a valid escape the
        // backslash itself is copied.
        const auto escape = argument[at] == '\\' ? escaped(argument, at + 1) : std::nullopt;
        text += escape ? escape->first : argument[at];
        at += escape ? escape->second : 0;
    }
    return text;
}

std::string ScriptParser::escapedText(std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string argument;
    for (const char c : text) {
        // Where char is signed, the bytes of UTF-8 sequences are negative and would pass the test
        // for less than 0x20.
        const auto byte = static_cast<unsigned char>(c);
        // Unescaped, a backslash followed by the letter n would come back from typedText as a line
        // feed.
        if (c == '\\') {
            argument += "\\\\";
        } else if (c == '\n') {
            argument += "\\n";
        } else if (c == '\r') {
            argument += "\\r";
        } else if (c == '\t') {
            argument += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            // Byte 0x1B is written as a backslash and x1b: the high half is 1, the low half 11,
            // which is b.
            argument += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
        } else {
            argument += c;
        }
    }
    return argument;
}
