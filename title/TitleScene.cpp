/*
 * Builds the title out of five panels, one in front and the others waiting beside it, and turns
 * item taps and the back key into panel moves or scene changes. init creates the panels first,
 * then the pictures behind them, and last applies the stored sound switches. Panel changes go
 * through arrangePanels, which records the state that walkBack later reads to find the parent.
 * Starting a game replaces the title, while the level select, the gallery and the daily scene are
 * pushed over it, so onEnter runs again on return.
 */
#include "title/TitleScene.h"

#include "shell/BackgroundMusic.h"
#include "shell/GameEvents.h"
#include "shell/GlobalConfig.h"
#include "shell/HomeBackground.h"
#include "shell/Navigation.h"
#include "shell/Services.h"
#include "shell/SettingsKeys.h"
#include "shell/SoundSwitch.h"
#include "shell/AdvertisementWrapper.h"
#include "promo/LumoraAds.h"

#include "mw/Create.h"
#include "mw/Director.h"
#include "mw/EventListenerKeyboard.h"
#include "mw/EventListenerTouchOneByOne.h"
#include "mw/FadeIn.h"
#include "mw/FadeOut.h"
#include "mw/Label.h"
#include "mw/Log.h"
#include "mw/Menu.h"
#include "mw/MenuItemSprite.h"
#include "mw/MoveTo.h"
#include "mw/ScaleTo.h"
#include "mw/Scene.h"
#include "mw/Spawn.h"
#include "mw/Sprite.h"
#include "mw/TransitionFade.h"
#include "mw/TransitionFlipX.h"
#include "mw/TransitionProgressVertical.h"

#include <string>

namespace {

constexpr float kPanelMoveSeconds = 0.3f;
constexpr float kSceneChangeSeconds = 0.5f;
// The scale of a waiting panel; the one in front has scale 1.
constexpr float kBackScale = 0.1f;
// The panels' back buttons stand this far right of the panel centre, clear of the mascot.
constexpr float kBackButtonX = 120;
// Half the design width: how far a waiting panel stands beside the centre.
constexpr float kPanelSideStep = 240.0f;
// Added to an item's own width before its scale applies, so with the scale of 1.2 the item becomes
// 190 * 1.2 = 228 units wider on screen.
constexpr float kGameTypeTouchWidening = 190.0f;
// Above the background at 0 and the logo and mascot at 1, below the launch ad at 10. The panels
// are added before the pictures, so the order on screen depends on these numbers.
constexpr int kPanelZOrder = 2;
constexpr int kLaunchAdZOrder = 10;
constexpr int kPointsPerLevel = 20000;
constexpr const char* kTextFont = "fonts/UVN Da Lat.ttf";
constexpr mw::Color3B kPromptRed{180, 60, 60};

// Replaces the running scene with next through a fade; a scene that could not
// be built leaves the title where it is.
void replaceWithFade(mw::Scene* next, const char* what)
{
    if (next == nullptr) {
        mw::log("could not build the %s scene; staying on the title", what);
        return;
    }
    mw::Director::getInstance()->replaceScene(mw::TransitionFade::create(kSceneChangeSeconds, next));
}

// Menu items carry their meaning, a game mode or a difficulty, in their tag. A null sender, or one
// that is not a node, gives INVALID_TAG.
int tagOf(mw::Ref* sender)
{
    auto* node = dynamic_cast<mw::Node*>(sender);
    return node != nullptr ? node->getTag() : mw::Node::INVALID_TAG;
}

// Returns null and adds nothing when the label cannot be made, so a caller that keeps the pointer
// has to test it before use.
mw::Label* addText(mw::Node* parent, const char* text, float size, const mw::Vec2& position, const mw::Vec2& anchor,
                   const mw::Color3B& colour, int z)
{
    auto* label = mw::Label::createWithTTF(text, kTextFont, size);
    if (label == nullptr) {
        return nullptr;
    }
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    label->setColor(colour);
    parent->addChild(label, z);
    return label;
}

mw::Sprite* frameSprite(const char* frameName)
{
    return mw::Sprite::createWithSpriteFrameName(frameName);
}

} // namespace

// If the layer cannot be built, the scene is returned without it.
mw::Scene* TitleScene::createScene(bool onLaunch)
{
    auto* scene = mw::Scene::create();
    if (auto* layer = create(onLaunch)) {
        scene->addChild(layer);
    }
    return scene;
}

