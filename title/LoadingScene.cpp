/*
 * Builds the opening scene and hands over to the title. init puts up the pictures, prepares the
 * random generator and language, and calls finishPreloadCallback, which starts the sheet loading
 * and queues changeScene behind a pause. changeScene completes the loading and replaces this scene
 * with the launch title.
 */
#include "title/LoadingScene.h"

#include "shell/GlobalConfig.h"
#include "shell/HomeBackground.h"
#include "shell/StartUp.h"
#include "title/TitleScene.h"

#include "mw/CallFunc.h"
#include "mw/Create.h"
#include "mw/DelayTime.h"
#include "mw/Director.h"
#include "mw/EventListenerKeyboard.h"
#include "mw/EventListenerTouchOneByOne.h"
#include "mw/Scene.h"
#include "mw/Sequence.h"
#include "mw/Sprite.h"
#include "mw/TransitionFade.h"

namespace {

// The pause before the title takes over, and the fade into it.
constexpr float kHoldSeconds = 0.5f;
constexpr float kFadeSeconds = 0.5f;

} // namespace

mw::Scene* LoadingScene::createScene()
{
    auto* scene = mw::Scene::create();
    if (auto* layer = create()) {
        scene->addChild(layer);
    }
    return scene;
}

LoadingScene* LoadingScene::create()
{
    return mw::makeObject<LoadingScene>();
}

LoadingScene::~LoadingScene() = default;

bool LoadingScene::init()
{
    if (!Layer::init()) {
        return false;
    }
    auto* director = mw::Director::getInstance();
    const mw::Size size = director->getVisibleSize();
    const mw::Vec2 origin = director->getVisibleOrigin();
    GlobalConfig::getInstance()->setSceneTag("LoadingScene");

    // A picture that cannot be created is left out, and the scene still goes on to the title.
    if (auto* background = HomeBackground::create(size, origin)) {
        addChild(background, 0);
    }
    StartUp::seedRandomGenerator();
    StartUp::chooseLanguageSuffix();
    if (auto* logo = mw::Sprite::create("texts/lumora.png")) {
        logo->setScale(1.0f);
        logo->setPosition(origin + mw::Vec2(size.width / 2, size.height / 2));
        addChild(logo, 0);
    }
    finishPreloadCallback(nullptr);
    return true;
}

void LoadingScene::finishPreloadCallback(mw::Ref*)
{
    StartUp::startLoadingSpriteSheets();
    runAction(
        mw::Sequence::create(mw::DelayTime::create(kHoldSeconds), mw::CallFunc::create([this] { changeScene(); })));
}

void LoadingScene::changeScene()
{
    // This must come before createScene, which builds the title at once and looks up its buttons
    // by frame name; without the sheets those frames would not be found.
    StartUp::loadSpriteSheets();
    mw::Director::getInstance()->replaceScene(mw::TransitionFade::create(kFadeSeconds, TitleScene::createScene(true)));
}
