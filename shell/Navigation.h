#pragma once

#include "shell/GameRequest.h"

#include <memory>

namespace mw {
class Scene;
}

// The ways from one part of the game to another: each makes the scene that a
// menu or a panel moves to, so that the title, the modes and the puzzle scenes
// never include each other to change scenes. The executable installs the real
// scenes (SceneNavigation in app/); tests install those or their own. A way
// that cannot build its scene answers null, and so does every way while no
// navigation is installed (with a log line); callers then stay where they are.
// Main thread only.
class Navigation {
public:
    virtual ~Navigation() = default;

    // The title scene; onLaunch plays the house ad and the launch sequence.
    virtual mw::Scene* title(bool onLaunch) = 0;
    // The scene that plays the request: its mode's scene, given the request.
    virtual mw::Scene* game(const GameRequest& request) = 0;
    virtual mw::Scene* levelSelect() = 0;
    // The more-apps gallery.
    virtual mw::Scene* gallery() = 0;
    // The daily challenge's screen: the day's leaderboard and its game.
    virtual mw::Scene* daily() = 0;

    // Installs the navigation (null removes it); the previous one is destroyed.
    static void install(std::unique_ptr<Navigation> navigation);
    // The installed navigation, or one that builds no scene.
    static Navigation& current();
};
