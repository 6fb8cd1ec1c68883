#pragma once

#include "shell/Navigation.h"

#include "mw/Layer.h"

#include <functional>
#include <memory>

// The ways past the title while some of the game's files may still be on
// their way (in the page, the files sent after the title): as long as
// `arrived` answers false, every way but the title's answers a scene of its
// own (an AwaitedFilesLayer) that keeps running frames and, once the files
// are there, replaces itself with the scene the inner navigation builds then.
// Once they have arrived, every way is the inner navigation's.
class AwaitingNavigation : public Navigation {
public:
    using Arrived = std::function<bool()>;

    AwaitingNavigation(std::unique_ptr<Navigation> inner, Arrived arrived);

    mw::Scene* title(bool onLaunch) override;
    mw::Scene* game(const GameRequest& request) override;
    mw::Scene* levelSelect() override;
    mw::Scene* gallery() override;
    mw::Scene* daily() override;

private:
    mw::Scene* whenArrived(std::function<mw::Scene*()> build);

    std::unique_ptr<Navigation> _inner;
    Arrived _arrived;
};

// What the player sees while the files a scene needs are awaited: the
// title's background and "Loading…". Each frame it asks whether they have
// arrived; then, once no transition runs, it builds the scene and puts it in
// its own place (the title instead when none can be built).
class AwaitedFilesLayer : public mw::Layer {
public:
    using Build = std::function<mw::Scene*()>;

    static mw::Scene* createScene(AwaitingNavigation::Arrived arrived, Build build);

    void update(float dt) override;

private:
    bool initWith(AwaitingNavigation::Arrived arrived, Build build);

    AwaitingNavigation::Arrived _arrived;
    Build _build;
};
