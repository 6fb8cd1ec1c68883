/*
 * Parses a recording and carries out its commands in order against one board game, without any
 * scene. The scene command seeds the random generator and creates the game; input and frame
 * commands then act on it, and dump commands copy its state. The first command that cannot be
 * carried out stops the replay, and the result still holds the state reached and the dumps taken
 * so far.
 */
#include "automation/ModelReplay.h"

#include "automation/ScriptParser.h"
#include "shell/DailyChallenge.h"

#include "board/Game.h"
#include "board/TimerRules.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>

namespace {

using Kind = ScriptCommand::Kind;

// The view the executable plays in: its fixed design size.
constexpr Game::View kDesignView{480, 800, {0, 0}};

// -1 and +1 for the aiming arrows, 0 for any other key.
int aimDirection(mw::KeyCode key)
{
    return key == mw::KeyCode::LeftArrow ? -1 : key == mw::KeyCode::RightArrow ? 1 : 0;
}

bool isFireKey(mw::KeyCode key)
{
    return key == mw::KeyCode::Space || key == mw::KeyCode::Enter;
}

// One replay of a recording on the board model: the day it names, the game
// it starts, and the state dumped at each `dump` line on the way.
class Replay {
public:
    std::string run(const std::vector<ScriptCommand>& commands)
    {
        for (const ScriptCommand& command : commands) {
            std::string problem = execute(command);
            if (!problem.empty()) {
                return "line " + std::to_string(command.line) + ": " + problem;
            }
        }
        // Seed, day and dump lines succeed without a game, so a recording made only of those gets
        // this far and is still reported as a problem.
        return _game ? "" : "the recording starts no daily game";
    }

    ModelReplay::Result result(std::string problem) const
    {
        ModelReplay::Result result;
        result.problem = std::move(problem);
        result.end = state();
        result.dumps = _dumps;
        return result;
    }

private:
    ModelReplay::State state() const
    {
        ModelReplay::State result;
        // A dump before the scene line, or a replay that failed early, gives the default state:
        // zero frames, an empty board and -1 for both bullets.
        if (!_game) {
            return result;
        }
        result.frames = _game->frames();
        // Rounded, not cut off, because the product may fall just short of a whole number:
        // 749.9999 must count as 750 frames.
        result.clearFrames = static_cast<int>(std::lround(_game->playTime() * DailyChallenge::kFramesPerSecond));
        result.score = _game->counters().score();
        // A finished game may also be a lost one; only having no rows left tells the win apart.
        result.won = _game->gameOver() && _rules->rowsLeft() == 0;
        result.rowsLeft = _rules->rowsLeft();
        for (const Board::Cell& cell : _game->board().cells()) {
            result.board.push_back({BubbleKinds::id(cell.kind), cell.column, cell.row});
        }
        result.boardY = _game->boardY();
        result.aimAngle = _game->aimAngle();
        const auto kindOf = [](const std::optional<Launcher::Bullet>& bullet) {
            return bullet ? BubbleKinds::id(bullet->kind) : -1;
        };
        result.loaded = kindOf(_game->launcher().loaded());
        result.reserve = kindOf(_game->launcher().reserve());
        return result;
    }

    std::string execute(const ScriptCommand& command)
    {
        switch (command.kind) {
        case Kind::Seed:
            // The seed line is accepted but unused, since the board is seeded from the day when
            // the game starts.
            return "";
        case Kind::Dump:
            _dumps.push_back(state());
            return "";
        case Kind::Day:
            // The day is read only when the game starts: of several day lines before the scene the
            // last one counts, and one after it changes nothing.
            _day = command.text;
            return "";
        case Kind::Scene:
            return startDaily(command);
        default:
            break;
        }
        if (!_game) {
            return "no daily game has started";
        }
        return play(command);
    }

    std::string startDaily(const ScriptCommand& command)
    {
        // A second `scene daily` is refused as well, because a game already exists by then.
        if (command.scene.name != "daily" || _game) {
            return "the model plays one daily game, not the scene " + command.scene.name;
        }
        // Seeding comes before the rules and the game are built, so that draws they make from this
        // generator follow the day's seed. The generator is shared by the whole process, so its
        // earlier sequence is lost. Without a day line the day comes from playedDay(), and the
        // outcome then depends on that.
        srand48(DailyChallenge::seedFor(_day.value_or(DailyChallenge::playedDay())));
        auto rules = std::make_unique<TimerRules>(DailyChallenge::kDifficulty);
        // The plain pointer has to be taken before the move below, which leaves the local rules
        // null. It owns nothing and is good only while the rules handed to the game live.
        _rules = rules.get();
        _game = std::make_unique<Game>(kDesignView, std::move(rules));
        _game->start();
        _game->enter();
        return "";
    }

    std::string play(const ScriptCommand& command)
    {
        switch (command.kind) {
        case Kind::Frames:
            runFrames(command.count);
            return "";
        case Kind::Down:
            _game->touchDown({command.x, command.y});
            return "";
        case Kind::Move:
            _game->touchMove({command.x, command.y});
            return "";
        case Kind::Up:
            _game->touchUp({command.x, command.y});
            return "";
        case Kind::Tap:
            _game->touchDown({command.x, command.y});
            // The frame between press and release makes a tap advance the game by one frame, just
            // as RecordedPlayback counts it.
            runFrames(1);
            _game->touchUp({command.x, command.y});
            return "";
        case Kind::Key:
        case Kind::Hold:
            return pressKey(command);
        default:
            return "the model cannot replay this command";
        }
    }

    std::string pressKey(const ScriptCommand& command)
    {
        const int direction = aimDirection(command.key);
        // Zero alone does not mean refusal: Space and Enter also give direction 0, but they are
        // fire keys.
        if (direction == 0 && !isFireKey(command.key)) {
            const char* name = ScriptCommand::keyNameFor(command.key);
            return std::string("the model cannot replay the key ") + (name != nullptr ? name : "?");
        }
        if (direction != 0) {
            _game->aimKeyPressed(direction);
        } else {
            _game->fireKeyPressed();
        }
        // A plain key press is released with no frame in between, while a hold of 10 runs 10
        // frames first. Only aiming keys have a release to pass on; firing is done at the press.
        if (command.kind == Kind::Hold) {
            runFrames(command.count);
        }
        if (direction != 0) {
            _game->aimKeyReleased(direction);
        }
        return "";
    }

    void runFrames(long count)
    {
        for (long i = 0; i < count; ++i) {
            _game->frame();
        }
    }

    std::optional<std::string> _day;
    std::unique_ptr<Game> _game;
    const TimerRules* _rules = nullptr;
    std::vector<ModelReplay::State> _dumps;
};

} // namespace

ModelReplay::Result ModelReplay::play(const std::string& recording)
{
    const ScriptParser::Result parsed = ScriptParser::parse(recording);
    // A recording that does not parse never touches the random generator or builds a game; its
    // result holds just the problem and default values.
    if (!parsed.ok()) {
        ModelReplay::Result refused;
        refused.problem = parsed.error;
        return refused;
    }
    Replay replay;
    std::string problem = replay.run(parsed.commands);
    return replay.result(std::move(problem));
}
