#pragma once

#include <optional>

// The game's modes, one number each. The title's game-type items carry these
// numbers as their tags and its `selectedGameType` holds one (None while no
// mode is chosen). Which scene plays a mode is said once, in the mode registry
// (registry/ModeRegistry).
enum class GameMode { None = 0, Endless = 1, Timer = 2, Puzzle = 3, Daily = 4 };

// What a game is asked to play, handed to the scene that starts and kept by it
// for its whole life (its records, its tracking names, its restart): the mode,
// the difficulty (0 to kDifficultyCount - 1, endless and timer), whether the
// endless mode continues its saved score instead of starting anew, the puzzle
// level (a 0-based index) and, when set, the seed the random generator is
// reseeded with just before the scene builds its board, so that the same
// request always deals the same board.
struct GameRequest {
    static constexpr int kDifficultyCount = 3;

    GameMode mode = GameMode::None;
    int difficulty = 0;
    bool continued = false;
    int level = 0;
    std::optional<long> seed = std::nullopt;

    bool operator==(const GameRequest&) const = default;
};
