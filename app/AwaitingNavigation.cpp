/*
 * Puts off building a scene until its files are there. After arrival a request goes straight to
 * the inner navigation; before that, the build is wrapped in a callable and handed to a layer that
 * polls each frame and gives way to the scene the callable makes. The callables hold a bare
 * pointer to the navigation object, which must therefore outlive a waiting layer.
 */
#include "app/AwaitingNavigation.h"

#include "shell/HomeBackground.h"
#include "title/TitleScene.h"

#include "mw/Create.h"
#include "mw/Director.h"
#include "mw/Label.h"
#include "mw/Log.h"
#include "mw/Scene.h"
#include "mw/Sprite.h"

#include <utility>

namespace {

constexpr const char* kFont = "fonts/UVN Da Lat.ttf";
constexpr float kFontSize = 36;

} // namespace

AwaitingNavigation::AwaitingNavigation(std::unique_ptr<Navigation> inner, Arrived arrived)
    : _inner(std::move(inner)),
      _arrived(std::move(arrived))
{
}

mw::Scene* AwaitingNavigation::title(bool onLaunch)
{
    return _inner->title(onLaunch);
}

mw::Scene* AwaitingNavigation::game(const GameRequest& request)
{
    // The request is captured by value: the build may run many frames later, when the caller's own
    // object can be gone.
    return whenArrived([this, request] { return _inner->game(request); });
}

mw::Scene* AwaitingNavigation::levelSelect()
{
    return whenArrived([this] { return _inner->levelSelect(); });
}

mw::Scene* AwaitingNavigation::gallery()
{
    return whenArrived([this] { return _inner->gallery(); });
}

mw::Scene* AwaitingNavigation::daily()
{
    return whenArrived([this] { return _inner->daily(); });
}

mw::Scene* AwaitingNavigation::whenArrived(std::function<mw::Scene*()> build)
{
    if (_arrived()) {
        return build();
    }
    // The arrival test is copied, not moved, because later requests ask it again.
    return AwaitedFilesLayer::createScene(_arrived, std::move(build));
}

mw::Scene* AwaitedFilesLayer::createScene(AwaitingNavigation::Arrived arrived, Build build)
{
    auto* layer = mw::makeObjectWith<AwaitedFilesLayer>(
        [&](AwaitedFilesLayer& made) { return made.initWith(std::move(arrived), std::move(build)); });
    if (layer == nullptr) {
        return nullptr;
    }
    auto* scene = mw::Scene::create();
    scene->addChild(layer);
    return scene;
}

bool AwaitedFilesLayer::initWith(AwaitingNavigation::Arrived arrived, Build build)
{
    if (!Layer::init()) {
        return false;
    }
    _arrived = std::move(arrived);
    _build = std::move(build);
    auto* director = mw::Director::getInstance();
    const mw::Size size = director->getVisibleSize();
    const mw::Vec2 origin = director->getVisibleOrigin();
    // Background and label are both optional: when one cannot be made, the layer still waits and
    // hands over.
    if (auto* background = HomeBackground::create(size, origin)) {
        addChild(background, 0);
    }
    if (auto* label = mw::Label::createWithTTF("Loading…", kFont, kFontSize)) {
        label->setPosition(origin + mw::Vec2(size.width / 2, size.height / 2));
        label->setColor(mw::Color3B(23, 74, 107));
        addChild(label, 1);
    }
    scheduleUpdate();
    return true;
}

void AwaitedFilesLayer::update(float)
{
    auto* director = mw::Director::getInstance();
    // The parent is the scene made in createScene; comparing it with the running one keeps a
    // waiting scene that is not on screen from replacing the one that is.
    if (!_arrived() || director->isTransitionRunning() || director->getRunningScene() != getParent()) {
        return;
    }
    // Stopped before the build, so that the scene is built once even if this layer lives on for
    // another frame.
    unscheduleUpdate();
    mw::Scene* scene = _build();
    if (scene == nullptr) {
        mw::log("the awaited scene could not be built: back to the title");
        scene = TitleScene::createScene(false);
    }
    director->replaceScene(scene);
}
