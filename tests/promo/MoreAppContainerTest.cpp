/*
 * Checks the more-apps gallery from its request through paging, scrolling and taps to its failure
 * notices. openGallery pushes it over a scene that sets its own tag on entry, loadedGallery also
 * waits for the list and the thumbnails, and the tests then drive it with taps, drags and
 * callbacks and let frames pass until the list has settled. Leaving the gallery enters the scene
 * below again, which changes the scene tag and so makes late answers and thumbnails count for
 * nothing. Positions are written for a screen 480 wide.
 */
#include "promo/MoreAppContainer.h"
#include "promo/MoreAppCell.h"

#include "AdServiceFixture.h"

#include "shell/DumpWriter.h"
#include "mw/testing/LoopbackPort.h"

#include "mw/Create.h"
#include "mw/EventListenerKeyboard.h"
#include "mw/EventListenerTouchOneByOne.h"
#include "mw/Label.h"
#include "mw/Menu.h"
#include "mw/Node.h"
#include "mw/Scene.h"
#include "mw/Sprite.h"

#include <set>

namespace {

using adservice::AnswerMode;

// The scene below the gallery: takes a fresh scene tag each time it is entered.
class SceneBelow : public mw::Layer {
public:
    static SceneBelow* create() { return mw::makeObject<SceneBelow>(); }
    // Runs on the first entry and again when the gallery is popped. The second run is what the
    // tests about late answers depend on, as it replaces the gallery's tag.
    void onEnter() override
    {
        Layer::onEnter();
        GlobalConfig::getInstance()->setSceneTag("HomeScene");
    }
};

class MoreAppContainerTest : public AdServiceFixture {
protected:
    // Pushes the gallery over a fresh scene below, as the game does (without
    // the transition), and lets its request go out.
    MoreAppContainer* openGallery()
    {
        mw::Scene* below = mw::Scene::create();
        below->addChild(SceneBelow::create());
        mw::Director::getInstance()->runWithScene(below);
        // The scene below must have entered and set its tag before the gallery is created, or its
        // tag could take the place of the gallery's.
        frame();
        mw::Scene* scene = MoreAppContainer::createScene();
        mw::Director::getInstance()->pushScene(scene);
        frame();
        // The gallery is expected as the scene's first child; the cast gives null if something
        // else is in that place. The scene owns the result, so tests hold it in a RefPtr if the
        // gallery may be popped.
        return dynamic_cast<MoreAppContainer*>(scene->getChildren().front().get());
    }

    // Waits until no http work is left, which covers the thumbnails that the rows ask for as well
    // as the list itself.
    mw::RefPtr<MoreAppContainer> loadedGallery()
    {
        mw::RefPtr<MoreAppContainer> gallery = openGallery();
        waitHttp();
        return gallery;
    }

    // Screen height of a row's middle while the list rests at its top. With the pitch of 105 and
    // the height of 100 that the layout test expects, row 1 has its middle 105 + 50 = 155 below
    // the list top. After scrolling the result no longer fits.
    static float rowCentreY(const MoreAppContainer& gallery, int row)
    {
        return gallery.getListTop() - MoreAppContainer::kRowPitch * static_cast<float>(row) -
               MoreAppContainer::kRowHeight / 2;
    }

    static std::vector<std::string> titles(const MoreAppContainer& gallery)
    {
        std::vector<std::string> shown;
        for (const auto& cell : gallery.getCells()) {
            shown.push_back(cell->getTitle());
        }
        return shown;
    }

    // One press, one jump and one release, with a frame after each so that the gallery handles
    // them separately. The whole distance comes in a single move, and the list may still be on its
    // way back when this returns.
    static void drag(float x, float fromY, float toY)
    {
        mw::Director* director = mw::Director::getInstance();
        director->dispatchTouchBegan(x, fromY);
        frame();
        director->dispatchTouchMoved(x, toY);
        frame();
        director->dispatchTouchEnded(x, toY);
        frame();
    }

