#pragma once

#include "shell/GameRequest.h"
#include "game/GameScene.h"
#include "modes/DangerCountdownView.h"
#include "modes/HintCard.h"
#include "modes/ModeHud.h"

#include "mw/Create.h"
#include "mw/RefPtr.h"

#include <optional>

namespace mw {
class EventListenerTouchOneByOne;
}

// What the endless and timer modes share around their own rules: the top bar,
// the pause panel and the result panels of the mode HUD, the walls and the
// danger line, the start sequence ("ready", "go", the board sliding into place
// and the first bullet 3 s after the enter transition), pausing, leaving for
// the title scene, the back key and the two spare keys, and entering and
// leaving the screen (scene tag, touch listener, ad banner, settings flush).
//
// Conventions: each mode is made for a GameRequest (makeFor) and keeps it;
// it names itself through dumpSceneName() (also its scene tag), says where its
// danger line and its board start, what the back key does on its win panel,
// which request a new game of it plays and which hints its first game shows.
// The start sequence runs once per scene: coming back from a pushed scene (the
// more-apps gallery) only shows the banner again. Every menu action plays
// "Button" first.
class ModeScene : public GameScene {
public:
    static constexpr float kSceneTransitionSeconds = 0.5f;
    static constexpr float kStartDelaySeconds = 3;
    static constexpr float kBoardSlideSeconds = 1;
    static constexpr int kUpgradeBirdActionTag = 1000;
    static constexpr int kDangerBlinkActionTag = 1005;
    // The "go" picture of the start sequence follows "ready" after this long.
    static constexpr float kGoDelaySeconds = 2;

    ModeScene();
    ~ModeScene() override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    // The mode's frame (stepFrame), then the danger countdown's sight and
    // sound: while it runs (and the game is not over), the tense track plays
    // in place of the lively one.
    void update(float dt) final;
    // Back walks out of the panel in front; P shows or hides the pause panel
    // (not over a result panel); M switches the sound as the pause panel's
    // button does; 44 makes the reserve bubble a random special; 45 calls an
    // upgrade bird; the rest aim and shoot.
    void onKeyReleased(mw::KeyCode code, mw::Event* event) override;
    // The walls around n columns, their bounds and the danger line at dangerLineY().
    void setRowSize(int n) override;

    // Shows or hides the pause panel; the game and its delayed work stop meanwhile.
    void menuPauseCallback(mw::Ref* sender);
    // The player looked away (the window lost the focus or was minimised): a
    // game in play shows the pause panel, silently; one already paused or
    // over stays as it is.
    virtual void pauseForAbsence();
    // The process may not come back (its window was minimised or hidden, or a
    // stop signal ends it): a game that can be continued later is saved as
    // its continue, written to the settings store (not flushed). The modes
    // without a continue write nothing: their records are written as they
    // are made.
    virtual void keepForLater() {}
    // A new game of the same mode and difficulty.
    virtual void menuReplayCallback(mw::Ref* sender) = 0;
    // Back to the title scene.
    virtual void menuQuitCallback(mw::Ref* sender);

    void preloadResource() {}
    void unloadResource() {}

    // The danger countdown as the player sees and hears it; none before the walls are placed.
    const DangerCountdownView* dangerCountdownView() const { return _dangerView ? &*_dangerView : nullptr; }
    // What this game was asked to play.
    const GameRequest& request() const { return _request; }

protected:
    // A Mode made for the request, the random generator reseeded first when
    // the request carries a seed; null when its init fails.
    template <class Mode>
    static Mode* makeFor(const GameRequest& request)
    {
        reseedFor(request);
        return mw::makeObjectWith<Mode>([&request](Mode& mode) {
            static_cast<ModeScene&>(mode)._request = request;
            return mode.init();
        });
    }
    // Replaces this scene by a new game playing `next`, built by the navigation.
    static void playRequest(const GameRequest& next);

