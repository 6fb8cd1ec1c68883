/*
 * Carries what game modes share, from the scene's entrance to the change to the next one. The
 * first finished entrance starts the frame updates, the music and the start sequence, whose timer
 * later calls beginPlay(). Each update() runs the game step first and then lets the hint cards,
 * the danger view and the music follow the state it left. flyUnderCeiling() takes the shots
 * through one step: move, look for one that settles, strike with the specials, then snap. Pausing
 * goes through showPausePanel(), and the callbacks and keys lead into these same methods.
 */
#include "modes/ModeScene.h"

#include "shell/BackgroundMusic.h"
#include "shell/GlobalConfig.h"
#include "shell/Navigation.h"
#include "shell/Services.h"
#include "shell/SettingsKeys.h"
#include "shell/GameEvents.h"

#include "mw/services/AudioEngine.h"
#include "mw/CallFunc.h"
#include "mw/DelayTime.h"
#include "mw/Director.h"
#include "mw/EventDispatcher.h"
#include "mw/EventListenerTouchOneByOne.h"
#include "mw/FadeIn.h"
#include "mw/FadeOut.h"
#include "mw/FileUtils.h"
#include "mw/MoveTo.h"
#include "mw/RepeatForever.h"
#include "mw/Scene.h"
#include "mw/Sequence.h"
#include "mw/TransitionFade.h"

#include <cstdlib>

namespace {

// The walls stand 8 points inside the board's sides.
constexpr float kWallInset = 8;
// The danger line sprite sits half a bubble below the height it guards.
constexpr float kHalfBubble = Bubble::kDisplaySize / 2;
// The line reaches 3 points under each wall.
constexpr float kDangerLineOverhang = 6;
constexpr float kBlinkSeconds = 0.1f;
// The countdown's seconds stand this far over the danger line, on the board's lower part.
constexpr float kCountdownAboveLine = 130;

constexpr const char* kSpecialHintTitle = "Special bubbles";
constexpr HintCard::Line kSpecialHints[] = {
    {"bubble10.png", "Spread: its neighbours take your next colour"},
    {"bubble11.png", "Fireball: burns through all it meets"},
    {"bubble12.png", "Arrow: five shots, each takes one bubble"},
    {"bubble13.png", "Thunder: strikes every bubble of a colour"},
    {"bubble14.png", "Bomb: blasts the bubbles around it"},
};
constexpr const char* kSwapHintTitle = "Swapping";
constexpr HintCard::Line kSwapHints[] = {
    {"soc_a.png", "You swapped the loaded and the spare bubble"},
    {"soc_a.png", "Tap the squirrel or the loaded bubble to swap"},
};

} // namespace

ModeScene::ModeScene() = default;

ModeScene::~ModeScene() = default;

void ModeScene::onEnter()
{
    GameScene::onEnter();
    GlobalConfig::getInstance()->setSceneTag(dumpSceneName());
    // A new listener for each entrance; onExit() removes it, so the two must stay paired.
    _touchListener = mw::EventListenerTouchOneByOne::create();
    _touchListener->onTouchBegan = [this](mw::Touch* touch, mw::Event* event) { return onTouchBegan(touch, event); };
    _touchListener->onTouchMoved = [this](mw::Touch* touch, mw::Event* event) { onTouchMoved(touch, event); };
    _touchListener->onTouchEnded = [this](mw::Touch* touch, mw::Event* event) { onTouchEnded(touch, event); };
    mw::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_touchListener.get(),
                                                                                              this);
}

void ModeScene::onEnterTransitionDidFinish()
{
    GameScene::onEnterTransitionDidFinish();
    GameEvents::current().playBegan();
    // A scene can be entered more than once. playBegan() is sent every time, as the counterpart of
    // playLeft() in onExit(), but the updates, the music and the start sequence must begin only
    // once.
    if (_startSequenceRun) {
        return;
    }
    _startSequenceRun = true;
    scheduleUpdate();
    BackgroundMusic::play(*engine().audioEngine, BackgroundMusic::kPlayTrack);
    playSound("ReadyGo1");
    runStartSequence();
    // The card waits until "go" has slid out: with a delay of 3 s that is 3 + 1.5 = 4.5 s.
    // goDelaySeconds() is asked again in runStartSequence(), so it has to give the same answer
    // both times.
    runAction(mw::Sequence::create(mw::DelayTime::create(goDelaySeconds() + ModeHud::kBannerPassSeconds),
                                   mw::CallFunc::create([this] { showFirstGameHints(); })));
}

