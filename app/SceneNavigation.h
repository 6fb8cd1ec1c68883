#pragma once

#include "shell/Navigation.h"

// The game's real scenes behind the navigation: what the executable installs,
// and what scene tests install to follow a menu into the next scene. Games
// come from the mode registry.
class SceneNavigation : public Navigation {
public:
    mw::Scene* title(bool onLaunch) override;
    mw::Scene* game(const GameRequest& request) override;
    mw::Scene* levelSelect() override;
    mw::Scene* gallery() override;
    mw::Scene* daily() override;
};
