/*
 * Runs the game one frame at a time: inputs are queued as they come, and frame() delivers them,
 * lets the mode rules step the board, then advances the launcher, glides and timers. Flying shots
 * turn into board bubbles in flyUnderCeiling(), and serveRequests() carries out the bursts and
 * drops that follow. The height _boardY ties it together, since board() places the model by it
 * before handing it out. _linked holds board indices, so it has to be used or corrected before
 * bubbles are removed.
 */
#include "board/Game.h"

#include "board/BoardGrid.h"
#include "board/ShotPhysics.h"

#include "mw/Rect.h"

#include <algorithm>
#include <utility>

namespace {

constexpr float kLauncherY = Launcher::kLauncherY;
constexpr float kReserveY = Launcher::kReserveY;
constexpr float kHopHeight = Launcher::kHopHeight;
// A bullet is shown 36 points wide; a touch on it swaps.
constexpr float kBulletHalfSize = 18;
const mw::Rect kSwapArea{40, 65, 110, 130};

constexpr float kThunderSeconds = 0.5f;
constexpr float kStartDelaySeconds = 3;
constexpr float kBoardSlideSeconds = 1;
constexpr int kInitialRows = 14;

// A move to `target` while hopping by `height` and back.
std::vector<Glide::Track> glideWithHop(const mw::Vec2& target, float height)
{
    return {{{Glide::Move::to(Launcher::kLoadSeconds, target)}, true},
            {{Glide::Move::by(Launcher::kHopStepSeconds, {0, height}),
              Glide::Move::by(Launcher::kHopStepSeconds, {0, -height})},
             false}};
}

} // namespace

Game::Game(const View& view, std::unique_ptr<ModeRules> rules) : _view(view), _rules(std::move(rules)) {}

Game::~Game() = default;

mw::Vec2 Game::launcherPosition() const
{
    return {_view.origin.x + _view.width / 2, kLauncherY};
}

mw::Vec2 Game::reservePosition() const
{
    return {_view.origin.x + _view.width / 2 + Launcher::kReserveOffsetX, kReserveY};
}

void Game::start()
{
    _dealer.startGame();
    _counters.reset();
    _requests.reset();
    _launcher.setPendingPower(0);
    _started = _gameOver = _paused = _aiming = false;
    _playTime = 0;
    _aimAngle = -90;
    // The board starts at the top edge of the view, and enter() later slides it down.
    _boardY = _view.origin.y + _view.height;
    _rules->setUp(*this);
    for (int i = 0; i < kInitialRows; ++i) {
        addRow();
    }
    _launcher.clearBullets();
    // The reserve's colour is drawn with the board at hand, so this comes after the rows are
    // dealt.
    makeReserve();
    _rules->dealt(*this);
}

void Game::enter()
{
    if (_entered) {
        return;
    }
    _entered = true;
    _boardGlide.setPosition({launcherPosition().x, _boardY});
    _boardGlide.run({{{Glide::Move::to(kBoardSlideSeconds, {launcherPosition().x, _rules->startBoardY()})}, true}});
    // Play begins three seconds after entering, two seconds after the slide ends. The false keeps
    // this countdown running even while the timers are held.
    _timers.after(kStartDelaySeconds, [this] { beginPlay(); }, false);
}

void Game::beginPlay()
{
    loadBullet(launcherPosition());
    _started = true;
}

void Game::setWallsFor(int rowSize)
{
    const BoardGrid::Sides bounds = BoardGrid::sides(rowSize, _view.width, BoardGrid::kBoundInset);
    _walls = ShotPhysics::WallLines::fromBounds(bounds.left, bounds.right);
    // The placement carries a copy of the wall lines, so the board is placed again once they
    // change.
    _board.place(placement());
}

Board::Placement Game::placement() const
{
    // Rows count from 0, so with 14 rows dealt the top row is 13.
    return {_dealer.rowCount() - 1, BoardGrid::kColumns, {launcherPosition().x, _boardY}, _view.height, _walls,
            _rules->shotCeilingBoardY()};
}

const Board& Game::board() const
{
    // The height, row count and walls can change between calls, so the model is placed afresh each
    // time. Code that reads _board directly gets the placement of the last such call.
    _board.place(placement());
    return _board;
}

// --- inputs ------------------------------------------------------------------

