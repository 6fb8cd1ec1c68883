/*
 * Passes each request to the factory of the scene it names, keeping no state; game requests go
 * through ModeRegistry. Whatever the factory returns goes back unchecked, so a null reaches the
 * caller.
 */
#include "app/SceneNavigation.h"

#include "modes/DailyPanelScene.h"
#include "promo/MoreAppContainer.h"
#include "puzzle/LevelSelectScene.h"
#include "registry/ModeRegistry.h"
#include "title/TitleScene.h"

mw::Scene* SceneNavigation::title(bool onLaunch)
{
    return TitleScene::createScene(onLaunch);
}

mw::Scene* SceneNavigation::game(const GameRequest& request)
{
    return ModeRegistry::makeScene(request);
}

mw::Scene* SceneNavigation::levelSelect()
{
    return LevelSelectScene::createScene();
}

mw::Scene* SceneNavigation::gallery()
{
    return MoreAppContainer::createScene();
}

mw::Scene* SceneNavigation::daily()
{
    return DailyPanelScene::createScene();
}
