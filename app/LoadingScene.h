#pragma once

#include "mw/Layer.h"

namespace mw {
class Ref;
class Scene;
}

// The first scene: the background and the maker's logo over it while the
// language is chosen, the random generator seeded and the sprite sheets
// loaded; then it hands over to the title scene.
class LoadingScene : public mw::Layer {
public:
    static mw::Scene* createScene();
    static LoadingScene* create();

    ~LoadingScene() override;
    bool init() override;

    void finishPreloadCallback(mw::Ref* sender);
    void changeScene();
};