void ModeScene::showFirstGameHints()
{
    const FirstGameHints hints = firstGameHints();
    // Leaving before showOnce() keeps the setting unset, which is why the card can still come in a
    // later game.
    if (cardShowing() || hints.lines.empty()) {
        return; // a card of something met in play shows; the first game's waits for the next game
    }
    if (HintCard* card = HintCard::showOnce(this, screenArea(), hints.shown, HintCard::kHowToPlay, hints.lines)) {
        _hintCard = card;
    }
}

void ModeScene::menuHowToPlayCallback(mw::Ref*)
{
    playSound("Button");
    // An open card goes first, so that two never lie over each other.
    if (_hintCard) {
        _hintCard->dismiss();
    }
    // show() neither reads nor sets the once-only setting. The z is one above the pause panel,
    // since the card's usual z of 9 would put it behind the panel's 10.
    _hintCard = HintCard::show(this, screenArea(), HintCard::kHowToPlay, firstGameHints().lines,
                               ModeHud::kPanelZ + 1);
}

void ModeScene::offerHint(const BoolSetting& shown, const char* title, std::span<const HintCard::Line> lines)
{
    // A refused offer leaves the setting unset. The hint for specials is offered again each frame
    // while one is loaded or spare; the one for swapping has to wait for the next swap, as
    // offerInPlayHints() sees a swap in one frame only.
    if (cardShowing() || play().paused || play().gameOver) {
        return;
    }
    if (HintCard* card = HintCard::showOnce(this, screenArea(), shown, title, lines)) {
        _hintCard = card;
    }
}

void ModeScene::offerInPlayHints()
{
    const auto special = [](const Bubble* bullet) { return bullet && Bubble::isSpecial(bullet->bubbleType); };
    if (special(shooter().currentBullet) || special(shooter().nextBullet)) {
        offerHint(SettingsKeys::specialHintShown(), kSpecialHintTitle, kSpecialHints);
    }
    // A swap is two bubbles that changed places since the last call. If A was loaded and B spare,
    // then B loaded and A spare counts; after a shot, B moves up but a new bubble is spare, which
    // does not. Without the null checks two empty places would count as well.
    const bool swapped = shooter().currentBullet && shooter().nextBullet &&
                         shooter().currentBullet.get() == _lastReserve && shooter().nextBullet.get() == _lastLoaded;
    if (swapped) {
        offerHint(SettingsKeys::swapHintShown(), kSwapHintTitle, kSwapHints);
    }
    // Noted on every call, even when no hint was shown. The pointers are only compared, never
    // followed, so they may outlive their bubbles.
    _lastLoaded = shooter().currentBullet.get();
    _lastReserve = shooter().nextBullet.get();
}

void ModeScene::onExit()
{
    GameScene::onExit();
    if (_touchListener) {
        mw::Director::getInstance()->getEventDispatcher()->removeEventListener(_touchListener.get());
        _touchListener = nullptr;
    }
    Services::settings().flush();
    // On the way to the title leaveForTitle() has already sent playLeft(), so the event can come
    // twice for one play.
    GameEvents::current().playLeft();
    if (engine().audioEngine) {
        engine().audioEngine->stopAllEffects();
    }
}

void ModeScene::update(float dt)
{
    // The step has to come first. In the frame that resets the countdown, the danger view and the
    // music then see it stopped at once and not a frame late.
    stepFrame(dt);
    if (play().started) {
        offerInPlayHints();
    }
    if (_dangerView) {
        _dangerView->follow(danger().countdownRunning, danger().dangerCountdown);
    }
    followDangerWithMusic();
}

void ModeScene::followDangerWithMusic()
{
    const bool tense = danger().countdownRunning && !play().gameOver;
    // Only a change of state goes further, so a track is not started anew each frame. Without an
    // audio engine _dangerMusic stays as it is, and the change is made once there is one.
    if (tense == _dangerMusic || !engine().audioEngine) {
        return;
    }
    _dangerMusic = tense;
    mw::AudioEngine& audio = *engine().audioEngine;
    if (tense) {
        // The position must be read before the danger track replaces the play track. If it was at
        // 42 when the danger began, the play track goes on from 42 afterwards.
        _playTrackPosition = audio.backgroundMusicPosition();
        BackgroundMusic::play(audio, BackgroundMusic::kDangerTrack);
    } else {
        BackgroundMusic::play(audio, BackgroundMusic::kPlayTrack, _playTrackPosition);
    }
}

void ModeScene::stepFrame(float dt)
{
    GameScene::update(dt);
}

