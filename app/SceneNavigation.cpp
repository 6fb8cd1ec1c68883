/*
 * Answers each navigation request with the scene made by the matching class's static createScene,
 * passing the arguments on unchanged. Nothing is stored or started here: the caller receives the
 * pointer, and showing the scene is left to it.
 */
#include "app/SceneNavigation.h"

#include "modes/ClassicModeScene.h"
#include "modes/TimerModeScene.h"
#include "promo/MoreAppContainer.h"
#include "puzzle/LevelSelectScene.h"
#include "puzzle/PuzzleModeScene.h"
#include "title/TitleScene.h"

mw::Scene* SceneNavigation::title(bool onLaunch)
{
    return TitleScene::createScene(onLaunch);
}

mw::Scene* SceneNavigation::endless(int gameType, int difficulty, bool newGame)
{
    return ClassicModeScene::createScene(gameType, difficulty, newGame);
}

mw::Scene* SceneNavigation::timer(int gameType, int difficulty)
{
    return TimerModeScene::createScene(gameType, difficulty);
}

mw::Scene* SceneNavigation::puzzle(int level)
{
    return PuzzleModeScene::createScene(level);
}

mw::Scene* SceneNavigation::levelSelect()
{
    return LevelSelectScene::createScene();
}

mw::Scene* SceneNavigation::gallery()
{
    return MoreAppContainer::createScene();
}
