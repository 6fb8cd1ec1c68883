/*
 * Plays by trial: it sweeps a fan of touch points, flies the bullet for each one on its own copy
 * of the board, and turns the outcome into one integer score. beforeFrame drives this: situationOf
 * captures the scene, choose picks a shot through planShot and bestShot, and the director gets the
 * matching touch. tracedShots joins the two halves, candidates for the aims and traceShot for the
 * flights. Only the count of released shots is kept between calls, so each decision starts from
 * the scene as it stands.
 */
#include "game/AutoPlayer.h"

#include "board/Board.h"
#include "game/GameScene.h"

#include "mw/Director.h"
#include "mw/Rect.h"

#include <algorithm>
#include <cmath>

namespace {

// Aims are tried a quarter degree apart, by touches this far from the bullet.
constexpr int kAimSteps = 600;
constexpr float kTouchRadius = 230;
// A shot flies off the board long before this many frames.
constexpr int kMaxTraceFrames = 400;
const mw::Rect kSwapArea{40, 65, 110, 130};
constexpr float kLowestTouchY = 101;

// What a shot is worth: bursting and dropping most, then keeping the board high.
constexpr int kMissScore = -1000;
constexpr int kBurstBonus = 1000;
constexpr int kPerBurst = 10;
constexpr int kPerDrop = 30;
constexpr int kPerNeighbourOfItsColour = 100;
constexpr int kSpecialBonus = 600;
constexpr float kDangerMargin = 260;
constexpr int kDangerPenalty = 300;
constexpr float kHeightWeight = 1.0f / 40;
constexpr int kSwapMargin = 200;
constexpr float kStuckBelowY = 194;

// Call this after the cleared bubbles are off the board, because loose() must see what has lost
// its support. With a bonus of 1000, three cleared and two loose give 1000 + 30 + 60 = 1090.
int clearingScore(const Board& board, int cleared, int bonus)
{
    return bonus + kPerBurst * cleared + kPerDrop * static_cast<int>(board.loose().size());
}

// Removes the bubbles and scores them with what then drops.
int clearAndScore(Board& board, const std::vector<int>& cleared, int bonus)
{
    board.remove(cleared);
    return clearingScore(board, static_cast<int>(cleared.size()), bonus);
}

// Adds the bubble to the board it is given and may remove others, so the caller must pass a copy
// it can spend.
int landingScore(Board& board, BubbleKind kind, const mw::Vec2& cell)
{
    const int landed = board.add(kind, static_cast<int>(cell.x), static_cast<int>(cell.y));
    const float y = board.centreOf(landed).y;
    // Higher landings earn one point for 40 units, and those under 260 lose 300: y = 400 gives 10,
    // y = 200 gives 5 - 300 = -295. A shot that clears bubbles still pays for where it landed.
    const int height = static_cast<int>(y * kHeightWeight) - (y < kDangerMargin ? kDangerPenalty : 0);
    const Board::Landing landing = board.landingOf(landed);
    switch (landing.rule) {
    case LandingRule::Destroys:
        return clearAndScore(board, landing.affected, kSpecialBonus) + height;
    case LandingRule::Recolours:
    case LandingRule::Nothing:
        return static_cast<int>(landing.affected.size()) + height;
    case LandingRule::BurstsGroup:
        break;
    }
    if (landing.bursts()) {
        return clearAndScore(board, landing.affected, kBurstBonus) + height;
    }
    // Tested only once no group bursts, so a low landing that clears its group keeps its full
    // score. At -500 it still ranks above a miss at -1000.
    if (y < kStuckBelowY) {
        return kMissScore / 2;
    }
    return kPerNeighbourOfItsColour * static_cast<int>(landing.affected.size() - 1) + height;
}

// What a shot that strikes on contact destroys: the bubble it met, or every bubble of that one's kind.
int strikeScore(Board& board, ContactRule contact, int struck)
{
    if (contact == ContactRule::StrikesOne) {
        // Half the special bonus: one struck bubble with nothing left loose gives 300 + 10 = 310.
        return clearAndScore(board, {struck}, kSpecialBonus / 2);
    }
    return clearAndScore(board, board.ofKind(board.cell(struck).kind), kSpecialBonus);
}

} // namespace

