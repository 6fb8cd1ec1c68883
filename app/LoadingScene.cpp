/*
 * Builds the opening layer and does the start-up work inside init, in one pass: pictures, random
 * seed, language suffix, logo, then sprite sheets. The sheets load before init returns, and a
 * half-second action then leads to changeScene.
 */
#include "app/LoadingScene.h"

#include "app/GlobalConfig.h"
#include "app/StartUp.h"
#include "mw/CallFunc.h"
#include "mw/Create.h"
#include "mw/DelayTime.h"
#include "mw/EventListenerKeyboard.h"
#include "mw/EventListenerTouchOneByOne.h"
#include "mw/Director.h"
#include "mw/Scene.h"
#include "mw/Sequence.h"
#include "mw/Sprite.h"

mw::Scene* LoadingScene::createScene() {
    auto* scene = mw::Scene::create();
    // If the layer cannot be made, the caller still gets a scene, only an empty one.
    if (auto* layer = create()) {
        scene->addChild(layer);
    }
    return scene;
}

LoadingScene* LoadingScene::create() { return mw::makeObject<LoadingScene>(); }

LoadingScene::~LoadingScene() = default;

bool LoadingScene::init() {
    if (!Layer::init()) {
        return false;
    }
    auto* director = mw::Director::getInstance();
    const mw::Size size = director->getVisibleSize();
    const mw::Vec2 origin = director->getVisibleOrigin();
    const mw::Vec2 centre(origin.x + size.width / 2, origin.y + size.height / 2);
    GlobalConfig::getInstance()->setSceneTag("LoadingScene");

    if (auto* background = mw::Sprite::create("Graphics/background_home.png")) {
        const mw::Size picture = background->getContentSize();
        background->setPosition(centre);
        // Guards the divisions against an empty picture. The two sides scale separately to fill
        // the visible area: a 240 x 400 picture in 480 x 800 is doubled both ways, and other
        // proportions are stretched.
        if (picture.width > 0 && picture.height > 0) {
            background->setScale(size.width / picture.width, size.height / picture.height);
        }
        addChild(background, 0);
    }
    StartUp::seedRandomGenerator();
    StartUp::chooseLanguageSuffix();
    if (auto* logo = mw::Sprite::create("texts/lumora.png")) {
        logo->setPosition(centre);
        addChild(logo, 0);
    }
    // Called directly, with no sender, as the last step of init.
    finishPreloadCallback(nullptr);
    return true;
}

void LoadingScene::finishPreloadCallback(mw::Ref*) {
    StartUp::loadSpriteSheets();
    runAction(mw::Sequence::create(mw::DelayTime::create(0.5f), mw::CallFunc::create([this] { changeScene(); })));
}

// The title scene takes over here once it exists; until then the loading scene stays.
void LoadingScene::changeScene() {}
