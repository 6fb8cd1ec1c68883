#include "modes/DailyPanelScene.h"

#include "modes/DailyBoard.h"
#include "modes/ModeHud.h"
#include "shell/DailyChallenge.h"
#include "shell/DailyRuns.h"
#include "shell/GameEvents.h"
#include "shell/GlobalConfig.h"
#include "shell/Navigation.h"
#include "shell/Services.h"

#include "mw/Create.h"
#include "mw/Director.h"
#include "mw/Menu.h"
#include "mw/Scene.h"
#include "mw/TransitionFade.h"
#include "mw/services/AudioEngine.h"

namespace {

constexpr float kSceneChangeSeconds = 0.5f;
// The buttons' row, above the bottom of the screen.
constexpr float kButtonRowY = 70;
constexpr float kBoardTopGap = 30;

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
    _day = DailyChallenge::playedDay();
    auto* director = mw::Director::getInstance();
    const mw::Size size = director->getVisibleSize();
    const mw::Vec2 origin = director->getVisibleOrigin();
    mw::Sprite* background = ModeHud::fileSprite("Graphics/background_home.png");
    const mw::Size picture = background->getContentSize();
    background->setPosition(origin + mw::Vec2(size.width / 2, size.height / 2));
    if (picture.width > 0 && picture.height > 0) {
        background->setScale(size.width / picture.width, size.height / picture.height);
    }
    addChild(background, 0);
    _board = DailyBoard::create(_day, size.width, origin.y + size.height - kBoardTopGap);
    if (_board == nullptr) {
        return false;
    }
    _board->setPositionX(origin.x);
    addChild(_board, 1);
    addButtons();
    setKeypadEnabled(true);
    return true;
}

void DailyPanelScene::addButtons()
{
    auto* director = mw::Director::getInstance();
    const mw::Size size = director->getVisibleSize();
    const mw::Vec2 origin = director->getVisibleOrigin();
    const float y = origin.y + kButtonRowY;
    auto* menu = mw::Menu::create(
        ModeHud::textButton(kPlayText, {origin.x + size.width / 4, y}, [this](mw::Ref*) { play(); }),
        ModeHud::textButton(kBackText, {origin.x + size.width * 3 / 4, y}, [this](mw::Ref*) { back(); }));
    menu->setPosition(mw::Vec2(0, 0));
    addChild(menu, 2);
}

void DailyPanelScene::onKeyReleased(mw::KeyCode code, mw::Event*)
{
    if (code == mw::KeyCode::Back) {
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
    mw::Scene* game = Navigation::current().game({.mode = GameMode::Daily});
    if (game == nullptr) {
        return;
    }
    auto* director = mw::Director::getInstance();
    director->popToRootScene();
    director->replaceScene(mw::TransitionFade::create(kSceneChangeSeconds, game));
}

void DailyPanelScene::back()
{
    playButtonSound();
    mw::Director::getInstance()->popToRootScene();
}

const char* DailyPanelScene::dumpSceneName() const
{
    return "DailyPanelScene";
}

void DailyPanelScene::dumpState(DumpWriter& out) const
{
    out.field("day", _day);
    out.field("name", DailyRuns::name());
}
