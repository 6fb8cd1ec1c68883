#include "board/RowDealer.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr long kPaletteTurns = 8;

} // namespace

int RowDealer::drawColorShift()
{
    return static_cast<int>(lrand48() % kPaletteTurns);
}

RowDealer::RowNumbers RowDealer::drawRowNumbers(int colorCount)
{
    const long colors = std::max(colorCount, 1);
    RowNumbers numbers{};
    for (int& number : numbers) {
        number = static_cast<int>(lrand48() % colors) + 1;
    }
    return numbers;
}

void RowDealer::startGame()
{
    _rowCount = 0;
    _colorShift = drawColorShift();
}

RowDealer::Row RowDealer::dealRow()
{
    const RowNumbers numbers = drawRowNumbers(_colorCount);
    Row row{};
    for (std::size_t column = 0; column < row.size(); ++column) {
        row[column] = BubbleKinds::fromId(dealtKind(numbers[column])).value_or(BubbleKind::Blank);
    }
    _rowCount += 1;
    return row;
}

int RowDealer::dealtKind(int number) const
{
    return BubbleKinds::isPlainColour(number) ? BubbleKinds::dealtColour(number, _colorShift) : number;
}

int RowDealer::randomColour(const Board& board)
{
    // Drawing only starts once a plain colour is known to be there, so the draw
    // always ends and takes the same numbers as an unguarded draw would.
    if (!board.hasPlainColour()) {
        return -1;
    }
    for (;;) {
        const Board::Cell& drawn = board.cell(static_cast<int>(static_cast<std::size_t>(lrand48()) % board.cells().size()));
        if (BubbleKinds::info(drawn.kind).plainColour) {
            return BubbleKinds::id(drawn.kind);
        }
    }
}
