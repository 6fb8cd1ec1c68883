/*
 * Lays out the daily challenge's screen and keeps it in step with the day being played. init()
 * builds the board, the buttons and the name line, then asks for a name if that was never done.
 * After that update() swaps the board when the day changes, and the buttons and back key lead to
 * the game, the name dialog or the root scene. _board and _nameDialog are plain pointers to
 * children, so each must be replaced or cleared when its node is removed.
 */
#include "modes/DailyPanelScene.h"

#include "modes/DailyBoard.h"
#include "modes/DailyNameDialog.h"
#include "modes/ModeHud.h"
#include "shell/DailyChallenge.h"
#include "shell/DailyRuns.h"
#include "shell/GameEvents.h"
#include "shell/GlobalConfig.h"
#include "shell/HomeBackground.h"
#include "shell/Navigation.h"
#include "shell/Services.h"

#include "mw/Create.h"
#include "mw/Director.h"
#include "mw/Label.h"
#include "mw/Menu.h"
#include "mw/Scene.h"
#include "mw/TransitionFade.h"
#include "mw/services/AudioEngine.h"

namespace {

constexpr float kSceneChangeSeconds = 0.5f;
// The buttons' row, above the bottom of the screen.
constexpr float kButtonRowY = 70;
constexpr float kBoardTopGap = 30;
constexpr float kNameLineY = 130;
constexpr float kNameFontSize = 20;
// Above the background at 0, the board at 1 and the buttons and name line at 2.
constexpr int kDialogZOrder = 100;

} // namespace

mw::Scene* DailyPanelScene::createScene()
{
    mw::Scene* scene = mw::Scene::create();
    if (DailyPanelScene* layer = create()) {
        scene->addChild(layer);
    }
    return scene;
}

DailyPanelScene* DailyPanelScene::create()
{
    return mw::makeObject<DailyPanelScene>();
}

bool DailyPanelScene::init()
{
    if (!Layer::init()) {
        return false;
    }
    GameEvents::current().screenShown("DailyPanelScene");
    GlobalConfig::getInstance()->setSceneTag("DailyPanelScene");
    DailyRuns::opened();
    // For the next opening: a game left open over midnight plays the new day.
    DailyRuns::askDay();
    auto* director = mw::Director::getInstance();
    const mw::Size size = director->getVisibleSize();
    const mw::Vec2 origin = director->getVisibleOrigin();
    if (mw::Sprite* background = HomeBackground::create(size, origin)) {
        addChild(background, 0);
    }
    showBoard();
    // The screen is of no use without its board, so init() fails here, while a missing background
    // is tolerated.
    if (_board == nullptr) {
        return false;
    }
    addButtons();
    _nameLine = ModeHud::makeLabel("", kNameFontSize);
    _nameLine->setPosition(origin + mw::Vec2(size.width / 2, kNameLineY));
    addChild(_nameLine, 2);
    // Writes into _nameLine, so the label has to exist by now; the dialog's callback uses it as
    // well.
    showName();
    setKeypadEnabled(true);
    scheduleUpdate();
    if (!DailyRuns::nameAsked()) {
        askName();
    }
    return true;
}

void DailyPanelScene::addButtons()
{
    auto* director = mw::Director::getInstance();
    const mw::Size size = director->getVisibleSize();
    const mw::Vec2 origin = director->getVisibleOrigin();
    const float y = origin.y + kButtonRowY;
    // The buttons sit at one fifth, half and four fifths of the width: 200, 500 and 800 on a
    // screen 1000 wide.
    auto* menu = mw::Menu::create(
        ModeHud::textButton(kPlayText, {origin.x + size.width / 5, y}, [this](mw::Ref*) { play(); }),
        ModeHud::textButton(kNameText, {origin.x + size.width / 2, y}, [this](mw::Ref*) {
            playButtonSound();
            askName();
        }),
        ModeHud::textButton(kBackText, {origin.x + size.width * 4 / 5, y}, [this](mw::Ref*) { back(); }));
    menu->setPosition(mw::Vec2(0, 0));
    addChild(menu, 2);
}

// Also called again from update(), so the old board leaves first. _day is stored even if the new
// board cannot be made, which keeps update() from trying again on every frame.
void DailyPanelScene::showBoard()
{
    if (_board != nullptr) {
        _board->removeFromParent();
    }
    _day = DailyChallenge::playedDay();
    auto* director = mw::Director::getInstance();
    const mw::Size size = director->getVisibleSize();
    const mw::Vec2 origin = director->getVisibleOrigin();
    _board = DailyBoard::create(_day, size.width, origin.y + size.height - kBoardTopGap);
    if (_board != nullptr) {
        // The board is given a width and a top that already includes the origin's height, but no
        // left edge, so the horizontal offset is added here.
        _board->setPositionX(origin.x);
        addChild(_board, 1);
    }
}

// Compares on every frame, but showBoard() stores the new day, so the board is rebuilt once for
// each change. An open name dialog is a separate child and stays.
void DailyPanelScene::update(float)
{
    // The score server's day came after the screen was made.
    if (DailyChallenge::playedDay() != _day) {
        showBoard();
    }
}

void DailyPanelScene::onKeyReleased(mw::KeyCode code, mw::Event*)
{
    if (code != mw::KeyCode::Back) {
        return;
    }
    // Back closes only what is on top: with the dialog open it cancels that, and a further press
    // leaves the screen.
    if (_nameDialog != nullptr) {
        _nameDialog->cancel();
    } else {
        back();
    }
}

void DailyPanelScene::playButtonSound()
{
    Services::audio().playEffect(GlobalConfig::getAudioFilePath("Button"), false, 1.0f, 0.0f, 1.0f);
}

void DailyPanelScene::play()
{
    playButtonSound();
    // The game is made before anything is popped, so if it cannot be made the player stays on this
    // screen.
    mw::Scene* game = Navigation::current().game({.mode = GameMode::Daily});
    if (game == nullptr) {
        return;
    }
    auto* director = mw::Director::getInstance();
    // Dropping to the root first and then replacing it leaves the game alone on the stack, with
    // neither this screen nor the title beneath it.
    director->popToRootScene();
    director->replaceScene(mw::TransitionFade::create(kSceneChangeSeconds, game));
}

void DailyPanelScene::back()
{
    playButtonSound();
    mw::Director::getInstance()->popToRootScene();
}

void DailyPanelScene::askName()
{
    // One dialog at a time: a second would overwrite the pointer that the back key and the
    // callback rely on.
    if (_nameDialog != nullptr) {
        return;
    }
    // Runs once the dialog has left the tree. Clearing the pointer lets the dialog be opened again
    // and gives the back key its usual meaning; the name line is then rewritten, as the name may
    // have changed.
    _nameDialog = DailyNameDialog::create([this] {
        _nameDialog = nullptr;
        showName();
    });
    if (_nameDialog != nullptr) {
        addChild(_nameDialog, kDialogZOrder);
    }
}

void DailyPanelScene::showName()
{
    _nameLine->setString("Playing as " + DailyRuns::name());
}

const char* DailyPanelScene::dumpSceneName() const
{
    return "DailyPanelScene";
}

void DailyPanelScene::dumpState(DumpWriter& out) const
{
    out.field("day", _day);
    out.field("name", DailyRuns::name());
    out.field("nameDialog", _nameDialog != nullptr);
}