    // The list node moves and the rows keep their places inside it. A larger value means the list
    // is scrolled further up.
    static float listY(const MoreAppContainer& gallery) { return gallery.getListNode()->getPositionY(); }
};

TEST_F(MoreAppContainerTest, TwentyAppsShowAsEightSixteenThenTwentyRows)
{
    mw::RefPtr<MoreAppContainer> gallery = loadedGallery();
    EXPECT_EQ(service->requestCount(adservice::AdService::kMoreAppPath), 1);
    EXPECT_EQ(service->lastBody(adservice::AdService::kMoreAppPath), AdvertisementWrapper::getRequestParams());
    EXPECT_TRUE(gallery->isRequestOk());
    EXPECT_TRUE(gallery->isListLoaded());
    EXPECT_FALSE(gallery->isSpinnerShown());
    EXPECT_EQ(gallery->getTotalCount(), 20);

    // Each pass checks a page and then asks for the next. The last page holds only the remaining 4
    // of 20, and the call after it must change nothing, as the count below confirms.
    for (int expected : {8, 16, 20}) {
        EXPECT_EQ(gallery->getShownCount(), expected);
        EXPECT_EQ(gallery->getCells().size(), static_cast<std::size_t>(expected));
        EXPECT_EQ(gallery->getLoadMoreMenu()->isVisible(), expected < 20) << expected << " rows";
        gallery->menuNextCallback(nullptr);
    }
    EXPECT_EQ(gallery->getShownCount(), 20);
    const std::vector<std::string> shown = titles(*gallery);
    // As many different titles as rows means that no app was repeated or left out where two pages
    // meet.
    EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), 20u);
    EXPECT_EQ(shown.front(), "Pebble Garden");
    EXPECT_EQ(shown.back(), "Owl Post Solitaire");
}

TEST_F(MoreAppContainerTest, LoadMoreBringsTheFirstNewRowToTheTopOfTheList)
{
    mw::RefPtr<MoreAppContainer> gallery = loadedGallery();
    gallery->menuNextCallback(nullptr);
    // Gives the scroll to the new page time to finish.
    frame(30);
    // Row 8 is the first of the second page, so the list has moved up by exactly eight pitches.
    EXPECT_FLOAT_EQ(listY(*gallery), gallery->getListTop() + 8 * MoreAppContainer::kRowPitch);
    // The button follows the last row, which is now row 15: -105 * 15 - 100 = -1675.
    EXPECT_FLOAT_EQ(gallery->getLoadMoreMenu()->getPositionY(), -105 * 15 - 100);
}

TEST_F(MoreAppContainerTest, RowsAreLaidOutDownFromTheTitleBar)
{
    mw::RefPtr<MoreAppContainer> gallery = loadedGallery();
    const auto& cells = gallery->getCells();
    ASSERT_EQ(cells.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        // A row's position is its lower edge, measured from the top of the list: row 0 lies at
        // -100 and row 7 at -835. The pitch of 105 against the height of 100 leaves a gap of 5
        // between rows.
        EXPECT_FLOAT_EQ(cells[i]->getPositionY(), -105.0f * i - 100) << "row " << i;
        EXPECT_FLOAT_EQ(cells[i]->getPositionX(), 240);
        EXPECT_FLOAT_EQ(cells[i]->getContentSize().width, 0.95f * 480);
        EXPECT_FLOAT_EQ(cells[i]->getContentSize().height, 100);
    }
    EXPECT_FLOAT_EQ(gallery->getLoadMoreMenu()->getPositionY(), -105 * 7 - 100);
}

TEST_F(MoreAppContainerTest, ElementsThatMakeNoRowAreSkippedOnce)
{
    service->setMode(AnswerMode::WrongTypes);
    mw::RefPtr<MoreAppContainer> gallery = loadedGallery();
    EXPECT_EQ(gallery->getTotalCount(), 20);

    // Pages advance by elements and not by rows. The first 8 elements yield 4 rows, the next 8
    // another 4 and the last 4 yield 2. If paging went on from the number of rows instead, it
    // would read some elements twice.
    for (int expected : {4, 8, 10}) {
        EXPECT_EQ(gallery->getShownCount(), expected);
        // The button goes once all 20 elements have been read, although only 10 rows came of them.
        EXPECT_EQ(gallery->getLoadMoreMenu()->isVisible(), expected < 10) << expected << " rows";
        gallery->menuNextCallback(nullptr);
    }
    const std::vector<std::string> shown = titles(*gallery);
    EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), shown.size()) << "no row twice";
    EXPECT_EQ(shown.size(), 10u);
}