// The flag is set before init runs, because initMenu reads it there to choose the first panel.
TitleScene* TitleScene::create(bool onLaunch)
{
    return mw::makeObjectWith<TitleScene>([onLaunch](TitleScene& title) {
        title._onLaunch = onLaunch;
        return title.init();
    });
}

TitleScene::~TitleScene() = default;

// Runs on the first entry and again when a pushed scene is popped. The scene tag, the menu music
// and the check for a due ad therefore belong here and not in init.
void TitleScene::onEnter()
{
    Layer::onEnter();
    GlobalConfig::getInstance()->setSceneTag("HomeScene");
    setKeypadEnabled(true);
    startLaunchAdIfDue();
    BackgroundMusic::play(*audioEngine, BackgroundMusic::kMenuTrack);
}

// Clears an earlier quit request; while it is set, onKeyReleased ignores the back key.
void TitleScene::onEnterTransitionDidFinish()
{
    Layer::onEnterTransitionDidFinish();
    quitRequested = false;
}

void TitleScene::onExit()
{
    Layer::onExit();
}

bool TitleScene::init()
{
    if (!Layer::init()) {
        return false;
    }
    auto* director = mw::Director::getInstance();
    visibleSize = director->getVisibleSize();
    visibleOrigin = director->getVisibleOrigin();
    // The engine is looked up once and kept as a plain pointer, so it has to outlive this title.
    // updateSetting at the end of init already uses it.
    audioEngine = &Services::audio();

    lumoraAds = nullptr;
    // Raised while the title is built, so it comes once for each title and not again when a pushed
    // scene is popped.
    GameEvents::current().titleShown();

    // Needs visibleSize and visibleOrigin, from which the panels get their positions.
    initMenu();

    if (auto* background = HomeBackground::create(visibleSize, visibleOrigin)) {
        addChild(background, 0);
    }
    if (auto* logo = mw::Sprite::create("texts/lumora.png")) {
        logo->setPosition(visibleOrigin + mw::Vec2(100, visibleSize.height - 100));
        logo->setScale(0.5f);
        addChild(logo, 1);
    }
    if (auto* mascot = mw::Sprite::create("Graphics/titleSquirrel.png")) {
        mascot->setAnchorPoint(mw::Vec2(0.5f, 0));
        mascot->setPosition(visibleSize.width / 2 - 55, 45);
        addChild(mascot, 1);
    }

    // The sound and music items are created with their "on" pictures. This call puts in the
    // pictures and volumes that match the stored switches, so it must follow initMenu.
    updateSetting();
    return true;
}

// The back key is handled in steps: a shown launch ad is hidden first, then the panels are walked
// back, and only when there is no parent panel left does the application end. One press does one
// of these.
void TitleScene::onKeyReleased(mw::KeyCode code, mw::Event*)
{
    if (code == mw::KeyCode::M) {
        // The switch changes the stored settings outside this class, so the pictures and volumes
        // here have to be read again.
        SoundSwitch::toggle();
        updateSetting();
        return;
    }
    if (code != mw::KeyCode::Back || quitRequested) {
        return;
    }
    if (AdvertisementWrapper::checkNetworkStatus() && isLaunchAdShown()) {
        lumoraAds->setLaunchAdVisible(false);
        return;
    }
    if (!walkBack()) {
        // Set before the quit, so that further presses that arrive before the application ends are
        // ignored.
        quitRequested = true;
        quit();
    }
}

// Menu callbacks

void TitleScene::menuDailyCallback(mw::Ref*)
{
    playButtonSound();
    // Without a scene to show, the title stays as it is. A pushed scene leaves the title on the
    // stack with its panel state.
    if (mw::Scene* daily = Navigation::current().daily()) {
        mw::Director::getInstance()->pushScene(mw::TransitionFade::create(kSceneChangeSeconds, daily));
    }
}

void TitleScene::menuStartSelectingCallback(mw::Ref*)
{
    playButtonSound();
    showGameTypeSelect();
}

void TitleScene::menuSelectOptionCallback(mw::Ref*)
{
    playButtonSound();
    showOptionMenu();
}

void TitleScene::menuMoreAppCallback(mw::Ref*)
{
    playButtonSound();
    if (mw::Scene* gallery = Navigation::current().gallery()) {
        mw::Director::getInstance()->pushScene(mw::TransitionFlipX::create(kSceneChangeSeconds, gallery));
    }
}

