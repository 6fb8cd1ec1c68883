#pragma once

#include "modes/ModeScene.h"
#include "puzzle/MapData.h"

#include "mw/RefPtr.h"

namespace mw {
class Scene;
class Sprite;
} // namespace mw

class ModeSceneTestAccess;

// One of the 100 puzzle levels: a fixed board read from the level's map file,
// hanging from row 14 under a ceiling line, with no rows ever added. The level
// is won in the first frame in which the board is empty and the shown score
// has caught up; it is lost when bubbles stay below the danger line for 7 s.
// Every 7 shots that burst nothing lower the whole board by one row. Points
// come only from bursting plain bubbles without a power (10 × the multiplier
// of the buffs 2, 3 and 4, no cap); the final score adds 200 for each of the
// 15 rows the board has not been lowered, and gives 1 to 3 stars by the
// thousand. The best score is kept even on a loss; a won level is recorded
// as completed with its best star count. The long aiming guide is always on,
// and one random bubble of the board carries a gift power (2, 3 or 4).
//
// The request's `level` is the 0-based level index; the player sees and the
// map file is numbered `level` + 1. A map that cannot be read leaves the scene empty and
// is remembered: on entering, the scene leaves for the title scene instead of
// starting, so nothing is won or recorded. Shots move by fixed steps per
// frame; fireballs, arrows and thunder act as in every mode.
class PuzzleModeScene : public ModeScene {
public:
    static constexpr int kLevelCount = 100;
    static constexpr int kMissesPerLowering = 7;
    // Rows of a map; the top one, row 14, holds the board.
    static constexpr int kMapRows = 15;
    static constexpr int kBubblePoints = 10;
    static constexpr int kRowBonus = 200;
    static constexpr int kPointsPerStar = 1000;
    static constexpr int kMostStars = 3;

    // A scene holding the puzzle game of the request's level.
    static mw::Scene* createScene(const GameRequest& request);
    static PuzzleModeScene* create(const GameRequest& request);

    bool init() override;
    void initGameVariables();
    void initBoard();
    // The walls and bounds a quarter cell further in than the other modes',
    // the board node a quarter cell right of the top centre and the ceiling
    // line above row 14.
    void setRowSize(int n) override;
    // Reads the level's map file into `mapData`; false when it cannot be read.
    bool loadMapData();
    void initBubbles() override;
    void initHUD();
    void initMessages();

    void onEnterTransitionDidFinish() override;
    void updateBoard(float dt) override;
    Bubble* updateFlyingBubble(float dt) override;
    std::optional<float> shotCeilingBoardY() const override;
    // Slides the board 5 points a frame toward its place for the rows
    // descended and runs the danger countdown.
    void MoveBubbleBoard(float dt) override;
    // Eases the shown score; an empty board wins once it has caught up.
    void updateHUD() override;
    void BubbleDestroyed(Bubble* bubble, int kind) override;
    void BubbleDropped(Bubble* bubble, int kind) override;

    void showWinScene();
    void showLoseScene();
    // Raises the records (the best score on a loss too) and writes the texts
    // of the panel about to show.
    void saveResult(bool won);
    // The score with the bonus for the rows not descended.
    int finalScore() const;

    void menuNextLevelCallback(mw::Ref* sender);
    void menuPrevLevelCallback(mw::Ref* sender);
    void menuReplayCallback(mw::Ref* sender) override;

    const char* dumpSceneName() const override;
    void dumpState(DumpWriter& out) const override;

    // The level's map, whether it could not be read, and the ceiling line
    // the board hangs from.
    struct Map {
        MapData mapData;
        bool mapUnreadable = false;
        mw::RefPtr<mw::Sprite> ceilingLine;
    };
    // How the level goes: the rows the board was lowered, the shots that may
    // still miss before the next lowering, the stars of the result.
    struct Progress {
        int rowsDescended = 0;
        int missesLeft = kMissesPerLowering;
        int starsEarned = 0;
    };
    const Map& map() const { return _map; }
    const Progress& progress() const { return _progress; }

protected:
    float dangerLineY() const override;
    float startBoardY() const override;
    void winPanelBackAction() override;
    FirstGameHints firstGameHints() const override;
    float goDelaySeconds() const override;

private:
    // Where the board rests for the rows descended (y 256 at the start).
    int boardTargetY() const;
    void giveGiftPower();
    void resolveHit(Bubble* hit);
    void countMiss();
    // The buff of a bubble's power 2 to 5; false when it carries none.
    bool grantPower(const Bubble* bubble);
    void addStars();
    void flyInStars();
    void writeWinTexts(int final, int best);
    void writeLoseTexts(int best);
    // Plays the level of that index, or goes to the title past either end.
    void playLevel(int level);

    Map _map;
    Progress _progress;

    friend class ModeSceneTestAccess;
};