void ModeScene::onKeyReleased(mw::KeyCode code, mw::Event* event)
{
    switch (code) {
    case mw::KeyCode::Back:
        playSound("Button");
        // A result panel comes before the pause panel here. With neither shown, Back toggles the
        // pause panel, so a second press closes it again.
        if (hud().winLayer && hud().winLayer->isVisible()) {
            winPanelBackAction();
        } else if (hud().loseLayer && hud().loseLayer->isVisible()) {
            menuQuitCallback(this);
        } else {
            menuPauseCallback(this);
        }
        break;
    case mw::KeyCode::P:
        if (!isResultShown()) {
            menuPauseCallback(this);
        }
        break;
    case mw::KeyCode::M:
        menuAudioToggleCallback(this);
        break;
    case mw::KeyCode::Spare44:
        if (shooter().nextBullet) {
            // The remainder lies in 0 .. kSpecialCount - 1. lrand48() is the generator that
            // reseedFor() seeds, so a press shifts all later draws from it in a seeded game.
            shooter().nextBullet->setBubbleColor(
                BubbleKinds::id(BubbleKinds::special(static_cast<int>(lrand48() % BubbleKinds::kSpecialCount))));
        }
        break;
    case mw::KeyCode::Spare45:
        callUpgradeBubble();
        break;
    default:
        GameScene::onKeyReleased(code, event);
        break;
    }
}

void ModeScene::setRowSize(int n)
{
    placeWalls(n, 0);
}

void ModeScene::placeWalls(int n, float narrowing)
{
    const float w = visibleSize().width;
    // The walls are laid out first, because the line and its caps are measured from them below.
    layOutSides(n, kWallInset, narrowing);

    const float lineWidth = danger().dangerLine->getContentSize().width;
    if (lineWidth > 0) {
        danger().dangerLine->setScaleX(
            (sides().rightWall->getPositionX() - sides().leftWall->getPositionX() + kDangerLineOverhang) / lineWidth);
    }
    danger().dangerLine->setPosition(visibleOrigin() + mw::Vec2(w / 2, dangerLineY() - kHalfBubble));
    // Read back after the line was placed, so it already contains the origin's y; the caps
    // therefore add only the origin's x.
    const float lineY = danger().dangerLine->getPositionY();
    danger().dangerLineLeftCap->setPosition(
        visibleOrigin().x + sides().leftWall->getPositionX() - sides().leftWall->getContentSize().width / 2, lineY);
    danger().dangerLineRightCap->setPosition(
        visibleOrigin().x + sides().rightWall->getPositionX() + sides().rightWall->getContentSize().width / 2, lineY);
    // Made on the first call only. Later calls move the line and its caps, which the view shares,
    // but the place of the digit and of the screen edges stays that of the first call. Until then
    // update() passes the view by.
    if (!_dangerView) {
        _dangerView.emplace(this,
                            std::vector<mw::RefPtr<mw::Sprite>>{danger().dangerLine, danger().dangerLineLeftCap,
                                                                danger().dangerLineRightCap},
                            visibleOrigin() + mw::Vec2(w / 2, dangerLineY() + kCountdownAboveLine),
                            stage().scenery,
                            [this](const std::string& name) { playSound(name); });
    }
}

bool ModeScene::isResultShown() const
{
    return (hud().winLayer && hud().winLayer->isVisible()) || (hud().loseLayer && hud().loseLayer->isVisible());
}

void ModeScene::pauseForAbsence()
{
    // Unlike menuPauseCallback() this only ever pauses and makes no sound. It leaves a game alone
    // that is paused or over, so an absence can never close an open panel.
    if (play().paused || play().gameOver || isResultShown() || !hud().pauseLayer || hud().pauseLayer->isVisible()) {
        return;
    }
    showPausePanel(true);
}

void ModeScene::menuPauseCallback(mw::Ref*)
{
    playSound("Button");
    showPausePanel(!hud().pauseLayer->isVisible());
}

void ModeScene::showPausePanel(bool shown)
{
    setPaused(shown);
    // Panel, actions and music all follow play().paused as setPaused() leaves it, not the
    // argument, so the three cannot disagree with the game.
    hud().pauseLayer->setVisible(play().paused);
    if (play().paused) {
        actionNode()->pause();
        engine().audioEngine->pauseBackgroundMusic();
    } else {
        actionNode()->resume();
        engine().audioEngine->resumeBackgroundMusic();
    }
}

void ModeScene::menuQuitCallback(mw::Ref*)
{
    playSound("Button");
    leaveForTitle();
}

