/*
 * Keeps the loaded bullet and the one in reserve, and decides when the loaded one may be shot.
 * makeReserve() fills the reserve, load() moves it into the loaded place, and shoot() reports what
 * kind of shot results. Readiness is dropped on a shot or a swap and comes back through tick()
 * when a timer fires.
 */
#include "board/Launcher.h"

#include <algorithm>

namespace {

constexpr float kHeldStartDegrees = 0.5f;
constexpr float kHeldStepGrowth = 0.05f;
constexpr float kMaxHeldDegrees = 1.5f;

} // namespace

float Launcher::heldAimDegrees(int heldFrames)
{
    // Grows with the time held: 0.5 degrees at frame 0, 1.0 at frame 10, and 1.5 from frame 20 on.
    return std::min(kMaxHeldDegrees, kHeldStartDegrees + kHeldStepGrowth * static_cast<float>(heldFrames));
}

void Launcher::clearBullets()
{
    _loaded.reset();
    _reserve.reset();
    _bulletReady = false;
}

bool Launcher::makeReserve(int id)
{
    const std::optional<BubbleKind> kind = BubbleKinds::fromId(id);
    if (!kind) {
        return false;
    }
    Bullet reserve{*kind, 0, 0};
    // Pending power goes into one bullet only; an unknown id returns earlier and leaves it
    // waiting.
    if (_pendingPower > 0) {
        reserve.power = _pendingPower;
        _pendingPower = 0;
    }
    _reserve = reserve;
    return true;
}

bool Launcher::load()
{
    if (!_reserve) {
        _loaded.reset();
        return false;
    }
    _loaded = _reserve;
    _reserve.reset();
    readyAfterDelay();
    if (_loaded->kind == BubbleKind::Arrow) {
        _loaded->shotsLeft = kArrowExtraShots;
    }
    return true;
}

bool Launcher::swap()
{
    if (!_loaded || !_reserve) {
        return false;
    }
    std::swap(_loaded, _reserve);
    _bulletReady = false;
    readyAfterDelay();
    return true;
}

Launcher::Shot Launcher::shoot()
{
    _bulletReady = false;
    if (!_loaded) {
        return Shot::None;
    }
    // An arrow with extra shots stays loaded and only counts down; otherwise the bullet is left in
    // _loaded until load() replaces it.
    if (_loaded->kind == BubbleKind::Arrow && _loaded->shotsLeft > 0) {
        _loaded->shotsLeft -= 1;
        readyAfterDelay();
        return Shot::ExtraArrow;
    }
    return Shot::Loaded;
}

void Launcher::turn(Bullet& bullet, BubbleKind kind)
{
    bullet.kind = kind;
    // A special kind carries no power, while a plain one keeps what the bullet had.
    if (BubbleKinds::info(kind).special) {
        bullet.power = 0;
    }
}

void Launcher::setLoadedKind(BubbleKind kind)
{
    if (_loaded) {
        turn(*_loaded, kind);
    }
}

void Launcher::setReserveKind(BubbleKind kind)
{
    if (_reserve) {
        turn(*_reserve, kind);
    }
}

bool Launcher::tick()
{
    bool becameReady = false;
    for (FrameTimer& timer : _readyTimers) {
        if (timer.tick()) {
            _bulletReady = true;
            becameReady = true;
        }
    }
    // Finished timers go after the loop, so the list does not change while it is walked.
    std::erase_if(_readyTimers, [](const FrameTimer& timer) { return !timer.running(); });
    return becameReady;
}