void TitleScene::menuRateCallback(mw::Ref*)
{
    playButtonSound();
    GameEvents::current().ratingAsked();
}

// The item's tag holds the GameMode. Puzzle goes straight to the level select and leaves
// selectedGameType alone; the other modes are remembered first, because the difficulty callback
// needs to know which game to start.
void TitleScene::menuSelectTypeCallback(mw::Ref* sender)
{
    playButtonSound();
    const auto mode = static_cast<GameMode>(tagOf(sender));
    if (mode == GameMode::Puzzle) {
        if (mw::Scene* levelSelect = Navigation::current().levelSelect()) {
            mw::Director::getInstance()->pushScene(
                mw::TransitionProgressVertical::create(kSceneChangeSeconds, levelSelect));
        }
        return;
    }
    selectedGameType = mode;
    showDifficultSelect();
}

// Endless asks about a saved game of the tapped difficulty before starting, while Timer starts at
// once. With any other type selected nothing happens beyond the button sound.
void TitleScene::menuSelectDifficultCallback(mw::Ref* sender)
{
    playButtonSound();
    const int difficulty = tagOf(sender);
    if (selectedGameType == GameMode::Endless) {
        const BoolSetting saved = SettingsKeys::gameSaved(difficulty);
        if (Services::settings().getBoolForKey(saved.key, saved.defaultValue)) {
            // Must be set before the prompt is shown, because showContinuePromt uses it to find
            // the saved score.
            continueDifficulty = difficulty;
            showContinuePromt();
        } else {
            startEndlessGame(difficulty, true);
        }
    } else if (selectedGameType == GameMode::Timer) {
        startGame({.mode = GameMode::Timer, .difficulty = difficulty});
    }
}

void TitleScene::menuContinueGameCallback(mw::Ref*)
{
    playButtonSound();
    // The item's tag holds no difficulty here; it comes from the difficulty tap that opened the
    // prompt.
    startEndlessGame(continueDifficulty, false);
}

void TitleScene::menuNewGameCallback(mw::Ref*)
{
    playButtonSound();
    startEndlessGame(continueDifficulty, true);
}

void TitleScene::menuBackCallback(mw::Ref*)
{
    playButtonSound();
    // The result can be dropped, unlike for the back key: the main panel has no back item, so
    // there is a parent panel to go to.
    walkBack();
}

void TitleScene::menuSoundToggleCallback(mw::Ref*)
{
    // The two toggles play no button sound, unlike the other item callbacks.
    toggleSetting(true);
}

void TitleScene::menuMusicToggleCallback(mw::Ref*)
{
    toggleSetting(false);
}

// Panel transitions

void TitleScene::showMainMenu()
{
    // The spots are listed in panel order: main, game type, difficulty, options, continue prompt.
    // Exactly one of them is Centre, and the last argument is the state that walkBack reads.
    arrangePanels({Spot::Centre, Spot::Right, Spot::Right, Spot::Left, Spot::Right}, 0);
}

void TitleScene::showOptionMenu()
{
    // The options panel lies to the left of the main menu, so the main panel moves out to the
    // right. Its state is -1, apart from the states 1 to 3 of the way to a game.
    arrangePanels({Spot::Right, Spot::Left, Spot::Right, Spot::Centre, Spot::Right}, -1);
}

void TitleScene::showGameTypeSelect()
{
    arrangePanels({Spot::Left, Spot::Centre, Spot::Right, Spot::Left, Spot::Right}, 1);
}

void TitleScene::showDifficultSelect()
{
    // Panels already passed wait on the left and the prompt still ahead waits on the right, so
    // going forward moves to the left and going back moves to the right.
    arrangePanels({Spot::Left, Spot::Left, Spot::Centre, Spot::Left, Spot::Right}, 2);
}

// The score is read from the store each time the prompt opens, for the difficulty in
// continueDifficulty, which has to be set beforehand. Labels that could not be created are
// skipped.
void TitleScene::showContinuePromt()
{
    arrangePanels({Spot::Left, Spot::Left, Spot::Left, Spot::Left, Spot::Centre}, 3);
    const IntSetting saved = SettingsKeys::gameSavedScore(continueDifficulty);
    const int score = Services::settings().getIntegerForKey(saved.key, saved.defaultValue);
    if (continueScoreLabel != nullptr) {
        continueScoreLabel->setString(std::to_string(score));
    }
    if (continueLevelLabel != nullptr) {
        continueLevelLabel->setString(std::to_string(levelForScore(score)));
    }
}

