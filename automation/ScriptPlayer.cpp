#include "automation/ScriptPlayer.h"

#include "game/AutoPlayer.h"
#include "game/GameScene.h"

#include "mw/Director.h"
#include "mw/Scene.h"

namespace {

// The running game scene's layer, or null when the running scene is no game.
GameScene* runningGame()
{
    mw::Scene* scene = mw::Director::getInstance()->getRunningScene();
    if (scene == nullptr) return nullptr;
    for (mw::Node* child : scene->getChildren()) {
        if (auto* game = dynamic_cast<GameScene*>(child)) return game;
    }
    return nullptr;
}

bool isShown(const mw::RefPtr<mw::Node>& panel)
{
    return panel && panel->isVisible();
}

// True once the player can take no more shots: the game won or lost, a result
// panel up, or the pause panel open (nothing would resume play).
bool isFinished(const GameScene& game)
{
    return game.play().gameOver || isShown(game.hud().winLayer) || isShown(game.hud().loseLayer) ||
           isShown(game.hud().pauseLayer);
}

// The automatic player's touch in a game that is not finished, once its
// shots have settled and it can aim.
std::optional<ScriptPlayer::PlannedTouch> plannedTouchIn(const GameScene& game)
{
    if (!game.flyingBubbles().empty() || !game.canAim()) return std::nullopt;
    const std::optional<AutoPlayer::Shot> shot = AutoPlayer::planShot(game);
    if (!shot) return std::nullopt;
    if (shot->swapFirst) {
        return ScriptPlayer::PlannedTouch{AutoPlayer::touchPoint(game.shooter().nextBullet->getPosition()), false};
    }
    return ScriptPlayer::PlannedTouch{AutoPlayer::touchPoint(shot->touch), true};
}

// Plays the game scenes with the game's automatic player. Each shot is a
// touch down and up at the point the player chose (a tap on the reserve first
// when it swaps), delivered through the script's own touch events. With a
// count it returns once that many shots have settled.
class GameScriptPlayer final : public ScriptPlayer {
public:
    bool play(AutoPlayContext& context, std::optional<long> shots, std::string& problem) override
    {
        if (runningGame() == nullptr) {
            problem = "the running scene is not a game";
            return false;
        }
        long released = 0;
        const unsigned long start = context.framesRun();
        while (!context.isStopped() && context.framesRun() - start < static_cast<unsigned long>(kFrameLimit)) {
            GameScene* game = runningGame();
            if (game == nullptr || isFinished(*game)) break;
            if (shots && released >= *shots && game->flyingBubbles().empty()) break;
            if (!shots || released < *shots) {
                released += takeShot(context, *game) ? 1 : 0;
            }
            context.runFrame();
        }
        return true;
    }

private:
    // Queues the touches of the best shot, when one can be taken now, for the
    // next frame; true when they release a shot (false for a tap that only
    // swaps the bullets, or none).
    static bool takeShot(AutoPlayContext& context, const GameScene& game)
    {
        const std::optional<PlannedTouch> touch = plannedTouchIn(game);
        if (!touch) return false;
        context.touchDown(touch->at.x, touch->at.y);
        context.touchUp(touch->at.x, touch->at.y);
        return touch->releasesShot;
    }
};

struct Slot {
    std::unique_ptr<ScriptPlayer> player = std::make_unique<GameScriptPlayer>();
};

Slot& slot()
{
    static Slot installed;
    return installed;
}

} // namespace

std::optional<ScriptPlayer::PlannedTouch> ScriptPlayer::plannedTouch()
{
    const GameScene* game = runningGame();
    if (game == nullptr || isFinished(*game)) return std::nullopt;
    return plannedTouchIn(*game);
}

ScriptPlayer* ScriptPlayer::instance()
{
    return slot().player.get();
}

void ScriptPlayer::install(std::unique_ptr<ScriptPlayer> player)
{
    slot().player = std::move(player);
}
