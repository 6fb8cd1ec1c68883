#pragma once

#include "mw/Layer.h"

namespace mw {
class Ref;
class Scene;
} // namespace mw

// The first scene of the process: the home background with the maker's logo
// over it. While it is built it tags the scene, seeds the random generator,
// chooses the language suffix and starts decoding the four sprite sheets on
// worker threads, so its first frame shows at once; 0.5 s later the sheets
// are loaded (waiting for what is left of the decoding) and it fades for
// 0.5 s into the title scene built with its launch flag. It is never shown
// again.
class LoadingScene : public mw::Layer {
public:
    static mw::Scene* createScene();
    static LoadingScene* create();

    ~LoadingScene() override;
    bool init() override;

    // Starts loading the sprite sheets and schedules the change of scene; the sender is ignored.
    void finishPreloadCallback(mw::Ref* sender);
    // Loads the sprite sheets, then replaces the running scene with the launch
    // title scene through a fade.
    void changeScene();
};