void ModeScene::beginPlay()
{
    loadBubbleBullet(launcherPosition());
    startPlay();
}

float ModeScene::goDelaySeconds() const
{
    return kGoDelaySeconds;
}

void ModeScene::addBuff(int power, float seconds)
{
    // A buff is an empty node that carries its power as its tag and its own end as an action. Two
    // buffs of the same power are two nodes, each running out after its own time.
    mw::Node* buff = mw::Node::create();
    buff->setTag(power);
    buff->setName(kBuffName);
    addChild(buff);
    trackBuff(buff);
    buff->runAction(mw::Sequence::create(mw::DelayTime::create(seconds),
                                         mw::CallFunc::create([this, buff] { removeTrash(buff); })));
}

void ModeScene::startDangerWarning()
{
    startDangerCountdown();
    // The fades take no time, so the picture jumps between shown and hidden every 0.1 s, five
    // times shown in a second. The tag lets stopDangerWarning() end this action and no other on
    // the node.
    mw::Action* blink = hud().mascotBlink->runAction(
        mw::RepeatForever::create(mw::Sequence::create(mw::DelayTime::create(kBlinkSeconds), mw::FadeIn::create(0),
                                                       mw::DelayTime::create(kBlinkSeconds), mw::FadeOut::create(0))));
    blink->setTag(kDangerBlinkActionTag);
}

void ModeScene::stopDangerWarning()
{
    if (!danger().countdownRunning) {
        return;
    }
    resetDangerCountdown();
    hud().mascotBlink->stopActionByTag(kDangerBlinkActionTag);
    // The blinking can be stopped in its visible half, so the picture has to be hidden here as
    // well.
    hud().mascotBlink->setOpacity(0);
}

// Lets at most one shot settle per call and returns it, or null. A shot at the ceiling comes
// before one that touches a bubble, which is looked for only when there is none at the ceiling.
// The specials strike before the settling shot is snapped into the grid.
Bubble* ModeScene::flyUnderCeiling(float ceilingBoardY)
{
    Bubble* settling = advanceShots(ceilingBoardY);
    if (!settling) {
        settling = firstSettlingShotInContact();
    }
    strikeWithSpecials();
    if (settling) {
        snapIntoGrid(settling);
        // The row is read after the snap. Its negative is the z, so a bubble in row 3 goes to -3,
        // behind those of row 2.
        boardNode()->reorderChild(settling, -settling->row);
    }
    return settling;
}

Bubble* ModeScene::advanceShots(float ceilingBoardY)
{
    // The index moves on only when the shot stays. After a removal the next shot stands at the
    // same index, and counting up would pass over it.
    for (std::size_t i = 0; i < flyingBubbles().size();) {
        Bubble* shot = flyingBubbles()[i];
        const ContactRule contact = BubbleKinds::info(shot->kind()).contact;
        const bool settles = contact == ContactRule::Settles;
        const bool left = moveShot(i, !settles);
        if (settles) {
            const mw::Vec2 position = flight().shot(static_cast<int>(i)).position;
            if (ShotPhysics::reachesCeiling(boardNode()->convertToNodeSpace(position), ceilingBoardY)) {
                // The shots after this one are not moved in this call. They keep their place until
                // the next one.
                return shot;
            }
        } else if (left) {
            // A shot that burns through can have taken bubbles all along its way, so the drop
            // check is asked for once, as it leaves.
            if (contact == ContactRule::BurnsThrough) {
                requestDropCheck();
            }
            shot->removeFromParent();
            removeShotAt(i);
            continue;
        }
        ++i;
    }
    return nullptr;
}

Bubble* ModeScene::firstSettlingShotInContact() const
{
    for (std::size_t i = 0; i < flyingBubbles().size(); ++i) {
        const Flight::Shot& shot = flight().shot(static_cast<int>(i));
        // Of several shots in contact, the one with the lowest index is taken; the others are
        // found in later calls if they still touch.
        if (BubbleKinds::info(shot.kind).contact == ContactRule::Settles && meetAnyBubble(shot.position)) {
            return flyingBubbles()[i];
        }
    }
    return nullptr;
}

void ModeScene::strikeWithSpecials()
{
    std::vector<Bubble*> struckShots;
    // strikeOnContact() fills the list and names one shot. If A and B struck and B is named, A is
    // just ended and B is resolved; if it names none, all are ended.
    Bubble* last = strikeOnContact(struckShots);
    for (Bubble* shot : struckShots) {
        if (shot == last) {
            resolveShot(shot);
        } else {
            endStruckShot(shot);
        }
    }
}

