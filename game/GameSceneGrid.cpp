// GameScene: the view of the board model: bubbles join and leave it, lookups,
// contact and the board's geometry (walls, bounds, scene centres), rows and
// colours. It calls no other part of the scene.
#include "game/GameScene.h"

#include "board/RowDealer.h"

#include "mw/Sprite.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr float kDangerLineOffsetY = 210;
// Insets the wall sprites only; the bounds that shots bounce between use BoardGrid's own inset.
constexpr float kWallInset = 10;

// The link field of `bubble` that points in `dir`, or null for another value.
Bubble** linkField(Bubble* bubble, int dir)
{
    // Returns the field's address rather than its value, so one lookup serves both reading a link
    // and writing it.
    switch (dir) {
    case BoardGrid::TopLeft:
        return &bubble->topLeft;
    case BoardGrid::TopRight:
        return &bubble->topRight;
    case BoardGrid::BottomLeft:
        return &bubble->bottomLeft;
    case BoardGrid::BottomRight:
        return &bubble->bottomRight;
    case BoardGrid::Left:
        return &bubble->left;
    case BoardGrid::Right:
        return &bubble->right;
    default:
        return nullptr;
    }
}

} // namespace

// The result is in the board node's coordinates, not the scene's; sceneCentreOf() makes the step
// from one to the other.
mw::Vec2 GameScene::getRealPositonOfGrid(int column, int row) const
{
    return BoardGrid::positionOfCell(column, row, _grid.rowSize);
}

mw::Vec2 GameScene::getGridInPosition(const mw::Vec2& boardPoint) const
{
    return BoardGrid::cellAtPosition(boardPoint);
}

Bubble* GameScene::getBubbleAtGrid(int column, int row) const
{
    // The model answers which cell is taken, and its index is used directly in boardBubbles.
    // Nothing there gives a negative index and so null.
    const int index = _board.indexAt(column, row);
    return index < 0 ? nullptr : _grid.boardBubbles[static_cast<std::size_t>(index)].get();
}

Bubble* GameScene::getBubbleAtGrid(const mw::Vec2& cell) const
{
    return getBubbleAtGrid(static_cast<int>(cell.x), static_cast<int>(cell.y));
}

mw::Vec2 GameScene::getBubbleInRelativePos(RelativePos dir, int column, int row) const
{
    return BoardGrid::neighbourCell(dir, column, row);
}

Bubble* GameScene::getBubbleInRelativePos(RelativePos dir, Bubble* bubble) const
{
    // Null covers three cases: no bubble, a direction outside the six, and no neighbour linked on
    // that side.
    Bubble** link = bubble ? linkField(bubble, dir) : nullptr;
    return link ? *link : nullptr;
}

void GameScene::setBubbleInRelativePos(RelativePos dir, Bubble* from, Bubble* to)
{
    if (!from || !to) {
        return;
    }
    // Links are kept in pairs: setting `to` as the right neighbour of `from` also sets `from` as
    // the left neighbour of `to`. An unknown direction returns before either side is written, so
    // no half link is left.
    Bubble** forward = linkField(from, dir);
    if (!forward) {
        return;
    }
    *forward = to;
    *linkField(to, BoardGrid::opposite(dir)) = from;
}

void GameScene::setBubbleRelativeLink(Bubble* bubble)
{
    // Looks up the six cells around the bubble's column and row, which must be set beforehand. An
    // empty cell leaves that link field as it was, so old links have to be cut first.
    for (int dir = 0; dir < BoardGrid::kDirectionCount; ++dir) {
        const auto relative = static_cast<RelativePos>(dir);
        if (Bubble* neighbour = getBubbleAtGrid(getBubbleInRelativePos(relative, bubble->column, bubble->row))) {
            setBubbleInRelativePos(relative, bubble, neighbour);
        }
    }
}