void Game::touchDown(const mw::Vec2& location)
{
    _inputs.emplace_back(Touch{Touch::Phase::Down, location});
}

void Game::touchMove(const mw::Vec2& location)
{
    _inputs.emplace_back(Touch{Touch::Phase::Move, location});
}

void Game::touchUp(const mw::Vec2& location)
{
    _inputs.emplace_back(Touch{Touch::Phase::Up, location});
}

void Game::aimKeyPressed(int direction)
{
    _inputs.emplace_back(Key{direction, true, false});
}

void Game::aimKeyReleased(int direction)
{
    _inputs.emplace_back(Key{direction, false, false});
}

void Game::fireKeyPressed()
{
    _inputs.emplace_back(Key{0, true, true});
}

void Game::deliver(const Touch& touch)
{
    const mw::Vec2& location = touch.location;
    switch (touch.phase) {
    case Touch::Phase::Down:
        // A touch owns its moves and release only if it is claimed below. One that begins before
        // play or after the end stays unclaimed, and its release cannot shoot.
        _touchClaimed = false;
        if (_gameOver || !_started) {
            return;
        }
        if (_launcher.bulletReady() && !_paused) {
            if (touchesSwapTarget(location)) {
                swap();
                // Returning without a claim keeps the release of this touch from firing the bullet
                // just swapped in.
                return;
            }
            aimAtTouch(location);
        } else if (!_paused && !touchesSwapTarget(location)) {
            // The next bullet is still on its way, so the press is kept, and bulletReady() turns
            // it into an aim.
            _waitingPress = location;
        }
        _touchClaimed = true;
        return;
    case Touch::Phase::Move:
        if (!_touchClaimed || _paused || _gameOver || !_started) {
            return;
        }
        if (_waitingPress) {
            _waitingPress = location;
        }
        if (_launcher.bulletReady() && _aiming) {
            _aimAngle = ShotPhysics::aimAngleForTouch(location, loadedPosition());
        }
        return;
    case Touch::Phase::Up:
        // The claim ends here whatever follows, so one touch fires at most one shot.
        if (!std::exchange(_touchClaimed, false)) {
            return;
        }
        _waitingPress.reset();
        // Letting go at or below the launcher's height does not shoot.
        if (!_paused && !_gameOver && _started && _aiming && _launcher.bulletReady() && location.y > kLauncherY) {
            shootAtAimAngle();
        }
        return;
    }
}

void Game::deliver(const Key& key)
{
    if (key.fire) {
        if (canAim()) {
            // Firing forgets the held key, so the aim stays still until a direction is pressed
            // again.
            _keyAim = KeyAim{};
            _aiming = true;
            shootAtAimAngle();
        }
        return;
    }
    if (key.pressed) {
        // The direction is noted even when aiming is not possible yet; stepKeyAim() starts turning
        // once it is.
        _keyAim.heldDirection = key.direction;
        _keyAim.heldFrames = 0;
        if (canAim()) {
            turnAimByKey(Launcher::kPressDegrees * static_cast<float>(key.direction));
        }
    } else if (key.direction == _keyAim.heldDirection) {
        // Only the key pressed last counts: press left, press right, release left, and the aim
        // goes on turning right.
        _keyAim.heldDirection = 0;
    }
}

void Game::stepKeyAim(float)
{
    if (_keyAim.heldDirection == 0 || !canAim()) {
        return;
    }
    // A key pressed this frame was already turned by kPressDegrees in deliver(), and the first
    // held step is added to that.
    _keyAim.heldFrames += 1;
    turnAimByKey(Launcher::heldAimDegrees(_keyAim.heldFrames) * static_cast<float>(_keyAim.heldDirection));
}

void Game::turnAimByKey(float degrees)
{
    // Turning past the limit stops at it: -20 plus 10 gives -15.
    _aimAngle = std::clamp(_aimAngle + degrees, ShotPhysics::kMinAimAngle, ShotPhysics::kMaxAimAngle);
}

bool Game::canAim() const
{
    return _started && !_gameOver && !_paused && _launcher.bulletReady() && _launcher.loaded();
}

bool Game::touchesSwapTarget(const mw::Vec2& location) const
{
    if (kSwapArea.containsPoint(location)) {
        return true;
    }
    // The bullet's square follows its glide, so a bullet still hopping is touched where it is
    // shown.
    const mw::Vec2 at = _loadedGlide.position();
    const mw::Rect bullet(at.x - kBulletHalfSize, at.y - kBulletHalfSize, 2 * kBulletHalfSize, 2 * kBulletHalfSize);
    return _launcher.loaded() && bullet.containsPoint(location);
}