// Brings the pictures and the engine in line with the store without changing the stored switches,
// so it can be called at any time after initMenu. Volumes are either 0 or 1.
void TitleScene::updateSetting()
{
    const BoolSetting soundKey = SettingsKeys::soundEnable();
    const BoolSetting musicKey = SettingsKeys::musicEnable();
    const bool sound = Services::settings().getBoolForKey(soundKey.key, soundKey.defaultValue);
    const bool music = Services::settings().getBoolForKey(musicKey.key, musicKey.defaultValue);
    if (soundItem != nullptr) {
        soundItem->setNormalImage(frameSprite(sound ? "btn_soundon.png" : "btn_soundoff.png"));
    }
    if (musicItem != nullptr) {
        musicItem->setNormalImage(frameSprite(music ? "btn_musicon.png" : "btn_musicoff.png"));
    }
    audioEngine->setEffectsVolume(sound ? 1.0f : 0.0f);
    audioEngine->setBackgroundMusicVolume(music ? 1.0f : 0.0f);
    // Being part of this method, the reset happens when a title is built as well as on each
    // toggle.
    GlobalConfig::getInstance()->resetFullScreenAdPacing();
}

void TitleScene::quit()
{
    mw::Director::getInstance()->end();
}

int TitleScene::levelForScore(int score)
{
    // Integer division drops the rest: 39999 gives 1 + 1 = 2, 40000 gives 2 + 1 = 3, and a score
    // of 0 gives level 1.
    return score / kPointsPerLevel + 1;
}

void TitleScene::dumpState(DumpWriter& out) const
{
    out.field("menuState", menuState);
    out.field("selectedGameType", static_cast<int>(selectedGameType));
    out.field("continueDifficulty", continueDifficulty);
    out.field("quitRequested", quitRequested);
    // The lumoraAds key is written in both cases, as null without an ad layer and as an object
    // with one, so a reader can count on finding it.
    if (lumoraAds == nullptr) {
        out.nullField("lumoraAds");
        return;
    }
    out.beginObject("lumoraAds");
    out.field("visible", lumoraAds->isShowingLauchAd());
    out.field("adReady", lumoraAds->isAdReady());
    out.endObject();
}

// Building the panels

void TitleScene::initMenu()
{
    initMainMenuNode();
    initGameTypeNode();
    initDifficultNode();
    initOptionNode();
    initContinueNode();
    menuState = 0;
    selectedGameType = GameMode::None;
    // Needs all the panels to exist. Cascading opacity lets a fade on the panel node reach its
    // items, and the waiting panels start invisible so that they do not flash up at their first
    // place.
    for (int panel = 0; panel < PanelCount; ++panel) {
        mw::Node* node = panelNode(static_cast<Panel>(panel));
        node->setCascadeOpacityEnabled(true);
        if (panel != MainPanel) {
            node->setOpacity(0);
        }
    }
    // The main panel was built at the centre, so at launch it is already in place. After a game it
    // moves out while the game type panel comes in, taking the usual 0.3 s.
    if (_onLaunch) {
        showMainMenu();
    } else {
        showGameTypeSelect();
    }
}

void TitleScene::initMainMenuNode()
{
    initPanel(MainPanel, Spot::Centre);
    addItem(MainPanel, "play.png", "playclick.png", 1.4f, {0, 100}, &TitleScene::menuStartSelectingCallback);
    addItem(MainPanel, "installation.png", "installationclick.png", 1.5f, {-150, -30},
            &TitleScene::menuSelectOptionCallback);
    addItem(MainPanel, "morehome.png", "morehomeclick.png", 1.5f, {150, -30}, &TitleScene::menuMoreAppCallback);
    auto* rate = addItem(MainPanel, "ratehome.png", "ratehomeclick.png", 1.5f, {0, -80}, &TitleScene::menuRateCallback);
    if (rate != nullptr) {
        // Decided once, when the panel is built. The item stays in the menu but is hidden when the
        // host has no rating page.
        rate->setVisible(AdvertisementWrapper::hasRatingPage());
    }
    // The daily challenge, in the free space between the play button above
    // and the three round buttons below.
    addItem(MainPanel, "dailyhome.png", "dailyhomeclick.png", 1.0f, {0, 10}, &TitleScene::menuDailyCallback);
}