TEST_F(MoreAppContainerTest, AnEmptyListShowsNothingAndStaysAtTheTop)
{
    service->setMode(AnswerMode::Empty);
    mw::RefPtr<MoreAppContainer> gallery = loadedGallery();
    // An empty list is a valid answer, so it counts as loaded and gets no failure text.
    EXPECT_TRUE(gallery->isRequestOk());
    EXPECT_TRUE(gallery->isListLoaded());
    EXPECT_TRUE(gallery->getCells().empty());
    EXPECT_FALSE(gallery->getLoadMoreMenu()->isVisible());
    EXPECT_EQ(gallery->getFailureLabel(), nullptr);

    drag(240, 400, 100);
    // Taps where the first row would be; with no cells there must be nothing to select or open.
    tap(240, rowCentreY(*gallery, 0));
    frame(30);
    EXPECT_FLOAT_EQ(listY(*gallery), gallery->getListTop());
    EXPECT_TRUE(openedPages().empty());
}

// How the first request of the gallery fails.
enum class Failure { NoService, Refused, HttpError };

// Gives each case a readable name in the test output. Test names may hold only letters, digits and
// underscores, so keep new ones to that. HttpError leaves the switch for the last return, so that
// there is a result on every path.
std::string failureName(Failure failure)
{
    switch (failure) {
    case Failure::NoService:
        return "NoService";
    case Failure::Refused:
        return "Refused";
    case Failure::HttpError:
        break;
    }
    return "HttpError";
}

class GalleryOfflineTest : public MoreAppContainerTest, public ::testing::WithParamInterface<Failure> {
protected:
    // The cast is not checked at run time, so the installed host must really be a DesktopHost.
    static DesktopHost& host() { return *static_cast<DesktopHost*>(AdvertisementWrapper::getHost()); }
    // Supplies the port for the Refused case. As a member it lives through the whole test,
    // including the second attempt.
    mw::testing::LoopbackPort refusing;
};

TEST_P(GalleryOfflineTest, AFailedRequestShowsTheOfflineNoticeAndATapOnItTriesAgain)
{
    switch (GetParam()) {
    case Failure::NoService:
        host().setAdServiceUrl("");
        break;
    case Failure::Refused:
        host().setAdServiceUrl("http://127.0.0.1:" + std::to_string(refusing.port()));
        break;
    case Failure::HttpError:
        service->setMode(AnswerMode::HttpError);
        break;
    }
    mw::RefPtr<MoreAppContainer> gallery = loadedGallery();
    EXPECT_TRUE(gallery->isOfflineNoticeShown());
    EXPECT_FALSE(gallery->isSpinnerShown()) << "the spinner gives way to the notice";
    EXPECT_FALSE(gallery->isRequestOk());
    // The text label belongs to answers that arrive but cannot be used; a request that fails shows
    // the notice instead.
    EXPECT_EQ(gallery->getFailureLabel(), nullptr);

    // A tap beside the notice does nothing; one on it sends the request again.
    tap(240, gallery->offlineNoticeArea().getMaxY() + 60);
    // Had the tap beside the notice sent a request, its failure would have been handled by now,
    // before the service is put right below.
    waitHttp();
    EXPECT_TRUE(gallery->isOfflineNoticeShown());

    // Address and mode are both restored whichever failure was chosen, so the second attempt
    // starts from the same state in all cases.
    host().setAdServiceUrl(service->baseUrl());
    service->setMode(AnswerMode::Good);
    // Copied before the tap, as the notice is gone afterwards.
    const mw::Rect notice = gallery->offlineNoticeArea();
    tap(notice.getMidX(), notice.getMidY());
    // Has to be checked before waitHttp, since the answer ends the spinner.
    EXPECT_TRUE(gallery->isSpinnerShown()) << "the spinner turns again while the request is under way";
    EXPECT_FALSE(gallery->isOfflineNoticeShown());
    waitHttp();
    EXPECT_TRUE(gallery->isRequestOk());
    EXPECT_EQ(gallery->getShownCount(), MoreAppContainer::kPageSize);
    EXPECT_FALSE(gallery->isOfflineNoticeShown());
    EXPECT_FALSE(gallery->isSpinnerShown());
}

INSTANTIATE_TEST_SUITE_P(Failures, GalleryOfflineTest,
                         ::testing::Values(Failure::NoService, Failure::Refused, Failure::HttpError),
                         [](const ::testing::TestParamInfo<Failure>& info) { return failureName(info.param); });

// The drag distance and whether the row still opens. A positive distance moves the finger down, a
// negative one up.
class GalleryTapTest : public MoreAppContainerTest, public ::testing::WithParamInterface<std::pair<float, bool>> {};

