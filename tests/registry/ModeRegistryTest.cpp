// The list of modes: the navigation builds every mode's scene from it for a
// request the scene keeps, and a request's seed deals the same board whatever
// the generator drew before, again when the game is played again.
#include "shell/DailyChallenge.h"
#include "tests/modes/ModeSceneFixture.h"

#include "puzzle/PuzzleModeScene.h"
#include "registry/ModeRegistry.h"
#include "shell/DumpWriter.h"
#include "shell/Navigation.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace modetest {
namespace {

class ModeRegistryTest : public ModeSceneFixture {
protected:
    ModeScene* play(const GameRequest& request) { return enter<ModeScene>(Navigation::current().game(request)); }

    static std::string stateOf(const ModeScene& mode)
    {
        DumpWriter out;
        mode.dumpState(out);
        return out.str();
    }

    // The mode scene running now, or null (during a transition).
    static ModeScene* runningMode()
    {
        mw::Scene* scene = mw::Director::getInstance()->getRunningScene();
        for (const mw::RefPtr<mw::Node>& child : scene->getChildren()) {
            if (auto* mode = dynamic_cast<ModeScene*>(child.get())) {
                return mode;
            }
        }
        return nullptr;
    }

    // The dump's list of board bubbles: kind, cell, power and shaking of each.
    static std::string boardOf(const ModeScene& mode)
    {
        const std::string state = stateOf(mode);
        const std::size_t start = state.find("\"boardBubbles\":");
        const std::size_t end = state.find(",\"flyingBubbles\":");
        return start < end && end != std::string::npos ? state.substr(start, end - start) : "no board in " + state;
    }
};

TEST_F(ModeRegistryTest, EveryModeIsBuiltForTheRequestAndPlaysIt)
{
    struct Case {
        GameRequest request;
        const char* scene;
        // A field of the dump that only this request gives.
        const char* shows;
    };
    const Case cases[] = {
        {{.mode = GameMode::Endless, .difficulty = 2, .continued = true}, "ClassicModeScene", "\"score\":45000"},
        {{.mode = GameMode::Timer, .difficulty = 1}, "TimerModeScene", "\"totalRows\":30"},
        {{.mode = GameMode::Puzzle, .level = 7}, "PuzzleModeScene", "\"_Level\":7"},
        // The day's game: normal difficulty on the chosen day's seed.
        {{.mode = GameMode::Daily, .difficulty = DailyChallenge::kDifficulty, .seed = DailyChallenge::seedFor("2027-01-04")},
         "DailyModeScene",
         "\"day\":\"2027-01-04\""},
    };
    DailyChallenge::chooseDay("2027-01-04");
    ASSERT_EQ(std::size(cases), ModeRegistry::all().size()) << "a case for every mode";
    Services::settings().setIntegerForKey(SettingsKeys::gameSavedScore(2).key, 45000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        restartEngine();
        ModeScene* mode = play(c.request);
        ASSERT_NE(mode, nullptr);
        EXPECT_STREQ(mode->dumpSceneName(), c.scene);
        EXPECT_TRUE(mode->request() == c.request);
        EXPECT_NE(stateOf(*mode).find(c.shows), std::string::npos) << stateOf(*mode);
    }
    DailyChallenge::chooseDay(std::nullopt);
}

TEST_F(ModeRegistryTest, AModeWithoutAnEntryBuildsNoScene)
{
    EXPECT_EQ(ModeRegistry::find(GameMode::None), nullptr);
    EXPECT_EQ(Navigation::current().game({}), nullptr);
}

TEST_F(ModeRegistryTest, ASeededRequestDealsTheSameBoardWhateverWasDrawnBefore)
{
    for (const GameMode modeOfGame : {GameMode::Endless, GameMode::Timer}) {
        SCOPED_TRACE(static_cast<int>(modeOfGame));
        const GameRequest seeded{.mode = modeOfGame, .difficulty = 1, .seed = 20270104};
        std::vector<std::string> boards;
        std::vector<std::string> unseededBoards;
        for (int drawsBefore : {0, 7}) {
            restartEngine();
            for (int i = 0; i < drawsBefore; ++i) {
                lrand48();
            }
            boards.push_back(boardOf(*play(seeded)));
            restartEngine();
            for (int i = 0; i < drawsBefore; ++i) {
                lrand48();
            }
            unseededBoards.push_back(boardOf(*play({.mode = modeOfGame, .difficulty = 1})));
        }
        EXPECT_EQ(boards[0], boards[1]);
        EXPECT_NE(unseededBoards[0], unseededBoards[1]) << "without a seed the board follows the generator";

        ModeScene* first = play(seeded);
        lrand48();
        first->menuReplayCallback(nullptr);
        ASSERT_TRUE(stepUntil([first] { return runningMode() != nullptr && runningMode() != first; }, 120));
        EXPECT_EQ(boardOf(*runningMode()), boards[0]) << "played again";
    }
}

} // namespace
} // namespace modetest