    // One frame of the mode's game; the base scene's frame unless the mode has its own.
    virtual void stepFrame(float dt);
    // Whether a win or lose panel shows.
    bool isResultShown() const;
    // Scene y of the danger line's centre.
    virtual float dangerLineY() const = 0;
    // Where the board slides to during the start sequence.
    virtual float startBoardY() const = 0;
    // The back key while the win panel shows.
    virtual void winPanelBackAction() = 0;
    // The start of play, 3 s after the first enter transition: the first
    // bullet is loaded and `started` set.
    virtual void beginPlay();
    // Shows the one-time card of something met in play, unless a card shows
    // now (then a later frame asks again) or it was shown before.
    void offerHint(const BoolSetting& shown, const char* title, std::span<const HintCard::Line> lines);
    // Each frame of play: the one-time cards of what came up (the first
    // special bullet, the first swap of the bullets; a mode adds its own).
    virtual void offerInPlayHints();
    // When "go" starts to slide in during the start sequence.
    virtual float goDelaySeconds() const;
    // The hint card of the mode's first game and the record that it was shown.
    struct FirstGameHints {
        BoolSetting shown;
        std::span<const HintCard::Line> lines;
    };
    // No lines: no hint card.
    virtual FirstGameHints firstGameHints() const = 0;

    // The walls, bounds and danger line of setRowSize, each wall moved
    // `narrowing` points further in.
    void placeWalls(int n, float narrowing);
    ModeHud::ScreenArea screenArea() const;
    // Reads the localized strings, then builds the top bar and the pause panel.
    void buildTopBarAndPausePanel(const char* scorePanelFrame, const char* secondaryPanelFrame,
                                  const ModeHud::Callback& home);
    // The win panel and the game-over panel, both hidden.
    void buildResultPanels(const char* winBadgeFile, const ModeHud::Button& winLeft, const ModeHud::Button& winRight);
    // A panel of the end of a level or game in front: the HUD menu off, the
    // delayed work stopped, the sound played.
    void showEndPanel(mw::Node* panel, const char* soundName);
    // Stops the music and replaces this scene by the title scene with the
    // game-type panel in front.
    void leaveForTitle();
    // Replaces this scene by `next` through a fade.
    static void replaceWith(mw::Scene* next);
    // A new scene holding the layer; an empty one when the layer failed to make.
    static mw::Scene* sceneHolding(mw::Node* layer);
    // A menu call-back running a member of this scene.
    template <class Mode>
    ModeHud::Callback action(void (Mode::*member)(mw::Ref*))
    {
        Mode* self = static_cast<Mode*>(this);
        return [self, member](mw::Ref* sender) { (self->*member)(sender); };
    }

    // A timed power: a node named "Buff" tagged with the power, which removes
    // itself (and leaves `activeBuffs`) after `seconds`.
    void addBuff(int power, float seconds);
    // The mascot flashes while the danger countdown runs; stopping it also
    // resets the countdown.
    void startDangerWarning();
    void stopDangerWarning();

    // The flight step of a board that never grows past a ceiling: every shot
    // moves and bounces; a settling shot (plain, spread, bomb) that reaches
    // `ceilingBoardY` in board space is the frame's shot at once and the shots
    // after it wait this frame; otherwise the first settling shot in contact
    // with the board is. Fireballs, arrows and thunder act on contact and leave
    // at the exits as in every mode. The frame's shot settles into the grid
    // (z-order -row) and is returned, or null.
    Bubble* flyUnderCeiling(float ceilingBoardY);

private:
    static void reseedFor(const GameRequest& request);
    void runStartSequence();
    // The first game's card, once the start sequence's texts have gone.
    void showFirstGameHints();
    // The pause panel's "How to play": the mode's card over the panel.
    void menuHowToPlayCallback(mw::Ref* sender);
    bool cardShowing() const { return _hintCard && _hintCard->isShowing(); }
    // Shows or hides the pause panel, stopping or resuming the game.
    void showPausePanel(bool shown);
    Bubble* advanceShots(float ceilingBoardY);
    Bubble* firstSettlingShotInContact() const;
    void strikeWithSpecials();
    void followDangerWithMusic();

    bool _startSequenceRun = false;
    // The hint card on screen, if any.
    mw::RefPtr<HintCard> _hintCard;
    // The bullets of the last frame, to tell a swap.
    const Bubble* _lastLoaded = nullptr;
    const Bubble* _lastReserve = nullptr;
    mw::RefPtr<mw::EventListenerTouchOneByOne> _touchListener;
    std::optional<DangerCountdownView> _dangerView;
    GameRequest _request;
    bool _dangerMusic = false;
    // Where the lively track was when the tense one took over, to go on from there.
    double _playTrackPosition = 0;
};