TEST_P(GalleryTapTest, ADragOfAtMostTwentyStillOpensTheRow)
{
    const auto [distance, opens] = GetParam();
    mw::RefPtr<MoreAppContainer> gallery = loadedGallery();
    openedPages();
    const float y = rowCentreY(*gallery, 1);
    // Starts at the middle of row 1, which is the "Lantern Drift" row named in the expected url.
    drag(240, y, y - distance);

    const std::vector<std::string> expected =
        opens ? std::vector<std::string>{"https://apps.lumora.example/lantern-drift"} : std::vector<std::string>{};
    EXPECT_EQ(openedPages(), expected) << "drag of " << distance;
    // The row's highlight must be gone whether the touch ended as a tap or as a drag.
    EXPECT_FALSE(gallery->getCells()[1]->isSelected());
}

// The limit of 20 is included and holds in both directions: 20 still opens the page and 21 does
// not.
INSTANTIATE_TEST_SUITE_P(Distances, GalleryTapTest,
                         ::testing::Values(std::pair{0.0f, true}, std::pair{20.0f, true}, std::pair{-20.0f, true},
                                           std::pair{21.0f, false}, std::pair{-21.0f, false}));

// Three rows do not fill the screen, so the list has a single resting place, its top. The check
// right after the drag shows that it really moved, and the frames after that let it come back.
TEST_F(MoreAppContainerTest, ThreeRowsSnapBackToTheTopWhicheverWayTheyAreDragged)
{
    service->setAppLimit(3);
    mw::RefPtr<MoreAppContainer> gallery = loadedGallery();
    ASSERT_EQ(gallery->getShownCount(), 3);
    for (float distance : {300.0f, -300.0f}) {
        drag(240, 400, 400 + distance);
        EXPECT_NE(listY(*gallery), gallery->getListTop());
        frame(30);
        EXPECT_FLOAT_EQ(listY(*gallery), gallery->getListTop()) << "dragged by " << distance;
    }
}

TEST_F(MoreAppContainerTest, ALongListPulledUpRestsWithItsLastRowAboveTheLoadMoreButton)
{
    mw::RefPtr<MoreAppContainer> gallery = loadedGallery();
    // Pulls far beyond the end of the list, so that where it comes to rest is set by the limit and
    // not by the length of the drag.
    drag(240, 100, 2000);
    frame(30);
    // Cells are placed by their lower edge, so this is the screen height of the last row's bottom.
    const float lastBottom = listY(*gallery) + gallery->getCells().back()->getPositionY();
    // The 50 leaves room for the button. With 8 rows the last one lies at -835 in the list, so the
    // list node rests at 885.
    EXPECT_FLOAT_EQ(lastBottom, 50);

    // Two more pages bring the list from 8 to 16 and then 20 rows, which hides the button.
    gallery->menuNextCallback(nullptr);
    gallery->menuNextCallback(nullptr);
    drag(240, 100, 3000);
    frame(30);
    // Without the button no room is kept: the last row lies at -105 * 19 - 100 = -2095 and the
    // list node rests at 2095.
    EXPECT_FLOAT_EQ(listY(*gallery) + gallery->getCells().back()->getPositionY(), 0);
}

TEST_F(MoreAppContainerTest, ARowShowsTheStarsOfItsStarText)
{
    mw::RefPtr<MoreAppContainer> gallery = loadedGallery();
    const MoreAppCell& row = *gallery->getCells()[1];
    EXPECT_EQ(row.getTitle(), "Lantern Drift");
    // The two rows differ in their stars, so a fixed number for all rows would not pass.
    EXPECT_EQ(row.getStarCount(), 4);
    EXPECT_EQ(gallery->getCells()[0]->getStarCount(), 5);
}

TEST_F(MoreAppContainerTest, RowsGetTheirOwnThumbnails)
{
    mw::RefPtr<MoreAppContainer> gallery = loadedGallery();
    std::set<mw::Texture2D*> textures;
    for (const auto& cell : gallery->getCells()) {
        // Stops the test here, because the texture is read through this pointer below.
        ASSERT_NE(cell->getThumbnail(), nullptr) << cell->getTitle();
        EXPECT_FALSE(cell->isLoadingIconShown());
        textures.insert(cell->getThumbnail()->getTexture());
    }
    // Eight different textures show that thumbnails are not mixed up between rows, as would happen
    // if they were cached by file name and the names were alike.
    EXPECT_EQ(textures.size(), 8u);
}