mw::Vec2 GameScene::findNearestAvailableGrid(const mw::Vec2& boardPoint) const
{
    return BoardGrid::nearestAvailableCell(
        boardPoint, [this](int column, int row) { return getBubbleAtGrid(column, row) != nullptr; });
}

Board::Placement GameScene::boardPlacement() const
{
    const mw::Vec2 origin = _stage.boardNode ? _stage.boardNode->convertToWorldSpace(mw::Vec2::ZERO) : mw::Vec2::ZERO;
    // Rows count from 0 and a new row takes the number rowCount before it is raised, so the
    // topmost row is rowCount - 1: with 12 rows, row 11.
    return {_grid.rowCount - 1, _grid.rowSize, origin, _stage.visibleSize.height, wallLines(), shotCeilingBoardY()};
}

// Places the model afresh on each call, since the board node scrolls and the walls can move. Code
// that needs scene geometry goes through here; lookups by cell or by link read _board directly.
const Board& GameScene::board() const
{
    _board.place(boardPlacement());
    return _board;
}

int GameScene::boardIndexOf(const Bubble* bubble) const
{
    // A linear search by identity. The index holds only until the next removal, and -1 means the
    // bubble isn't on the board.
    const auto found = std::find_if(_grid.boardBubbles.begin(), _grid.boardBubbles.end(),
                                    [bubble](const mw::RefPtr<Bubble>& b) { return b.get() == bubble; });
    return found == _grid.boardBubbles.end() ? -1 : static_cast<int>(found - _grid.boardBubbles.begin());
}

// Appends to the sprites and to the model together, so one index names the same bubble in both.
// The bubble's column, row, position and kind are read now and must be final. The listener passes
// later changes of kind on to the model.
void GameScene::addToBoard(Bubble* bubble)
{
    _grid.boardBubbles.emplace_back(bubble);
    _board.addAt(bubble->kind(), bubble->column, bubble->row, bubble->getPosition());
    bubble->setKindListener([this](const Bubble& changed) { kindChanged(changed); });
}

void GameScene::removeFromBoard(Bubble* bubble)
{
    // Looked up once, before either list changes, and then used for both removals. A bubble that
    // isn't on the board is left alone.
    const int index = boardIndexOf(bubble);
    if (index < 0) {
        return;
    }
    forgetBoardSprite(static_cast<std::size_t>(index));
    _board.remove({index});
}

// Removes the sprite's half only; the caller must see that the model loses the same index. The
// listener is cleared before the erase because the erase may release the last reference.
void GameScene::forgetBoardSprite(std::size_t index)
{
    _grid.boardBubbles[index]->setKindListener(nullptr);
    _grid.boardBubbles.erase(_grid.boardBubbles.begin() + static_cast<std::ptrdiff_t>(index));
}

void GameScene::takeOffBoard(Bubble* bubble)
{
    // Neighbours must stop pointing at the bubble before it goes. Removing it from linkedBubbles
    // as well is what lets destroyLinkedBubbles() reach its end. Callers hold their own reference,
    // as both lists give theirs up here.
    bubble->disconnectBubble();
    removeFromBoard(bubble);
    std::erase_if(_grid.linkedBubbles, [bubble](const mw::RefPtr<Bubble>& b) { return b.get() == bubble; });
}

void GameScene::clearBoard()
{
    for (const mw::RefPtr<Bubble>& bubble : _grid.boardBubbles) {
        // The listener captures this scene, so a bubble that outlives the board must no longer
        // carry it.
        bubble->setKindListener(nullptr);
        bubble->removeFromParent();
    }
    _grid.boardBubbles.clear();
    // A fresh model matches the emptied sprite list, so indices start from 0 again in both.
    _board = Board();
}

void GameScene::kindChanged(const Bubble& bubble)
{
    const int index = boardIndexOf(&bubble);
    // A change on a bubble that has already left the board has no cell to update.
    if (index >= 0) {
        _board.setKind(index, bubble.kind());
    }
}