void TitleScene::initGameTypeNode()
{
    initPanel(GameTypePanel, Spot::Right);
    struct Mode {
        const char* normal;
        const char* selected;
        float y;
        GameMode mode;
    };
    for (const Mode& mode : {Mode{"endlessmode.png", "endlessmodeclick.png", 130, GameMode::Endless},
                             Mode{"mapmode.png", "mapmodeclick.png", 40, GameMode::Puzzle},
                             Mode{"timemode.png", "timemodeclick.png", -50, GameMode::Timer}}) {
        // The mode travels in the item's tag and is turned back into a GameMode by
        // menuSelectTypeCallback.
        auto* item = addItem(GameTypePanel, mode.normal, mode.selected, 1.2f, {10, mode.y},
                             &TitleScene::menuSelectTypeCallback, static_cast<int>(mode.mode));
        if (item != nullptr) {
            const mw::Size size = item->getContentSize();
            // Makes the touch area reach past the picture towards the mode's name, which is only a
            // label on the backdrop and takes no taps itself.
            item->setContentSize(mw::Size(size.width + kGameTypeTouchWidening, size.height));
        }
    }
    addBackItem(GameTypePanel, -160);

    mw::Node* backdrop = addBackdrop(GameTypePanel, "Graphics/kieuchoi.png", {0, 40});
    // Text positions on a backdrop count from the backdrop's own corner, not from the panel centre
    // as the item offsets do.
    addText(backdrop, "Endless Mode", 30, {230, 235}, mw::Vec2::ANCHOR_MIDDLE, mw::Color3B::WHITE, 0);
    addText(backdrop, "Puzzle Mode", 30, {230, 147}, mw::Vec2::ANCHOR_MIDDLE, mw::Color3B::WHITE, 0);
    addText(backdrop, "Timer Mode", 30, {230, 60}, mw::Vec2::ANCHOR_MIDDLE, mw::Color3B::WHITE, 0);
}

void TitleScene::initDifficultNode()
{
    initPanel(DifficultPanel, Spot::Right);
    // The tags 0, 1 and 2 are the difficulties. They select the saved game's keys and go into the
    // game request, so renumbering them would detach existing saves.
    addItem(DifficultPanel, "easy.png", "easyclick.png", 0.8f, {37, 90}, &TitleScene::menuSelectDifficultCallback, 0);
    addItem(DifficultPanel, "normal.png", "normalclick.png", 0.8f, {37, 20}, &TitleScene::menuSelectDifficultCallback,
            1);
    addItem(DifficultPanel, "hard.png", "hardclick.png", 0.8f, {37, -50}, &TitleScene::menuSelectDifficultCallback, 2);
    addBackItem(DifficultPanel, -130);

    mw::Node* backdrop = addBackdrop(DifficultPanel, "Graphics/chedo.png", {0, 20});
    struct Badge {
        const char* frame;
        float y;
    };
    for (const Badge& badge : {Badge{"chedo1.png", 180}, Badge{"chedo2.png", 110}, Badge{"chedo3.png", 40}}) {
        if (auto* sprite = frameSprite(badge.frame)) {
            sprite->setPosition(60, badge.y);
            backdrop->addChild(sprite, 1);
        }
    }
}

void TitleScene::initOptionNode()
{
    initPanel(OptionPanel, Spot::Left);
    // The two toggle items are kept in members because updateSetting changes their pictures later;
    // the other items are not needed again once added.
    soundItem = addItem(OptionPanel, "btn_soundon.png", "btn_soundon.png", 1.4f, {70, -20},
                        &TitleScene::menuSoundToggleCallback);
    musicItem = addItem(OptionPanel, "btn_musicon.png", "btn_musicon.png", 1.4f, {-70, -20},
                        &TitleScene::menuMusicToggleCallback);
    addBackItem(OptionPanel, -150);
    addBackdrop(OptionPanel, "Graphics/options.png", {0, 0});
}

