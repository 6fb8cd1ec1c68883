#pragma once

#include "shell/Dumpable.h"
#include "puzzle/SlidingMenuGrid.h"

#include "mw/KeyCode.h"
#include "mw/Layer.h"
#include "mw/RefPtr.h"
#include "mw/Size.h"
#include "mw/Sprite.h"
#include "mw/Vec2.h"

#include <array>
#include <string>

namespace mw {
class AudioEngine;
class Event;
class Ref;
class Scene;
} // namespace mw

// The level select: the 100 puzzle levels as numbered buttons on five swipeable
// pages of 4 x 5, lit page indicators under them and a back button. Levels are
// counted from 0 in code and shown from 1. A level is open when it has been won
// or when it is one of the first three not yet won; open levels show their
// number and their stars, locked ones the lock picture only. Built afresh from
// the settings store each time it is opened; a tap on an open level starts it in
// the puzzle mode in place of the title scene below, back returns to the title.
class LevelSelectScene : public mw::Layer, public Dumpable {
public:
    static constexpr int kLevelCount = 100;
    static constexpr int kLevelsPerPage = 20;
    static constexpr int kFreeLevels = 3;

    // What one level button shows: whether it is open and its stars (0 while locked).
    struct LevelState {
        bool open = false;
        int stars = 0;
    };

    static mw::Scene* createScene();
    static LevelSelectScene* create();

    ~LevelSelectScene() override;
    bool init() override;
    void initLevelSelection();
    void onEnter() override;
    void onKeyReleased(mw::KeyCode code, mw::Event* event) override;
    void update(float dt) override;

    // A level button was activated: its tag is the level index.
    void levelSelectCallback(mw::Ref* sender);
    void menuBackCallback(mw::Ref* sender);
    // Lights the indicator of shownPage.
    void updateLevelList();
    int numberOfPages() const { return 5; }

    int getShownPage() const { return shownPage; }
    SlidingMenuGrid* getLevelGrid() const { return levelGrid; }
    const std::array<LevelState, kLevelCount>& getLevelStates() const { return _levelStates; }

    const char* dumpSceneName() const override { return "LevelSelectScene"; }
    void dumpState(DumpWriter& out) const override;

private:
    mw::MenuItem* makeLevelButton(int level);
    void playButtonSound();

    mw::Size visibleSize;
    mw::Vec2 visibleOrigin;
    mw::AudioEngine* audioEngine = nullptr;
    int shownPage = 1;
    mw::Sprite* litIndicator = nullptr;
    mw::RefPtr<mw::Sprite> indicatorOnSprite;
    mw::RefPtr<mw::Sprite> indicatorOffSprite;
    std::array<mw::RefPtr<mw::Sprite>, 5> pageIndicators;
    mw::RefPtr<SlidingMenuGrid> levelGrid;
    std::array<LevelState, kLevelCount> _levelStates{};
};