void Game::aimAtTouch(const mw::Vec2& location)
{
    _aiming = true;
    _aimAngle = ShotPhysics::aimAngleForTouch(location, loadedPosition());
}

mw::Vec2 Game::loadedPosition() const
{
    // With nothing loaded, the glide still holds the last bullet's place, so the launcher position
    // stands in.
    return _launcher.loaded() ? _loadedGlide.position() : launcherPosition();
}

// --- the launcher --------------------------------------------------------------

void Game::makeReserve()
{
    if (!_launcher.makeReserve(RowDealer::randomColour(board()))) {
        return;
    }
    const float x = reservePosition().x;
    _reserveGlide = Glide({x, Launcher::kReserveStartY});
    // The new bullet rises to the overshoot height and then moves to its resting place.
    _reserveGlide.run({{{Glide::Move::to(Launcher::kRiseStepSeconds, {x, Launcher::kReserveOvershootY}),
                         Glide::Move::to(Launcher::kRiseStepSeconds, {x, kReserveY})},
                        false}});
}

void Game::loadBullet(const mw::Vec2& target)
{
    if (!_launcher.reserve()) {
        makeReserve();
    }
    if (!_launcher.load()) {
        return;
    }
    // The loaded bullet takes over the reserve's glide and so sets off from where the reserve is
    // now. This has to happen before makeReserve() starts a new glide for the next one.
    _loadedGlide = _reserveGlide;
    _loadedGlide.run(glideWithHop(target, kHopHeight));
    makeReserve();
}

void Game::swap()
{
    if (!_launcher.loaded() || !_launcher.reserve()) {
        return;
    }
    // Both places are read before either glide is given its new run.
    const mw::Vec2 reserveSpot = _reserveGlide.position();
    const mw::Vec2 launcherSpot = _loadedGlide.position();
    _reserveGlide.run(glideWithHop(launcherSpot, kHopHeight));
    _loadedGlide.run(glideWithHop(reserveSpot, -kHopHeight));
    // Each glide now heads for the other's place, so the glides change roles along with the
    // bullets. Without this the drawn positions would no longer match the launcher's loaded and
    // reserve kinds.
    std::swap(_loadedGlide, _reserveGlide);
    _launcher.swap();
}

void Game::shootAtAimAngle()
{
    _aiming = false;
    const mw::Vec2 direction = ShotPhysics::direction(_aimAngle);
    // Copied before shoot(), because the kind is still needed once the launcher has fired.
    const std::optional<Launcher::Bullet> loaded = _launcher.loaded();
    switch (_launcher.shoot()) {
    case Launcher::Shot::None:
        return;
    case Launcher::Shot::ExtraArrow:
        // The extra arrow flies from the loaded bullet's place, and no new bullet is loaded after
        // it.
        _flight.launch(BubbleKind::Arrow, _loadedGlide.position(), direction);
        return;
    case Launcher::Shot::Loaded: {
        // loadBullet() replaces the loaded glide, so the place is taken first; the next bullet
        // then glides to the same spot.
        const mw::Vec2 from = _loadedGlide.position();
        _flight.launch(loaded->kind, from, direction);
        loadBullet(from);
        return;
    }
    }
}

void Game::bulletReady()
{
    if (_waitingPress && canAim()) {
        aimAtTouch(*_waitingPress);
    }
    _waitingPress.reset();
}

// --- the frame -------------------------------------------------------------------

void Game::frame(float dt)
{
    // Events last until the next frame begins, so they have to be read between two frames.
    _events.clear();
    ++_frames;
    std::vector<Input> inputs;
    // The queue is emptied before delivery, so an input queued meanwhile waits for the next frame.
    inputs.swap(_inputs);
    for (const Input& input : inputs) {
        std::visit([this](const auto& event) { deliver(event); }, input);
    }
    stepKeyAim(dt);
    if (_started && !_gameOver && !_paused) {
        _playTime += dt;
        _rules->stepBoard(*this, dt);
    }
    // The delayed work and the glides, as the engine steps its actions after the frame.
    if (!_timers.held() && _launcher.tick()) {
        bulletReady();
    }
    _loadedGlide.step(dt);
    _reserveGlide.step(dt);
    if (_boardGlide.moving()) {
        _boardGlide.step(dt);
        // While the board slides, the glide sets its height, after the rules have had their step.
        _boardY = _boardGlide.position().y;
    }
    _timers.step();
}