Bubble* GameScene::createBubbleAt(int type, int column, int row)
{
    if (Bubble::isPlainColor(type)) {
        // Only plain colours go through the shift; other types are created as given.
        type = BubbleKinds::dealtColour(type, _grid.colorShift);
    }
    Bubble* bubble = Bubble::objectWithID(type, column, row);
    // Returns before any link, child or list is touched, so a failed creation leaves the board
    // unchanged.
    if (!bubble) {
        return nullptr;
    }
    bubble->setPosition(getRealPositonOfGrid(column, row));
    setBubbleRelativeLink(bubble);
    _stage.boardNode->addChild(bubble);
    addToBoard(bubble);
    return bubble;
}

void GameScene::createBubblesRow()
{
    const RowDealer::RowNumbers numbers = RowDealer::drawRowNumbers(_grid.colorCount);
    for (int column = 0; column < BoardGrid::kColumns; ++column) {
        // The whole row shares the old rowCount as its number, which is why the count is raised
        // after the loop: with 8 rows, row 8 is filled and the count becomes 9.
        createBubbleAt(numbers[static_cast<std::size_t>(column)], column, _grid.rowCount);
    }
    _grid.rowCount += 1;
}

int GameScene::getRandomColor()
{
    return RowDealer::randomColour(_board);
}

void GameScene::setRowSize(int n)
{
    // Must run first, as the danger line's width and caps are taken from the wall positions it
    // sets.
    layOutSides(n, kWallInset, 0);
    const float w = _stage.visibleSize.width;
    const float lineWidth = _danger.dangerLine->getContentSize().width;
    if (lineWidth > 0) {
        _danger.dangerLine->setScaleX((_sides.rightWall->getPositionX() - _sides.leftWall->getPositionX()) / lineWidth);
    }
    _danger.dangerLine->setPosition(_stage.visibleOrigin + mw::Vec2(w / 2, kDangerLineOffsetY));
    _danger.dangerLineLeftCap->setPosition(_stage.visibleOrigin +
                                           mw::Vec2(_sides.leftWall->getPositionX(), kDangerLineOffsetY));
    _danger.dangerLineRightCap->setPosition(_stage.visibleOrigin +
                                            mw::Vec2(_sides.rightWall->getPositionX(), kDangerLineOffsetY));
}

// Also stores n as the row size, so cell positions worked out from now on follow the new width;
// bubbles already placed aren't moved. `narrowing` is added to the inset of walls and bounds
// alike, so their distance from each other stays the same.
void GameScene::layOutSides(int n, float wallInset, float narrowing)
{
    _grid.rowSize = n;
    const float w = _stage.visibleSize.width;
    const float h = _stage.visibleSize.height;
    const BoardGrid::Sides walls = BoardGrid::sides(n, w, wallInset + narrowing);
    const BoardGrid::Sides bounds = BoardGrid::sides(n, w, BoardGrid::kBoundInset + narrowing);
    _sides.leftWall->setPosition(walls.left, h / 2);
    _sides.rightWall->setPosition(walls.right, h / 2);
    _sides.leftBound = bounds.left;
    _sides.rightBound = bounds.right;
}

ShotPhysics::WallLines GameScene::wallLines() const
{
    return ShotPhysics::WallLines::fromBounds(_sides.leftBound, _sides.rightBound);
}

mw::Vec2 GameScene::sceneCentreOf(const Bubble* bubble) const
{
    return _stage.boardNode->convertToWorldSpace(bubble->getPosition());
}

Bubble* GameScene::meetAnyBubble(const mw::Vec2& scenePoint) const
{
    // The point is in scene coordinates. lowestBubbleY comes from the last measurement, so
    // measureBoard() has to run before this for a current answer.
    const int met = board().firstInContact(scenePoint, _danger.lowestBubbleY);
    return met < 0 ? nullptr : _grid.boardBubbles[static_cast<std::size_t>(met)].get();
}