AutoPlayer::Situation AutoPlayer::situationOf(const GameScene& scene)
{
    Situation situation{scene.board(),         std::nullopt,       std::nullopt, scene.launcherPosition(),
                        scene.visibleOrigin(), scene.visibleSize()};
    if (scene.shooter().currentBullet) {
        situation.loaded = Bullet{scene.shooter().currentBullet->kind(), scene.shooter().currentBullet->getPosition()};
    }
    if (scene.shooter().nextBullet) {
        situation.reserve = Bullet{scene.shooter().nextBullet->kind(), scene.shooter().nextBullet->getPosition()};
    }
    return situation;
}

std::optional<AutoPlayer::Shot> AutoPlayer::choose(const Situation& situation)
{
    return planShot(situation);
}

std::vector<AutoPlayer::Shot> AutoPlayer::loadedShots(const Situation& situation)
{
    if (!situation.loaded) {
        return {};
    }
    return tracedShots(situation, situation.loaded->kind, situation.loaded->at);
}

std::optional<AutoPlayer::Shot> AutoPlayer::planShot(const Situation& situation)
{
    if (!situation.loaded) {
        return std::nullopt;
    }
    std::optional<Shot> loaded = bestShot(situation, situation.loaded->kind, situation.loaded->at);
    if (situation.reserve && loaded) {
        // The reserve is traced from the launcher, not from where it waits, because that is where
        // it would be shot from after a swap.
        std::optional<Shot> reserve = bestShot(situation, situation.reserve->kind, situation.launcher);
        // The reserve must win by more than 200: against a loaded 400, a reserve of 600 keeps the
        // loaded bubble and 601 swaps.
        if (reserve && reserve->score > loaded->score + kSwapMargin) {
            reserve->swapFirst = true;
            return reserve;
        }
    }
    return loaded;
}

mw::Vec2 AutoPlayer::touchPoint(const mw::Vec2& scenePoint)
{
    return scenePoint - mw::Director::getInstance()->getVisibleOrigin();
}

bool AutoPlayer::beforeFrame(const GameScene& scene)
{
    // An empty board is won or about to be refilled: nothing to shoot at.
    if (!scene.canAim() || !scene.flyingBubbles().empty() || scene.boardBubbles().empty()) {
        return false;
    }
    const Situation situation = situationOf(scene);
    const std::optional<Shot> shot = choose(situation);
    if (!shot) {
        return false;
    }
    mw::Director* director = mw::Director::getInstance();
    // An override of choose may set swapFirst only when the situation has a reserve, since its
    // position is read here without a check.
    const mw::Vec2 touch = touchPoint(shot->swapFirst ? situation.reserve->at : shot->touch);
    director->dispatchTouchBegan(touch.x, touch.y);
    director->dispatchTouchEnded(touch.x, touch.y);
    if (shot->swapFirst) {
        return false;
    }
    ++_shotsReleased;
    return true;
}

std::vector<AutoPlayer::Candidate> AutoPlayer::candidates(const Situation& situation, const mw::Vec2& bullet)
{
    const float width = situation.viewOrigin.x + situation.viewSize.width;
    const float height = situation.viewSize.height;
    std::vector<Candidate> found;
    for (int i = 0; i <= kAimSteps; ++i) {
        const double aim =
            ShotPhysics::kMinAimAngle + (ShotPhysics::kMaxAimAngle - ShotPhysics::kMinAimAngle) * i / kAimSteps;
        // The touch whose offset from the bullet converts back to this aim.
        const double radians = aim * 3.14 / 180;
        // Aims are negative degrees with -90 straight up, hence the minus before the sine: from a
        // bullet at (160, 100), -90 gives the touch (160, 330).
        mw::Vec2 touch(static_cast<float>(std::round(bullet.x + kTouchRadius * std::cos(radians))),
                       static_cast<float>(std::round(bullet.y - kTouchRadius * std::sin(radians))));
        touch.x = std::clamp(touch.x, situation.viewOrigin.x, width - 1);
        touch.y = std::clamp(touch.y, kLowestTouchY, height - 1);
        if (kSwapArea.containsPoint(touch)) {
            continue;
        }
        // Rounding and clamping shift the direction, so the aim is worked out again from the final
        // touch, and that value is the one traced. Successive steps that end on the same angle are
        // kept once.
        const float actual = ShotPhysics::aimAngleForTouch(touch, bullet);
        if (found.empty() || found.back().aimAngle != actual) {
            found.push_back({touch, actual});
        }
    }
    // The order matters to bestShot, which keeps the first of equal scores. Aims equally far from
    // -90, such as -80 and -100, stay in sweep order because the sort is stable.
    std::stable_sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
        return std::abs(a.aimAngle + 90) < std::abs(b.aimAngle + 90);
    });
    return found;
}

