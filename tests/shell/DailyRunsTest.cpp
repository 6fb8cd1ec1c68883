/*
 * Checks which player names are accepted and how the name is first given, changed and kept. Each
 * test starts with a session over an empty temporary folder, and calling open() again acts as a
 * restart over the same folder. The tests look at the stored settings as well as at what DailyRuns
 * answers.
 */
#include "shell/DailyRuns.h"

#include "shell/GameSession.h"
#include "shell/Services.h"

#include "mw/services/SettingsStore.h"
#include "mw/testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// A session whose store lives in a folder, so that a second session reads
// what the first one kept.
class DailyRunsTest : public ::testing::Test {
protected:
    void SetUp() override { open(); }
    void open()
    {
        // The old session must end before the next one is built on the same folder, so that the
        // new store reads what the old one left.
        _session.reset();
        GameSession::Setup setup;
        setup.settings = std::make_unique<mw::SettingsStore>(_folder.path());
        _session.emplace(std::move(setup));
    }
    static std::string stored(const char* key) { return Services::settings().getStringForKey(key, "<none>"); }

    mw::testing::TemporaryFolder _folder;
    std::optional<GameSession> _session;
};

TEST_F(DailyRunsTest, ANameIsUpTo16LettersDigitsSpacesDashesAndUnderscores)
{
    for (const std::string good : {"Ada", "Player 1a2b", "a-b_c 9", "0123456789abcdef", " Ada ", "_", "-"}) {
        EXPECT_TRUE(DailyRuns::isName(good)) << good;
    }
    // The list holds std::string because the last entry has a zero byte inside; as a plain literal
    // it would end at "Ad", which is a valid name. "0123456789abcdefg" is one character over the
    // limit of 16.
    for (const std::string& bad : std::vector<std::string>{"", "   ", "0123456789abcdefg", "Ada!", "Zo\xc3\xab", "Ada\tL", "Ada\nL", "a.b",
                                  "<b>", std::string("Ad\0a", 4)}) {
        EXPECT_FALSE(DailyRuns::isName(bad)) << bad;
    }
}

TEST_F(DailyRunsTest, TheNameIsGivenAtTheFirstOpeningChangedByTheRuleAndAskedOnce)
{
    EXPECT_EQ(stored("DailyName"), "<none>") << "nothing before the daily challenge opens";
    EXPECT_FALSE(DailyRuns::nameAsked());
    DailyRuns::opened();
    const std::string given = DailyRuns::name();
    EXPECT_EQ(given, "Player " + DailyRuns::installId().substr(0, 4));
    EXPECT_FALSE(DailyRuns::nameAsked()) << "opened, not asked yet";

    // A refused name returns false and leaves the present name as it was.
    EXPECT_FALSE(DailyRuns::rename("Ada!"));
    EXPECT_EQ(DailyRuns::name(), given);
    EXPECT_TRUE(DailyRuns::rename("Ada Lovelace"));
    DailyRuns::nameChosen();

    open();
    EXPECT_EQ(stored("DailyName"), "Ada Lovelace");
    EXPECT_TRUE(DailyRuns::nameAsked());
    EXPECT_TRUE(Services::settings().getBoolForKey("DailyNameAsked", false));
    DailyRuns::opened();
    EXPECT_EQ(DailyRuns::name(), "Ada Lovelace") << "a later opening keeps the name";
}

} // namespace