void TitleScene::initContinueNode()
{
    initPanel(ContinuePanel, Spot::Left);
    addItem(ContinuePanel, "continues.png", "continuesclick.png", 1.0f, {-70, -65},
            &TitleScene::menuContinueGameCallback);
    addItem(ContinuePanel, "newgame.png", "newgameclick.png", 0.9f, {70, -65}, &TitleScene::menuNewGameCallback);
    addBackItem(ContinuePanel, -160);

    mw::Node* backdrop = addBackdrop(ContinuePanel, "Graphics/continuePromt.png", {0, 30});
    const mw::Size box = backdrop->getContentSize();
    const mw::Vec2 left(0, 0.5f);
    const mw::Vec2 right(1, 0.5f);
    // Both rows are measured from the middle of the box, 40 above and 20 below it, so a caption
    // and its value share a height.
    const float scoreRow = box.height / 2 + 40;
    const float levelRow = box.height / 2 - 20;
    addText(backdrop, "Continue?", 32, {box.width / 2, box.height / 2 + 100}, mw::Vec2::ANCHOR_MIDDLE, kPromptRed, 1);
    addText(backdrop, "Score  :", 32, {60, scoreRow}, left, mw::Color3B::BLACK, 1);
    addText(backdrop, "Level   :", 32, {60, levelRow}, left, mw::Color3B::BLACK, 1);
    // Anchored at the right edge, so a longer number grows to the left and stays inside the box.
    // The "0" stands only until showContinuePromt fills in the saved values.
    continueScoreLabel = addText(backdrop, "0", 32, {box.width - 60, scoreRow}, right, kPromptRed, 1);
    continueLevelLabel = addText(backdrop, "0", 32, {box.width - 60, levelRow}, right, kPromptRed, 1);
}

// panelNode and panelMenu return references to the members, so the assignments here fill them in.
// This has to run before addItem or addBackdrop is used for the same panel, since both add to its
// menu.
void TitleScene::initPanel(Panel panel, Spot start)
{
    mw::Node*& node = panelNode(panel);
    node = mw::Node::create();
    node->setPosition(spotPosition(start));
    addChild(node, kPanelZOrder);

    mw::Menu*& menu = panelMenu(panel);
    menu = mw::Menu::create();
    // Places the menu explicitly, so that the item offsets count from the panel's centre, shifted
    // only by the visible origin.
    menu->setPosition(visibleOrigin);
    node->addChild(menu);
}

// Wraps the member function so that it is called on this title with the tapped item as sender.
// Returns null when the item cannot be created, and callers that use the result have to check for
// that.
mw::MenuItemSprite* TitleScene::addItem(Panel panel, const char* normalFrame, const char* selectedFrame, float scale,
                                        const mw::Vec2& offset, MenuCallback callback, int tag)
{
    auto* item = mw::MenuItemSprite::create(frameSprite(normalFrame), frameSprite(selectedFrame),
                                            [this, callback](mw::Ref* sender) { (this->*callback)(sender); });
    if (item == nullptr) {
        return nullptr;
    }
    item->setScale(scale);
    item->setPosition(offset);
    item->setTag(tag);
    panelMenu(panel)->addChild(item);
    return item;
}

void TitleScene::addBackItem(Panel panel, float y)
{
    addItem(panel, "btn_back.png", "btn_backclick.png", 1.0f, {kBackButtonX, y}, &TitleScene::menuBackCallback);
}

mw::Node* TitleScene::addBackdrop(Panel panel, const char* file, const mw::Vec2& position)
{
    mw::Sprite* backdrop = mw::Sprite::create(file);
    if (backdrop == nullptr) {
        // An empty sprite stands in for a picture that cannot be loaded, so callers can add texts
        // and badges to the result without a check.
        backdrop = mw::Sprite::create();
    }
    backdrop->setPosition(position);
    // Passes the panel's fade on to the texts and badges, which are children of the backdrop.
    backdrop->setCascadeOpacityEnabled(true);
    // The order -1 draws the backdrop behind the menu's items, although it is added after them.
    panelMenu(panel)->addChild(backdrop, -1);
    return backdrop;
}

// On a 480 x 800 area the centre is (240, 400), Left is (0, 400) and Right is (480, 400), so a
// waiting panel is centred on the screen's edge.
mw::Vec2 TitleScene::spotPosition(Spot spot) const
{
    const mw::Vec2 centre(visibleSize.width / 2, visibleSize.height / 2);
    switch (spot) {
    case Spot::Left:
        return centre - mw::Vec2(kPanelSideStep, 0);
    case Spot::Right:
        return centre + mw::Vec2(kPanelSideStep, 0);
    case Spot::Centre:
        break;
    }
    return centre;
}

// The table is indexed by the Panel value and must keep the same order as the table in panelMenu
// and the spot lists given to arrangePanels.
mw::Node*& TitleScene::panelNode(Panel panel)
{
    static constexpr mw::Node* TitleScene::*kNodes[PanelCount] = {&TitleScene::mainMenuNode, &TitleScene::gameTypeNode,
                                                                  &TitleScene::difficultNode, &TitleScene::optionNode,
                                                                  &TitleScene::continueNode};
    return this->*kNodes[panel];
}