ModeHud::ScreenArea ModeScene::screenArea() const
{
    return {visibleSize(), visibleOrigin()};
}

void ModeScene::buildTopBarAndPausePanel(const char* scorePanelFrame, const char* secondaryPanelFrame,
                                         const ModeHud::Callback& home)
{
    setLocalizedStrings(mw::FileUtils::getInstance()->getValueMapFromFile(
        "texts/strings" + GlobalConfig::getInstance()->languageSuffix + ".plist"));

    const ModeHud::TopBar top = ModeHud::buildTopBar(this, screenArea(), scorePanelFrame, secondaryPanelFrame,
                                                     action(&ModeScene::menuPauseCallback));
    setTopBar(top.bar, top.menu, top.scoreLabel, top.secondaryLabel);

    mw::SettingsStore& settings = Services::settings();
    const BoolSetting sound = SettingsKeys::soundEnable();
    const BoolSetting music = SettingsKeys::musicEnable();
    // One button stands for both settings, so it shows "off" only when sound and music are both
    // off.
    const bool soundOn =
        settings.getBoolForKey(sound.key, sound.defaultValue) || settings.getBoolForKey(music.key, music.defaultValue);
    // The actions are matched by position to the fields of PauseActions, so their order must
    // follow that struct. Resume and pause share one callback, since menuPauseCallback() toggles
    // the panel.
    const ModeHud::PausePanel pause =
        ModeHud::buildPausePanel(this, screenArea(),
                                 {action(&ModeScene::menuPauseCallback), action(&ModeScene::menuReplayCallback), home,
                                  action(&GameScene::menuRateCallback), action(&GameScene::menuMoreAppCallback),
                                  action(&GameScene::menuAudioToggleCallback), action(&ModeScene::menuHowToPlayCallback)},
                                 soundOn);
    setPausePanel(pause.layer, pause.soundToggleItem);
}

void ModeScene::buildResultPanels(const char* winBadgeFile, const ModeHud::Button& winLeft,
                                  const ModeHud::Button& winRight)
{
    setWinPanel(ModeHud::buildWinPanel(this, screenArea(), winBadgeFile, {winLeft, winRight}));
    setLosePanel(ModeHud::buildLosePanel(
        this, screenArea(), "Graphics/game over.png",
        {{"btn_home.png", "btn_homeclick.png", {100, 20}, action(&ModeScene::menuQuitCallback)},
         {"btn_restart.png", "btn_restartclick.png", {-100, 20}, action(&ModeScene::menuReplayCallback)}}));
}

void ModeScene::showEndPanel(mw::Node* panel, const char* soundName)
{
    panel->setVisible(true);
    // With the top bar's menu off, its pause button cannot open the pause panel over the result.
    hud().hudMenu->setEnabled(false);
    actionNode()->pause();
    playSound(soundName);
}

void ModeScene::leaveForTitle()
{
    engine().audioEngine->stopBackgroundMusic();
    unloadResource();
    GameEvents::current().playLeft();
    replaceWith(Navigation::current().title(false));
}

void ModeScene::playRequest(const GameRequest& next)
{
    replaceWith(Navigation::current().game(next));
}

void ModeScene::reseedFor(const GameRequest& request)
{
    // Without a seed the generator runs on from where it is. With one, the same draws follow each
    // time, provided this is called before the first of them.
    if (request.seed) {
        srand48(*request.seed);
    }
}

void ModeScene::replaceWith(mw::Scene* next)
{
    // When there is no next scene, the present one stays.
    if (next) {
        mw::Director::getInstance()->replaceScene(mw::TransitionFade::create(kSceneTransitionSeconds, next));
    }
}

mw::Scene* ModeScene::sceneHolding(mw::Node* layer)
{
    mw::Scene* scene = mw::Scene::create();
    // A null layer still gives a scene, only an empty one.
    if (layer) {
        scene->addChild(layer);
    }
    return scene;
}

// Starts three things at once: the board's slide, the "ready" and "go" pictures, and the timer for
// beginPlay(). None waits for another, so only their lengths keep them in step, and a change to
// one may call for a change to the others.
void ModeScene::runStartSequence()
{
    boardNode()->runAction(
        mw::MoveTo::create(kBoardSlideSeconds, mw::Vec2(boardNode()->getPositionX(), startBoardY())));
    ModeHud::runReadyGo(this, screenArea(), stage().scenery, goDelaySeconds());
    runAction(
        mw::Sequence::create(mw::DelayTime::create(kStartDelaySeconds), mw::CallFunc::create([this] { beginPlay(); })));
}
