#pragma once

#include "shell/Dumpable.h"
#include "shell/GameRequest.h"

#include "mw/KeyCode.h"
#include "mw/Layer.h"
#include "mw/Size.h"
#include "mw/Vec2.h"

#include <array>
#include <cstdint>

namespace mw {
class AudioEngine;
class Event;
class Label;
class Menu;
class MenuItemSprite;
class Node;
class Ref;
class Scene;
class Sprite;
} // namespace mw

class LumoraAds;

// The home screen: background, maker's logo, mascot and five menu panels of
// which exactly one is in front (the main menu, the option panel, the
// game-type panel, the difficulty panel and the continue prompt). The front
// panel sits at the centre at full scale and opacity with its menu enabled;
// the others wait left or right of it, shrunk to 0.1, faded out, menus off.
// `menuState` says which panel is in front: 0 main, -1 option, 1 game type,
// 2 difficulty, 3 continue prompt. A title scene built on launch (by the
// loading scene) starts the launch house ad on the first entry on which the
// host reports the network online. The
// back key walks back through the panels and ends the application from the
// main menu.
class TitleScene : public mw::Layer, public Dumpable {
public:
    // onLaunch: built by the loading scene, the main menu in front and the
    // launch house ad due; otherwise the game-type panel is in front.
    static mw::Scene* createScene(bool onLaunch);
    static TitleScene* create(bool onLaunch);

    ~TitleScene() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    bool init() override;
    // Back walks out of the panel in front (and quits from the main one); M
    // switches the sound as the game's audio button does.
    void onKeyReleased(mw::KeyCode code, mw::Event* event) override;

    void menuStartSelectingCallback(mw::Ref* sender);
    // The daily challenge's screen, pushed over the title.
    void menuDailyCallback(mw::Ref* sender);
    void menuSelectOptionCallback(mw::Ref* sender);
    void menuMoreAppCallback(mw::Ref* sender);
    void menuRateCallback(mw::Ref* sender);
    // The sender's tag is the GameMode: endless, timer or puzzle.
    void menuSelectTypeCallback(mw::Ref* sender);
    // The sender's tag is the difficulty, 0 to 2.
    void menuSelectDifficultCallback(mw::Ref* sender);
    void menuContinueGameCallback(mw::Ref* sender);
    void menuNewGameCallback(mw::Ref* sender);
    void menuBackCallback(mw::Ref* sender);
    void menuSoundToggleCallback(mw::Ref* sender);
    void menuMusicToggleCallback(mw::Ref* sender);

    void showMainMenu();
    void showOptionMenu();
    void showGameTypeSelect();
    void showDifficultSelect();
    void showContinuePromt();

    // Applies the stored sound and music switches to the toggles and the
    // volumes, and restarts the full-screen ad pacing.
    void updateSetting();
    // Ends the application.
    void quit();

    int getMenuState() const { return menuState; }
    GameMode getSelectedGameType() const { return selectedGameType; }
    int getContinueDifficulty() const { return continueDifficulty; }
    bool isQuitRequested() const { return quitRequested; }
    LumoraAds* getLumoraAds() const { return lumoraAds; }
    // Whether the launch house ad is still due: built on launch and not started yet.
    bool isLaunchAdDue() const { return _onLaunch; }
    mw::MenuItemSprite* getSoundItem() const { return soundItem; }
    mw::MenuItemSprite* getMusicItem() const { return musicItem; }

    const char* dumpSceneName() const override { return "TitleScene"; }
    void dumpState(DumpWriter& out) const override;

    // The level a saved endless score belongs to: 20,000 points a level.
    static int levelForScore(int score);

private:
    // The five panels, in the order of the transition tables.
    enum Panel { MainPanel, GameTypePanel, DifficultPanel, OptionPanel, ContinuePanel, PanelCount };
    // Where a panel goes: the centre, or waiting left or right of it.
    enum class Spot { Centre, Left, Right };
    using PanelSpots = std::array<Spot, PanelCount>;
    using MenuCallback = void (TitleScene::*)(mw::Ref*);

    void initMenu();
    void initMainMenuNode();
    void initGameTypeNode();
    void initDifficultNode();
    void initOptionNode();
    void initContinueNode();

    // A panel node at its starting spot, holding its menu at the visible origin.
    void initPanel(Panel panel, Spot start);
    // The panel's back button, right of the mascot, at height y from the panel centre.
    void addBackItem(Panel panel, float y);
    mw::MenuItemSprite* addItem(Panel panel, const char* normalFrame, const char* selectedFrame, float scale,
                                const mw::Vec2& offset, MenuCallback callback, int tag = -1);
    // A picture behind the panel's items; its texts are its children. Never
    // null: a picture that fails to load leaves an empty sprite.
    mw::Node* addBackdrop(Panel panel, const char* file, const mw::Vec2& position);
    mw::Vec2 spotPosition(Spot spot) const;
    mw::Node*& panelNode(Panel panel);
    mw::Menu*& panelMenu(Panel panel);

    // Moves, scales and fades every panel to its spot in 0.3 s; the one sent
    // to the centre comes to the front with its menu enabled.
    void arrangePanels(const PanelSpots& spots, int state);
    // Brings the panel before the front one to the front; false on the main menu.
    bool walkBack();
    void startLaunchAdIfDue();
    bool isLaunchAdShown() const;
    void playButtonSound() const;
    void toggleSetting(bool soundSwitch);
    void startEndlessGame(int difficulty, bool newGame);
    void startGame(const GameRequest& request);

    mw::Size visibleSize;
    mw::Vec2 visibleOrigin;
    mw::AudioEngine* audioEngine = nullptr;
    LumoraAds* lumoraAds = nullptr;
    bool _onLaunch = false;
    bool quitRequested = false;
    mw::MenuItemSprite* soundItem = nullptr;
    mw::MenuItemSprite* musicItem = nullptr;
    std::int32_t menuState = 0;
    GameMode selectedGameType = GameMode::None;
    std::int32_t continueDifficulty = 0;
    mw::Node* mainMenuNode = nullptr;
    mw::Node* gameTypeNode = nullptr;
    mw::Node* difficultNode = nullptr;
    mw::Node* optionNode = nullptr;
    mw::Node* continueNode = nullptr;
    mw::Menu* mainMenu = nullptr;
    mw::Menu* gameTypeMenu = nullptr;
    mw::Menu* difficultMenu = nullptr;
    mw::Menu* optionMenu = nullptr;
    mw::Menu* continueMenu = nullptr;
    mw::Label* continueScoreLabel = nullptr;
    mw::Label* continueLevelLabel = nullptr;
};