mw::Menu*& TitleScene::panelMenu(Panel panel)
{
    static constexpr mw::Menu* TitleScene::*kMenus[PanelCount] = {&TitleScene::mainMenu, &TitleScene::gameTypeMenu,
                                                                  &TitleScene::difficultMenu, &TitleScene::optionMenu,
                                                                  &TitleScene::continueMenu};
    return this->*kMenus[panel];
}

void TitleScene::arrangePanels(const PanelSpots& spots, int state)
{
    for (int panel = 0; panel < PanelCount; ++panel) {
        const bool front = spots[panel] == Spot::Centre;
        mw::Node* node = panelNode(static_cast<Panel>(panel));
        // Ends a move that is still running, so that two moves do not pull at the same node. The
        // new one starts from wherever the panel is now.
        node->stopAllActions();
        mw::FiniteTimeAction* fade = front ? static_cast<mw::FiniteTimeAction*>(mw::FadeIn::create(kPanelMoveSeconds))
                                           : mw::FadeOut::create(kPanelMoveSeconds);
        // Move, scale and fade run side by side for the same 0.3 s.
        node->runAction(mw::Spawn::create(mw::MoveTo::create(kPanelMoveSeconds, spotPosition(spots[panel])),
                                          mw::ScaleTo::create(kPanelMoveSeconds, front ? 1.0f : kBackScale), fade));
        // Takes effect at once, before the move ends. The panels overlap on screen, and this keeps
        // taps from reaching the items of a waiting one.
        panelMenu(static_cast<Panel>(panel))->setEnabled(front);
    }
    menuState = state;
}

// Shows the parent of the current panel: options and game type lead to the main menu, difficulty
// to game type, and the prompt to difficulty. Returns false without moving anything in the
// remaining case, the main menu, which the back key takes as a request to quit.
bool TitleScene::walkBack()
{
    switch (menuState) {
    case 1:
    case -1:
        showMainMenu();
        return true;
    case 2:
        showGameTypeSelect();
        return true;
    case 3:
        showDifficultSelect();
        return true;
    default:
        return false;
    }
}

// The launch flag is cleared only once an ad layer has been added. When the device is offline or
// the layer cannot be created, the ad stays due and the next onEnter tries again.
void TitleScene::startLaunchAdIfDue()
{
    if (!_onLaunch || lumoraAds != nullptr || !AdvertisementWrapper::checkNetworkStatus()) {
        return;
    }
    lumoraAds = LumoraAds::create();
    if (lumoraAds == nullptr) {
        return;
    }
    addChild(lumoraAds, kLaunchAdZOrder);
    lumoraAds->setShowLaunchAd(true);
    lumoraAds->startAdLoad();
    _onLaunch = false;
}

// An ad that is still loading does not count as shown, so until it is ready the back key goes on
// to the panels.
bool TitleScene::isLaunchAdShown() const
{
    return lumoraAds != nullptr && lumoraAds->isAdReady() && lumoraAds->isShowingLauchAd();
}

void TitleScene::playButtonSound() const
{
    audioEngine->playEffect(GlobalConfig::getAudioFilePath("Button"), false, 1.0f, 0.0f, 1.0f);
}

void TitleScene::toggleSetting(bool soundSwitch)
{
    const BoolSetting setting = soundSwitch ? SettingsKeys::soundEnable() : SettingsKeys::musicEnable();
    mw::SettingsStore& store = Services::settings();
    // A switch that was never stored counts as its default value, so the first toggle stores the
    // opposite of that default.
    store.setBoolForKey(setting.key, !store.getBoolForKey(setting.key, setting.defaultValue));
    // Writes the change out right away, so it is still there after a restart.
    store.flush();
    updateSetting();
}

void TitleScene::startEndlessGame(int difficulty, bool newGame)
{
    // The request says whether a game is continued, the opposite of newGame.
    startGame({.mode = GameMode::Endless, .difficulty = difficulty, .continued = !newGame});
}

// The title is replaced, not kept beneath the game, so coming back from a game needs a newly built
// title. If no game scene can be built, this title stays.
void TitleScene::startGame(const GameRequest& request)
{
    replaceWithFade(Navigation::current().game(request), "game");
}
