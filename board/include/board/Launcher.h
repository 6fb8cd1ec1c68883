#pragma once

#include "board/BubbleKind.h"
#include "board/FrameTimer.h"

#include <optional>
#include <vector>

// The launcher's two bullets without sprites: the loaded one (`currentBullet`,
// shot next) and the reserve beside it (`nextBullet`), each a kind with the
// power it carries and, for a loaded arrow, the extra arrows it still shoots
// before it flies itself; the power the next reserve made takes
// (`pendingPower`); and whether shooting and swapping are open
// (`bulletReady`), which they become 0.35 s (counted in frames) after each
// load, swap or extra arrow. The game draws the reserve's colour; the
// launcher keeps what it was given.
class Launcher {
public:
    static constexpr float kReadySeconds = 0.35f;
    static constexpr int kArrowExtraShots = 4;

    // Where the bullets stand and how they move, in view points and seconds:
    // the loaded bullet on the launcher line in the middle of the view, the
    // reserve beside it, rising from under the view in two moves when made; a
    // load or a swap glides a bullet to its place while it hops.
    static constexpr float kLauncherY = 100;
    static constexpr float kReserveOffsetX = -100;
    static constexpr float kReserveY = 130;
    static constexpr float kReserveStartY = -50;
    static constexpr float kReserveOvershootY = 170;
    static constexpr float kRiseStepSeconds = 0.15f;
    static constexpr float kLoadSeconds = 0.3f;
    static constexpr float kHopHeight = 50;
    static constexpr float kHopStepSeconds = 0.15f;

    // Key aiming: a press of an arrow turns the aim a degree; held, it turns
    // in its n-th frame by half a degree growing a twentieth a frame to a
    // degree and a half.
    static constexpr float kPressDegrees = 1;
    static float heldAimDegrees(int heldFrames);

    struct Bullet {
        BubbleKind kind = BubbleKind::Blank;
        int power = 0;
        // A loaded arrow's extra shots left.
        int shotsLeft = 0;
    };

    // What a shot took from the launcher.
    enum class Shot {
        None,       // nothing was loaded
        ExtraArrow, // an extra arrow left; the loaded arrow stays
        Loaded,     // the loaded bullet left; the launcher loads again
    };

    explicit Launcher(float frameSeconds = FrameTimer::kFrameSeconds) : _frameSeconds(frameSeconds) {}

    const std::optional<Bullet>& loaded() const { return _loaded; }
    const std::optional<Bullet>& reserve() const { return _reserve; }
    int pendingPower() const { return _pendingPower; }
    void setPendingPower(int power) { _pendingPower = power; }
    bool bulletReady() const { return _bulletReady; }
    // Shooting and swapping wait for a ready delay to run out.
    bool readyPending() const { return !_readyTimers.empty(); }

    // No bullet and not ready (the pending power stays).
    void clearBullets();
    // A new reserve of the plain colour or special `id`, charged with the
    // pending power (which is then spent); nothing for -1 (no colour).
    bool makeReserve(int id);
    // The reserve moves into the launcher, ready after the delay; with no
    // reserve the launcher is left empty. False when nothing was loaded.
    bool load();
    // The two bullets change places, ready again after the delay; false
    // (nothing changes) unless both are there.
    bool swap();
    // A shot: not ready until the next load, or for an extra arrow the delay.
    Shot shoot();
    // A bullet turns into another kind; a special loses its power.
    void setLoadedKind(BubbleKind kind);
    void setReserveKind(BubbleKind kind);

    // One frame of the ready delays; true when the launcher became ready in it.
    bool tick();

private:
    static void turn(Bullet& bullet, BubbleKind kind);
    void readyAfterDelay() { _readyTimers.emplace_back(kReadySeconds, _frameSeconds); }

    float _frameSeconds;
    std::optional<Bullet> _loaded;
    std::optional<Bullet> _reserve;
    int _pendingPower = 0;
    bool _bulletReady = false;
    std::vector<FrameTimer> _readyTimers;
};
