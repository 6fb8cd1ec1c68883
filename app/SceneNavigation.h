#pragma once

#include "shell/Navigation.h"

// The game's real scenes behind the navigation: what the executable installs,
// and what scene tests install to follow a menu into the next scene.
class SceneNavigation : public Navigation {
public:
    mw::Scene* title(bool onLaunch) override;
    mw::Scene* endless(int gameType, int difficulty, bool newGame) override;
    mw::Scene* timer(int gameType, int difficulty) override;
    mw::Scene* puzzle(int level) override;
    mw::Scene* levelSelect() override;
    mw::Scene* gallery() override;
};