TEST_F(MoreAppContainerTest, ThumbnailsThatAreNotPicturesLeaveTheLoadingIcons)
{
    service->setPictureMode(adservice::PictureMode::NotAPicture);
    mw::RefPtr<MoreAppContainer> gallery = loadedGallery();
    // Makes sure the loop below has rows to look at; over an empty list it would pass without
    // checking anything.
    ASSERT_EQ(gallery->getShownCount(), 8);
    for (const auto& cell : gallery->getCells()) {
        EXPECT_EQ(cell->getThumbnail(), nullptr);
    }
}

// The answer mode and whether the failure text is expected. An answer that arrives but is
// malformed or carries an error code gives the text; an http error or an oversized answer counts
// as a failed request and gives the offline notice.
class GalleryFailureTest : public MoreAppContainerTest,
                           public ::testing::WithParamInterface<std::pair<AnswerMode, bool>> {};

TEST_P(GalleryFailureTest, ShowsNoRow)
{
    const auto [mode, failureText] = GetParam();
    service->setMode(mode);
    mw::RefPtr<MoreAppContainer> gallery = loadedGallery();

    EXPECT_TRUE(gallery->getCells().empty());
    EXPECT_FALSE(gallery->isRequestOk());
    EXPECT_FALSE(gallery->isListLoaded());
    EXPECT_FALSE(gallery->getLoadMoreMenu()->isVisible());
    if (failureText) {
        ASSERT_NE(gallery->getFailureLabel(), nullptr);
        EXPECT_EQ(gallery->getFailureLabel()->getString(), "Load More App Failed!");
        EXPECT_FALSE(gallery->isSpinnerShown());
    } else {
        EXPECT_EQ(gallery->getFailureLabel(), nullptr);
        EXPECT_FALSE(gallery->isSpinnerShown());
        EXPECT_TRUE(gallery->isOfflineNoticeShown()) << "a failed request shows the offline notice";
    }
    // Scrolling a gallery without rows has to work too, as there is no last row to measure from.
    // Nothing is checked afterwards; it is enough that the frames run through.
    drag(240, 400, 100);
    frame(30);
}

INSTANTIATE_TEST_SUITE_P(Answers, GalleryFailureTest,
                         ::testing::Values(std::pair{AnswerMode::Malformed, true},
                                           std::pair{AnswerMode::ErrorCode, true},
                                           std::pair{AnswerMode::HttpError, false},
                                           std::pair{AnswerMode::Huge, false}));

TEST_F(MoreAppContainerTest, AnAnswerForAGalleryThatWasPoppedIsDropped)
{
    service->setMode(AnswerMode::Slow);
    // The reference keeps the gallery alive after the pop, so the checks below can still read it.
    mw::RefPtr<MoreAppContainer> gallery = openGallery();
    gallery->menuBackCallback(nullptr);
    // Lets the scene below enter again and set its tag, before the slow answer is waited for.
    frame();
    waitHttp();

    EXPECT_EQ(service->requestCount(adservice::AdService::kMoreAppPath), 1);
    EXPECT_FALSE(gallery->isRequestOk());
    EXPECT_TRUE(gallery->getCells().empty());
    EXPECT_EQ(gallery->getFailureLabel(), nullptr);
}

TEST_F(MoreAppContainerTest, ThumbnailsArrivingAfterTheGalleryWasLeftAreDropped)
{
    mw::RefPtr<MoreAppContainer> gallery = openGallery();
    // Hands over the list answer alone. The rows ask for their thumbnails only when they are built
    // from it, so those requests are still open when the gallery is left. waitHttp would have
    // finished them too.
    Services::http().waitForCompletions(std::chrono::seconds(5));
    Services::http().dispatchCompletions();
    ASSERT_EQ(gallery->getShownCount(), 8);
    mw::Director::getInstance()->dispatchKeyReleased(mw::KeyCode::Back);
    frame();
    waitHttp();

    for (const auto& cell : gallery->getCells()) {
        EXPECT_EQ(cell->getThumbnail(), nullptr);
        // A dropped thumbnail leaves the row as it was, with its loading icon still in place.
        EXPECT_TRUE(cell->isLoadingIconShown());
    }
}

TEST_F(MoreAppContainerTest, DumpsItsListState)
{
    mw::RefPtr<MoreAppContainer> gallery = loadedGallery();
    DumpWriter out;
    gallery->dumpState(out);
    // The text is compared as a whole, so the order of the fields and the lack of spaces count as
    // well as the values.
    EXPECT_EQ(out.str(), R"({"shownCount":8,"totalCount":20,"requestOk":true,"listLoaded":true})");
    EXPECT_STREQ(gallery->dumpSceneName(), "MoreAppContainer");
}

} // namespace