void Game::measureBoard(float startLowest, float dangerLine)
{
    _inDanger = false;
    // The lowest centre is kept for flyUnderCeiling(), which tests contact against it, so the
    // measuring comes first. startLowest is the answer for an empty board.
    _lowestBubbleY = startLowest;
    const Board& model = board();
    for (int i = 0; i < model.count(); ++i) {
        const float y = model.centreOf(i).y;
        _lowestBubbleY = std::min(_lowestBubbleY, y);
        if (y < dangerLine) {
            _inDanger = true;
        }
    }
}

int Game::flyUnderCeiling(float ceilingBoardY)
{
    const mw::Vec2 boardOrigin{launcherPosition().x, _boardY};
    int settling = -1;
    // The index grows only when the shot stays; after a removal the next shot sits at the same
    // index.
    for (int i = 0; i < _flight.count();) {
        const ContactRule contact = BubbleKinds::info(_flight.shot(i).kind).contact;
        const bool settles = contact == ContactRule::Settles;
        bool left = false;
        if (settles) {
            _flight.move(i, _walls);
            if (ShotPhysics::reachesCeiling(_flight.shot(i).position - boardOrigin, ceilingBoardY)) {
                settling = i;
                // The first shot to reach the ceiling settles, and the shots after it do not move
                // this frame.
                break;
            }
        } else {
            left = _flight.advance(i, _walls);
        }
        if (left) {
            if (contact == ContactRule::BurnsThrough) {
                // The bubbles a burning shot took may have held others up, and that is looked into
                // once it has left.
                _requests.requestDropCheck();
            }
            _flight.remove(i);
            continue;
        }
        ++i;
    }
    // Contact decides the settling shot only when none reached the ceiling.
    for (int i = 0; settling < 0 && i < _flight.count(); ++i) {
        const Flight::Shot& shot = _flight.shot(i);
        if (BubbleKinds::info(shot.kind).contact == ContactRule::Settles &&
            board().firstInContact(shot.position, _lowestBubbleY) >= 0) {
            settling = i;
        }
    }
    // meet() needs the changeable model, so it is placed here first and then passed directly.
    board();
    const ShotContact::Result contact = ShotContact::meet(_board, _flight, _lowestBubbleY, *this);
    // Going backwards keeps the remaining struck indices valid. The settling index moves down for
    // each shot removed before it: with 0 and 1 struck, 2 becomes 1 and then 0.
    for (auto struck = contact.struck.rbegin(); struck != contact.struck.rend(); ++struck) {
        if (BubbleKinds::info(_flight.shot(*struck).kind).contact == ContactRule::StrikesOne) {
            _requests.requestDropCheck();
        }
        _flight.remove(*struck);
        settling -= *struck < settling ? 1 : 0;
    }
    if (settling < 0) {
        return -1;
    }
    const Flight::Shot shot = _flight.shot(settling);
    // The cell is chosen after the strikes, so one that was just emptied counts as free.
    const mw::Vec2 cell = board().snapCell(shot.position, shot.velocity);
    _flight.remove(settling);
    const int index = addToBoard(shot.kind, static_cast<int>(cell.x), static_cast<int>(cell.y));
    tell(Event::Kind::Landed, shot.kind, static_cast<int>(cell.x), static_cast<int>(cell.y));
    return index;
}

void Game::taken(int, int shot, ContactRule)
{
    // The index still fits the shot, since struck shots leave the flight only after meet() has
    // returned.
    tell(Event::Kind::Struck, _flight.shot(shot).kind);
}

void Game::struckKind(int)
{
    // Play stops for half a second after a strike on a whole kind. The drop check is put off until
    // then, so loose bubbles stay up during the pause.
    _paused = true;
    _requests.cancelDropCheck();
    _timers.after(kThunderSeconds, [this] {
        _paused = false;
        _requests.requestDropCheck();
    });
}

Board::Landing Game::collectLanding(int index)
{
    Board::Landing landing = board().landingOf(index);
    // Kept for serveRequests(), which bursts these indices when a burst was requested.
    _linked = landing.affected;
    return landing;
}

