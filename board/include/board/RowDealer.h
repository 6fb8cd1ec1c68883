#pragma once

#include "board/Board.h"
#include "board/BoardGrid.h"
#include "board/BubbleKind.h"

#include <array>

// Where the game's bubbles come from: how many plain colours play
// (`colorCount`), the turn of the palette drawn once a game (`colorShift`),
// how many rows have been dealt (`rowCount`, the next row's index), and the
// draws that make a new row and a bullet's colour. Every draw is one
// lrand48() taken modulo its range, in the order the game has always made them.
class RowDealer {
public:
    using Row = std::array<BubbleKind, BoardGrid::kColumns>;
    // The plain colour numbers (1..colorCount) a row draws, before the palette's turn.
    using RowNumbers = std::array<int, BoardGrid::kColumns>;

    // The draws themselves, for a game that keeps its counts elsewhere.
    // The palette's turn of a new game (0..7).
    static int drawColorShift();
    // One draw a column, column 0 first; fewer than one colour plays as one.
    static RowNumbers drawRowNumbers(int colorCount);

    // A new game's: no row yet, the palette's turn drawn (one draw).
    void startGame();
    // The game is played as if its palette had been turned by `shift`.
    void setColorShift(int shift) { _colorShift = shift; }
    int colorShift() const { return _colorShift; }
    int colorCount() const { return _colorCount; }
    void setColorCount(int count) { _colorCount = count; }
    // A new colour joins the game.
    void addColour() { _colorCount += 1; }
    int rowCount() const { return _rowCount; }
    // The grid's rows were dealt another way (a map).
    void setRowCount(int rows) { _rowCount = rows; }

    // The kinds of the next row, column 0 first (one draw a column, the
    // palette turned); the row is counted.
    Row dealRow();
    // The picture the palette deals for plain colour `number`; other kinds as they are.
    int dealtKind(int number) const;
    // A plain colour drawn from the board, -1 when the board holds none.
    static int randomColour(const Board& board);

private:
    int _colorCount = 0;
    int _colorShift = 0;
    int _rowCount = 0;
};
