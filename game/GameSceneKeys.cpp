// GameScene: aiming and shooting from the keyboard. A press of an arrow turns
// the aim by a degree; held, it turns every frame, half a degree at first and
// growing smoothly to a degree and a half a frame, so a short hold fine-tunes
// and a long one sweeps. The guide shows while an arrow is held and for a
// second after.
#include "game/GameScene.h"

#include "board/Launcher.h"

#include <algorithm>

namespace {

constexpr float kGuideLingerSeconds = 1;

int arrowDirection(mw::KeyCode code)
{
    if (code == mw::KeyCode::LeftArrow) return -1;
    if (code == mw::KeyCode::RightArrow) return 1;
    return 0;
}

bool isFireKey(mw::KeyCode code)
{
    return code == mw::KeyCode::Space || code == mw::KeyCode::Enter;
}

} // namespace

void GameScene::onKeyPressed(mw::KeyCode code, mw::Event*)
{
    if (const int direction = arrowDirection(code)) {
        _keyAim.heldDirection = direction;
        _keyAim.heldFrames = 0;
        if (canAim()) {
            turnAimByKey(Launcher::kPressDegrees * static_cast<float>(direction));
        }
        return;
    }
    if (isFireKey(code) && canAim()) {
        _keyAim = KeyAim{};
        _shooter.showGuide = false;
        _shooter.aiming = true;
        shootAtAimAngle();
    }
}

void GameScene::onKeyReleased(mw::KeyCode code, mw::Event*)
{
    const int direction = arrowDirection(code);
    if (direction != 0 && direction == _keyAim.heldDirection) {
        _keyAim.heldDirection = 0;
        _keyAim.guideSecondsLeft = kGuideLingerSeconds;
    }
}

void GameScene::turnAimByKey(float degrees)
{
    _shooter.aimAngle = std::clamp(_shooter.aimAngle + degrees, ShotPhysics::kMinAimAngle, ShotPhysics::kMaxAimAngle);
    _keyAim.guideShown = true;
    _shooter.showGuide = true;
}

void GameScene::stepKeyAim(float dt)
{
    if (_keyAim.heldDirection != 0) {
        if (canAim()) {
            _keyAim.heldFrames += 1;
            const float step = Launcher::heldAimDegrees(_keyAim.heldFrames);
            turnAimByKey(step * static_cast<float>(_keyAim.heldDirection));
        }
        return;
    }
    if (_keyAim.guideSecondsLeft > 0) {
        _keyAim.guideSecondsLeft -= dt;
        if (_keyAim.guideSecondsLeft <= 0) {
            releaseKeyGuide();
        }
    }
}

void GameScene::releaseKeyGuide()
{
    if (_keyAim.guideShown) {
        _keyAim.guideShown = false;
        _shooter.showGuide = _shooter.aiming;
    }
}