void Game::dropAtOnce(int index)
{
    // Copied, because the cell is still needed after its removal.
    const Board::Cell cell = _board.cell(index);
    _board.remove({index});
    std::erase(_linked, index);
    // The remaining indices follow the board: after dropping 4, {2, 7} becomes {2, 6}.
    for (int& linked : _linked) {
        linked -= linked > index ? 1 : 0;
    }
    tell(Event::Kind::Dropped, cell.kind, cell.column, cell.row);
    if (BubbleKinds::info(cell.kind).special) {
        _launcher.setReserveKind(cell.kind);
    }
}

bool Game::serveRequests()
{
    // Read before serving clears the flags, so the caller learns whether anything was pending on
    // entry.
    const bool pending = _requests.anyRequest();
    if (_requests.needBurst()) {
        for (int index : _linked) {
            const Board::Cell& cell = _board.cell(index);
            // The events are told while the indices still point at the bubbles about to go.
            tell(Event::Kind::Burst, cell.kind, cell.column, cell.row);
        }
        _board.remove(std::exchange(_linked, {}));
        // This also requests a drop check, so bubbles the burst cut loose fall in the same call.
        _requests.burstServed();
    }
    if (_requests.needDropCheck()) {
        dropLoose();
        _requests.dropCheckServed();
    }
    return pending;
}

void Game::dropLoose()
{
    const std::vector<int> loose = board().loose();
    for (int index : loose) {
        const Board::Cell& cell = _board.cell(index);
        tell(Event::Kind::Dropped, cell.kind, cell.column, cell.row);
        if (BubbleKinds::info(cell.kind).special) {
            // A dropped special becomes the reserve; when several fall together, the last one told
            // decides.
            _launcher.setReserveKind(cell.kind);
        }
    }
    _board.remove(loose);
}

void Game::keepBulletsPlayable()
{
    const auto onBoard = [this](BubbleKind kind) { return !_board.ofKind(kind).empty(); };
    if (_launcher.reserve() && !onBoard(_launcher.reserve()->kind)) {
        const int colour = RowDealer::randomColour(board());
        // With no colour to offer, the bullet keeps its kind.
        if (colour != -1) {
            _launcher.setReserveKind(*BubbleKinds::fromId(colour));
        }
    }
    if (_launcher.loaded() && !onBoard(_launcher.loaded()->kind)) {
        const int colour = RowDealer::randomColour(board());
        if (colour != -1) {
            _launcher.setLoadedKind(*BubbleKinds::fromId(colour));
        }
    }
}

void Game::reloadAfterSettling(bool settled)
{
    if (settled && !_launcher.loaded() && !_board.empty()) {
        loadBullet(launcherPosition());
    }
}

bool Game::needNewRow() const
{
    // The left side is the height the next row would take; a row is needed while that lies less
    // than two rows above the view's height.
    return _boardY + static_cast<float>(_dealer.rowCount()) * BoardGrid::kRowHeight <
           _view.height + 2 * BoardGrid::kRowHeight;
}

void Game::addRow()
{
    // Read before dealing, so the new row goes directly above the present top row, rowCount() - 1.
    const int row = _dealer.rowCount();
    const RowDealer::Row kinds = _dealer.dealRow();
    for (int column = 0; column < BoardGrid::kColumns; ++column) {
        addToBoard(kinds[static_cast<std::size_t>(column)], column, row);
    }
    tell(Event::Kind::RowAdded, BubbleKind::Blank, 0, row);
}

int Game::addToBoard(BubbleKind kind, int column, int row)
{
    // The spacing uses the same column count as the placement, so dealt and snapped bubbles share
    // one grid.
    return _board.addAt(kind, column, row, BoardGrid::positionOfCell(column, row, BoardGrid::kColumns));
}

void Game::win()
{
    _gameOver = true;
    // Holding stops the launcher's countdown and the timers that hold with play, while the glides
    // still run to their ends.
    _timers.setHeld(true);
    tell(Event::Kind::Won, BubbleKind::Blank);
}

void Game::lose()
{
    _gameOver = true;
    _timers.setHeld(true);
    tell(Event::Kind::Lost, BubbleKind::Blank);
}

void Game::tell(Event::Kind kind, BubbleKind bubble, int column, int row)
{
    _events.push_back({kind, bubble, column, row});
}