std::vector<AutoPlayer::Shot> AutoPlayer::tracedShots(const Situation& situation, BubbleKind bulletKind,
                                                      const mw::Vec2& bullet)
{
    std::vector<Shot> shots;
    // traceShot takes the board by value, so bubbles removed for one aim are still there for the
    // next.
    for (const Candidate& candidate : candidates(situation, bullet)) {
        shots.push_back(traceShot(situation.board, bulletKind, bullet, candidate));
    }
    return shots;
}

std::optional<AutoPlayer::Shot> AutoPlayer::bestShot(const Situation& situation, BubbleKind bulletKind,
                                                     const mw::Vec2& bullet)
{
    std::optional<Shot> best;
    for (const Shot& shot : tracedShots(situation, bulletKind, bullet)) {
        if (!best || shot.score > best->score) {
            best = shot;
        }
    }
    return best;
}

AutoPlayer::Shot AutoPlayer::traceShot(Board board, BubbleKind bulletKind, const mw::Vec2& bullet,
                                       const Candidate& candidate)
{
    Shot shot{candidate.touch, candidate.aimAngle, kMissScore, false, 0, {-1, -1}};
    const ContactRule contact = BubbleKinds::info(bulletKind).contact;
    const auto landing = [&](const mw::Vec2& at, const mw::Vec2& velocity) {
        shot.target = board.snapCell(at, velocity);
        shot.score = landingScore(board, bulletKind, shot.target);
        return shot;
    };
    const auto strike = [&](int struck) {
        // The cell's place is read before strikeScore, which removes the bubble it refers to.
        const Board::Cell& cell = board.cell(struck);
        shot.target = mw::Vec2(static_cast<float>(cell.column), static_cast<float>(cell.row));
        shot.score = strikeScore(board, contact, struck);
        return shot;
    };
    mw::Vec2 position = bullet;
    mw::Vec2 velocity = ShotPhysics::direction(candidate.aimAngle);
    // A shot that would settle stays in play under a ceiling until it reaches it.
    const bool underCeiling = contact == ContactRule::Settles && board.placement().ceilingBoardY;
    int burned = 0;
    for (int frame = 0; frame < kMaxTraceFrames; ++frame) {
        const bool headingRight = velocity.x > 0;
        ShotPhysics::move(position, velocity, board.placement().walls);
        // A bounce shows as a change in the sign of velocity.x across one move.
        shot.banks += (velocity.x > 0) != headingRight ? 1 : 0;
        if (underCeiling && board.reachesCeiling(position)) {
            return landing(position, velocity);
        }
        if (!underCeiling && ShotPhysics::hasLeftPlay(position)) {
            break;
        }
        int met = board.firstInContact(position);
        if (met < 0) {
            continue;
        }
        switch (contact) {
        case ContactRule::BurnsThrough:
            // One position can touch several bubbles, so each is removed and the lookup repeated
            // until it finds none. The continue after this loop goes on to the next frame, with
            // the shot still flying.
            for (; met >= 0; met = board.firstInContact(position)) {
                board.remove({met});
                ++burned;
            }
            continue;
        case ContactRule::StrikesOne:
        case ContactRule::StrikesKind:
            return strike(met);
        case ContactRule::Settles:
            break;
        }
        return landing(position, velocity);
    }
    // Burned bubbles are scored once, after the flight, so loose() judges the final board: four
    // burned and one loose give 600 + 40 + 30 = 670. Such a shot keeps the target (-1, -1).
    shot.score = burned > 0 ? clearingScore(board, burned, kSpecialBonus) : kMissScore;
    return shot;
}
