#pragma once

#include "modes/ModeScene.h"

#include "mw/RefPtr.h"
#include "mw/Vec2.h"

namespace mw {
class Scene;
class Sprite;
} // namespace mw

class ModeSceneTestAccess;

// The endless mode: a board that slides down without end while new rows come
// in above it. Every 20,000 points complete a level (the same board then plays
// on towards the next target); bubbles left below the danger line for 7 s end
// the game. An upgrade bird climbs the screen every 60 s of play carrying a
// bubble of a new colour, which joins the game unless the bird is shot;
// shaking gift bubbles charge the next bullet with a power (push-back, score
// multipliers, the long guide); six bursting shots in a row turn the reserve
// bubble into a special. Best score and best level are kept per difficulty,
// and a game left from level 2 on keeps its score to be continued.
//
// The difficulty (0 to 2) sets 3, 4 or 6 colours; any other number plays
// with 3 and still names its own records. Points: 10 × `scoreMultiplier` for
// every plain bubble that bursts without a power or falls. The board moves by
// fixed steps per frame; the bird, buffs and timers count seconds.
class ClassicModeScene : public ModeScene {
public:
    static constexpr int kLevelPoints = 20000;
    static constexpr int kBubblePoints = 10;
    static constexpr int kMaxScoreMultiplier = 20;
    static constexpr float kBirdPeriodSeconds = 60;
    static constexpr int kStreakForSpecial = 6;
    // The game-over panel's row for the score of the game just lost, under
    // the best score and the best level.
    static constexpr const char* kLoseScoreLabel = "ScoreLabel";
    static constexpr const char* kLoseScoreFormat = "Score          :      %d";
    static constexpr float kLoseScoreRowY = -33;

    // A scene holding an endless game of the request's difficulty, continuing
    // its saved score when the request says so.
    static mw::Scene* createScene(const GameRequest& request);
    static ClassicModeScene* create(const GameRequest& request);

    bool init() override;
    void initGameVariables();
    void initAnimationsAndEffects();
    void initBoard();
    void initHUD();
    void initMessages();

    void updateBoard(float dt) override;
    Bubble* updateFlyingBubble(float dt) override;
    void MoveBubbleBoard(float dt) override;
    // Eases the shown score, tests the level target, redraws the bar and label.
    void updateHUD() override;
    void BubbleDestroyed(Bubble* bubble, int kind) override;
    void BubbleDropped(Bubble* bubble, int kind) override;

    // Sends the upgrade bird up from below the screen with the next colour.
    void callUpgradeBubble() override;
    // Whether a scene point lies within 30 points of the bird's bubble.
    bool meetUpgradeBubble(const mw::Vec2& scenePoint) const;

    // Raises the records and writes the texts of the panel about to show.
    void saveResult(bool won);
    void showWinScene();
    void showLoseScene();

    void menuQuitAndSaveCallback(mw::Ref* sender);
    void menuQuitCallback(mw::Ref* sender) override;
    // A game not yet lost is saved as quit-and-save saves it.
    void keepForLater() override;
    // What quit-and-save writes: the continue of this difficulty, kept (with
    // the score) from level 2 on while no danger countdown runs, else cleared.
    void saveContinue();
    void menuNextLevelCallback(mw::Ref* sender);
    void menuReplayCallback(mw::Ref* sender) override;

    const char* dumpSceneName() const override;
    void dumpState(DumpWriter& out) const override;

    // The level played and the board's descent: its height, the time the
    // fast descent lasts and the budget of the shaking gifts.
    struct Progress {
        int level = 0;
        float boardY = 0;
        float fastDescentTime = 0;
        float shakeTimer = 0;
    };
    // The upgrade bird, the bubble it carries, its flight, how often it was
    // hit in a row and the time until the next one.
    struct Bird {
        mw::RefPtr<mw::Sprite> upgradeBird;
        mw::RefPtr<Bubble> upgradeBubble;
        mw::Vec2 birdVelocity;
        int birdsHit = 0;
        float birdTimer = 0;
    };
    // The bar of the points toward the level's target.
    struct TargetBar {
        mw::RefPtr<mw::Sprite> targetBarLeft;
        mw::RefPtr<mw::Sprite> targetBarRight;
        mw::RefPtr<mw::Sprite> targetBarFill;
    };
    const Progress& progress() const { return _progress; }
    const Bird& bird() const { return _bird; }
    const TargetBar& targetBar() const { return _targetBar; }

protected:
    void stepFrame(float dt) override;
    // Adds the card of the first upgrade bird on screen.
    void offerInPlayHints() override;
    float dangerLineY() const override;
    float startBoardY() const override;
    void winPanelBackAction() override;
    FirstGameHints firstGameHints() const override;
    void beginPlay() override;

private:
    void initTargetBar();
    void updateTargetBar();
    void scanBoard(float dt);
    void resolveLanding(Bubble* landed);
    void grantStreakSpecial();
    void flyUpgradeBird();
    void releaseUpgradeBubble();
    void dropFlyingBubble(std::size_t index);
    void dropGift(const mw::Vec2& scenePosition);
    void playBurst(Bubble* bubble, int kind);
    void scorePlainBubble(const Bubble* bubble);
    void raiseRecords();
    void writeWinTexts();
    void writeLoseTexts(int bestLevel);

    Progress _progress;
    Bird _bird;
    TargetBar _targetBar;
    int _bestLevel = 0;

    friend class ModeSceneTestAccess;
};
