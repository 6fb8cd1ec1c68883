/*
 * Shows a scrolling list of app rows built page by page from one JSON answer, and handles its
 * loading, touches and failure notices. init() lays out the fixed parts, and the request goes out
 * once the scene transition has ended. The answer comes back to onHttpRequestCompleted(), which
 * keeps the parsed array in answer and has addPage() turn its elements into rows; the load-more
 * button continues from the same array without a new request. Touches move listNode directly, and
 * updatePosition() brings it back into bounds when the touch ends. listLoaded marks the point
 * after which further loads and answers are ignored.
 */
#include "promo/MoreAppContainer.h"

#include "shell/GlobalConfig.h"
#include "promo/AdAnswer.h"
#include "promo/AdLayout.h"
#include "promo/AdServiceClient.h"
#include "promo/MoreAppCell.h"

#include "mw/Create.h"
#include "mw/Director.h"
#include "mw/EventListenerKeyboard.h"
#include "mw/EventListenerTouchOneByOne.h"
#include "mw/Label.h"
#include "mw/Log.h"
#include "mw/Menu.h"
#include "mw/MenuItemImage.h"
#include "mw/MoveTo.h"
#include "mw/Scene.h"
#include "mw/Sprite.h"
#include "mw/Touch.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr const char* kSceneTagName = "MoreAppScene";
// On a screen 640 wide a row is 608 wide, which leaves 16 at either side as rows are centred.
constexpr float kCellWidthShare = 0.95f;
constexpr float kTitleBarHeight = 55;
constexpr float kBackButtonInset = 10;
// Height kept free under the last row at the end of the scroll while the load-more button shows
// there.
constexpr float kLoadMoreRoom = 50;
constexpr float kSpinnerTurnSeconds = 1.0f;
constexpr const char* kFailureText = "Load More App Failed!";
constexpr const char* kOfflineText = "Could not reach the app list";
constexpr const char* kRetryText = "Tap here to try again";
constexpr float kOfflineTextSize = 26;
constexpr float kRetryTextSize = 22;
constexpr float kOfflineLineGap = 36;
// The notice takes taps across the screen, this high around its centre.
constexpr float kOfflineTapHeight = 140;
// Dark on the gallery's light background.
const mw::Color3B kOfflineColor{45, 40, 90};
const mw::Color3B kRetryColor{104, 64, 190};

// The bottom edge of the row with the given index, in the list's space.
float rowBottom(int index)
{
    // Row 0 has its bottom edge at -100, row 1 at -205, row 2 at -310: the list's origin is its
    // top, and y falls from there.
    return -MoreAppContainer::kRowPitch * static_cast<float>(index) - MoreAppContainer::kRowHeight;
}

} // namespace

mw::Scene* MoreAppContainer::createScene()
{
    mw::Scene* scene = mw::Scene::create();
    if (MoreAppContainer* layer = create()) {
        scene->addChild(layer);
    }
    return scene;
}

MoreAppContainer* MoreAppContainer::create()
{
    return mw::makeObject<MoreAppContainer>();
}

// Constructor and destructor are defined here, where MoreAppCell and the mw classes held by the
// smart pointers are complete types; the header only declares them.
MoreAppContainer::MoreAppContainer() = default;
MoreAppContainer::~MoreAppContainer() = default;

bool MoreAppContainer::init()
{
    if (!Layer::init()) {
        return false;
    }
    visibleSize = mw::Director::getInstance()->getVisibleSize();
    visibleOrigin = mw::Director::getInstance()->getVisibleOrigin();
    // onHttpRequestCompleted() compares each answer's tag with the scene tag current at that time,
    // so the tag has to be set before a request is sent.
    GlobalConfig::getInstance()->setSceneTag(kSceneTagName);
    requestOk = false;
    listLoaded = false;
    initMoreApp();
    setKeypadEnabled(true);
    return true;
}

// The order matters: the title bar's height fixes listTop, listHomeY() needs listTop, and the
// load-more menu is added to listNode. The z orders let rows (2) slide under the title bar (10)
// and its title and back button (11).
void MoreAppContainer::initMoreApp()
{
    addBlocker();
    addBackground();
    const float titleHeight = addTitleBar();
    listTop = visibleSize.height - titleHeight;
    addBackButton(titleHeight);

    listNode = mw::Node::create();
    listNode->setAnchorPoint(mw::Vec2(0, 1));
    listNode->setPosition(visibleOrigin.x, listHomeY());
    addChild(listNode, 2);
    addLoadMoreButton();
    addSpinner();
    addOfflineNotice();

    selectedCell = nullptr;
    shownCount = 0;
    totalCount = 0;
    _nextElement = 0;
}

// An item without a picture or a callback, as large as the visible area and behind everything else
// in the layer.
void MoreAppContainer::addBlocker()
{
    mw::MenuItem* blocker = mw::MenuItem::create();
    blocker->setContentSize(visibleSize);
    blocker->setAnchorPoint(mw::Vec2(0, 0));
    blocker->setPosition(0, 0);
    mw::Menu* menu = mw::Menu::create(blocker);
    menu->setAnchorPoint(mw::Vec2(0, 0));
    menu->setPosition(visibleOrigin);
    addChild(menu, -1);
}

void MoreAppContainer::addBackground()
{
    mw::Sprite* background = mw::Sprite::create("LumoraAd/bg.png");
    if (!background) {
        return;
    }
    background->setAnchorPoint(mw::Vec2(0.5f, 1));
    background->setPosition(visibleOrigin.x + visibleSize.width / 2, visibleOrigin.y + visibleSize.height);
    AdLayout::scaleToSize(background, visibleSize.width, visibleSize.height);
    addChild(background, 0);
}

float MoreAppContainer::addTitleBar()
{
    const float top = visibleOrigin.y + visibleSize.height;
    // Used when the picture is missing or has no height, so that the caller still gets a height to
    // lay out the list and the back button with.
    float titleHeight = kTitleBarHeight;
    if (mw::Sprite* bar = mw::Sprite::create("LumoraAd/tieude.png")) {
        bar->setAnchorPoint(mw::Vec2(0.5f, 1));
        bar->setPosition(visibleOrigin.x + visibleSize.width / 2, top);
        if (bar->getContentSize().height > 0) {
            titleHeight = bar->getContentSize().height;
        }
        AdLayout::scaleToSize(bar, visibleSize.width, kTitleBarHeight);
        addChild(bar, 10);
    }
    mw::Label* title = mw::Label::createWithSystemFont("MORE APPS", "fonts/arial.ttf", 20, mw::Size::ZERO,
                                                       mw::TextHAlignment::Center, mw::TextVAlignment::Center);
    title->setColor(mw::Color3B(255, 255, 255));
    title->setPosition(visibleOrigin.x + visibleSize.width / 2, top - titleHeight / 2);
    addChild(title, 11);
    return titleHeight;
}

void MoreAppContainer::addBackButton(float titleHeight)
{
    mw::MenuItemImage* back = mw::MenuItemImage::create("LumoraAd/backoff.png", "LumoraAd/backon.png",
                                                        [this](mw::Ref* sender) { menuBackCallback(sender); });
    if (!back) {
        return;
    }
    back->setAnchorPoint(mw::Vec2(0, 0.5f));
    back->setPosition(kBackButtonInset, visibleSize.height - titleHeight / 2);
    mw::Menu* menu = mw::Menu::create(back);
    // The menu sits at the visible origin, so the item's position is counted from the bottom-left
    // corner of the visible area.
    menu->setAnchorPoint(mw::Vec2(0, 0));
    menu->setPosition(visibleOrigin);
    addChild(menu, 11);
}

// The menu is created even if the button's picture fails, because addPage(), addMoreAppCell() and
// updatePosition() use loadMoreMenu without a null check.
void MoreAppContainer::addLoadMoreButton()
{
    loadMoreMenu = mw::Menu::create();
    loadMoreMenu->setAnchorPoint(mw::Vec2(0.5f, 0));
    loadMoreMenu->setPosition(0, 0);
    loadMoreMenu->setVisible(false);
    mw::MenuItemImage* loadMore = mw::MenuItemImage::create("LumoraAd/load-more.png", "LumoraAd/load-more on.png",
                                                            [this](mw::Ref* sender) { menuNextCallback(sender); });
    if (loadMore) {
        // Anchored by its top edge at the menu's y = 0. addMoreAppCell() moves the menu to the
        // last row's bottom edge, so the button hangs right below that row.
        loadMore->setAnchorPoint(mw::Vec2(0.5f, 1));
        loadMore->setPosition(visibleSize.width / 2, 0);
        loadMoreMenu->addChild(loadMore);
    }
    // As a child of the list, the button scrolls along with the rows.
    listNode->addChild(loadMoreMenu, 15);
}

void MoreAppContainer::addSpinner()
{
    spinner = mw::Sprite::create("LumoraAd/loading-small.png");
    if (spinner) {
        spinner->setPosition(visibleSize.width / 2, visibleSize.height / 2);
        AdLayout::spinForever(spinner, kSpinnerTurnSeconds);
        addChild(spinner, 3);
    }
}

void MoreAppContainer::addOfflineNotice()
{
    _offlineNotice = mw::Node::create();
    _offlineNotice->setPosition(visibleOrigin + mw::Vec2(visibleSize.width / 2, visibleSize.height / 2));
    _offlineNotice->setVisible(false);
    const auto addLine = [this](const char* text, float size, float y, const mw::Color3B& color) {
        mw::Label* line = mw::Label::createWithSystemFont(text, "Arial", size, mw::Size::ZERO,
                                                          mw::TextHAlignment::Center, mw::TextVAlignment::Center);
        line->setColor(color);
        line->setPosition(0, y);
        _offlineNotice->addChild(line);
    };
    // The two lines are centred 18 above and 18 below the middle of the notice, half of
    // kOfflineLineGap each way.
    addLine(kOfflineText, kOfflineTextSize, kOfflineLineGap / 2, kOfflineColor);
    addLine(kRetryText, kRetryTextSize, -kOfflineLineGap / 2, kRetryColor);
    addChild(_offlineNotice, 3);
}

void MoreAppContainer::onEnter()
{
    Layer::onEnter();
    _touchListener = mw::EventListenerTouchOneByOne::create();
    _touchListener->setSwallowTouches(true);
    // These callbacks hold a plain pointer to the layer; onExit() takes the listener out of the
    // dispatcher again. Each onEnter() makes a new one.
    _touchListener->onTouchBegan = [this](mw::Touch* touch, mw::Event* event) { return onTouchBegan(touch, event); };
    _touchListener->onTouchMoved = [this](mw::Touch* touch, mw::Event* event) { onTouchMoved(touch, event); };
    _touchListener->onTouchEnded = [this](mw::Touch* touch, mw::Event* event) { onTouchEnded(touch, event); };
    _touchListener->onTouchCancelled = [this](mw::Touch* touch, mw::Event* event) { onTouchCancelled(touch, event); };
    mw::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_touchListener, this);
}

void MoreAppContainer::onExit()
{
    if (_touchListener) {
        mw::Director::getInstance()->getEventDispatcher()->removeEventListener(_touchListener);
        _touchListener = nullptr;
    }
    Layer::onExit();
}

// Also runs when the gallery is entered again; startMoreAppLoad() then returns at once if the list
// is there.
void MoreAppContainer::onEnterTransitionDidFinish()
{
    Layer::onEnterTransitionDidFinish();
    startMoreAppLoad();
}

// Used for the first load and for a retry from the offline notice. It may run while an older
// request is still open: the first answer that holds an array sets listLoaded, and later ones are
// dropped.
void MoreAppContainer::startMoreAppLoad()
{
    if (listLoaded) {
        return;
    }
    requestOk = false;
    showLoading();
    getResultFromURL(AdServiceClient::urlFor(AdServiceClient::kMoreAppPath));
}

void MoreAppContainer::getResultFromURL(const std::string& url)
{
    // The completion holds the layer, so an answer arriving after the gallery
    // has been popped meets a live object (and is dropped by its tag).
    mw::RefPtr<MoreAppContainer> self(this);
    const bool sent = AdServiceClient::postRequestParams(
        url, [self](const mw::HttpResponse& response) { self->onHttpRequestCompleted(response); });
    // A request that could not be sent is shown right away in the same manner as one that failed
    // later.
    if (!sent) {
        showOffline();
    }
}

void MoreAppContainer::onHttpRequestCompleted(const mw::HttpResponse& response)
{
    // Drops an answer that belongs to another scene's tag, or one that comes after the list has
    // been filled.
    if (response.tag != GlobalConfig::getInstance()->getSceneTag() || listLoaded) {
        return;
    }
    if (!response.succeeded) {
        showOffline();
        return;
    }
    responseText = response.bodyText();
    mw::logInfo("%s", responseText.c_str());
    if (AdAnswer::parse(answer, responseText) && answer.IsArray()) {
        const auto size = static_cast<std::int64_t>(answer.Size());
        // The array's size is an unsigned number, so it is capped at the largest value the signed
        // counters can hold.
        totalCount = static_cast<std::int32_t>(std::min<std::int64_t>(size, std::numeric_limits<std::int32_t>::max()));
        requestOk = true;
        // addPage() reads answer and totalCount, so both must be in place by now.
        addPage();
        listLoaded = true;
    }
    // An array, even an empty one, counts as success. The label is made at most once, however many
    // bad answers come.
    if (!requestOk && !_failureLabel) {
        _failureLabel = mw::Label::createWithSystemFont(kFailureText, "Arial", 30, mw::Size::ZERO,
                                                        mw::TextHAlignment::Center, mw::TextVAlignment::Center);
        _failureLabel->setPosition(visibleSize.width / 2, visibleSize.height / 2);
        addChild(_failureLabel, 3);
    }
    if (spinner) {
        spinner->setVisible(false);
    }
}

void MoreAppContainer::showOffline()
{
    mw::log("the app list could not be fetched");
    if (spinner) {
        spinner->setVisible(false);
    }
    _offlineNotice->setVisible(true);
}

void MoreAppContainer::showLoading()
{
    _offlineNotice->setVisible(false);
    if (spinner) {
        spinner->setVisible(true);
    }
}

bool MoreAppContainer::isOfflineNoticeShown() const
{
    return _offlineNotice && _offlineNotice->isVisible();
}

mw::Rect MoreAppContainer::offlineNoticeArea() const
{
    return {visibleOrigin.x, visibleOrigin.y + (visibleSize.height - kOfflineTapHeight) / 2, visibleSize.width,
            kOfflineTapHeight};
}

void MoreAppContainer::addPage()
{
    // The step is cut to what is left, so the index never passes the end: with 20 elements the
    // calls look at 0 to 7, 8 to 15 and 16 to 19. After the last one _nextElement equals
    // totalCount and the button is hidden.
    const std::int32_t end = _nextElement + std::min(kPageSize, totalCount - _nextElement);
    for (; _nextElement < end; ++_nextElement) {
        const rapidjson::Value& element = answer[static_cast<rapidjson::SizeType>(_nextElement)];
        // Elements that are not objects are passed over but still use up their place in the page,
        // so a page can add fewer than kPageSize rows.
        if (element.IsObject()) {
            addMoreAppCell(AdAnswer::elementText(element));
        }
    }
    loadMoreMenu->setVisible(_nextElement < totalCount);
}

void MoreAppContainer::addMoreAppCell(const std::string& json)
{
    MoreAppCell* cell = MoreAppCell::create();
    // A refused element leaves shownCount alone, so the next good one takes its place and no gap
    // appears in the list.
    if (!cell || !cell->initCell(json, kCellWidthShare * visibleSize.width, kRowHeight)) {
        return;
    }
    cell->setAnchorPoint(mw::Vec2(0.5f, 0));
    cell->setPosition(visibleSize.width / 2, rowBottom(shownCount));
    cells.emplace_back(cell);
    listNode->addChild(cell);
    // Must use the index of the row just added, hence before shownCount goes up.
    loadMoreMenu->setPosition(0, rowBottom(shownCount));
    ++shownCount;
}

void MoreAppContainer::menuNextCallback(mw::Ref*)
{
    // The number of rows so far is also the index of the first new one.
    const std::int32_t first = shownCount;
    addPage();
    // Scrolls so that the first new row's top meets the title bar. With 8 rows before, that row's
    // top is at -840 in the list, and raising the list by 8 * 105 = 840 brings it there. If the
    // page made no rows the list stays put.
    if (shownCount > first) {
        moveListTo(listHomeY() + kRowPitch * static_cast<float>(first));
    }
}

void MoreAppContainer::menuBackCallback(mw::Ref*)
{
    mw::Director::getInstance()->popScene();
}

void MoreAppContainer::onKeyReleased(mw::KeyCode code, mw::Event*)
{
    if (code == mw::KeyCode::Back) {
        menuBackCallback(this);
    }
}

bool MoreAppContainer::onTouchBegan(mw::Touch* touch, mw::Event*)
{
    // Stops a running scroll, so that listStart below is a fixed point for the drag to count from.
    listNode->stopAllActions();
    // Row boxes are in the list's space, so the touch is converted to match wherever the list has
    // been scrolled to.
    const mw::Vec2 inList = listNode->convertToNodeSpace(touch->getLocation());
    for (const mw::RefPtr<MoreAppCell>& cell : cells) {
        if (cell->getBoundingBox().containsPoint(inList)) {
            cell->select();
            selectedCell = cell;
            break;
        }
    }
    touchStart = touch->getLocation();
    listStart = listNode->getPosition();
    return true;
}

void MoreAppContainer::onTouchMoved(mw::Touch* touch, mw::Event*)
{
    // Measured from the start of the touch, not from the last move, so that small steps do not add
    // up to an error.
    const float dy = touch->getLocation().y - touchStart.y;
    // Past 20 units up or down the touch is a drag and gives up its row for good, even if the
    // finger comes back.
    if (std::fabs(dy) > kTapSlop && selectedCell) {
        selectedCell->deselect();
        selectedCell = nullptr;
    }
    listNode->setPosition(listStart + mw::Vec2(0, dy));
}

void MoreAppContainer::onTouchEnded(mw::Touch* touch, mw::Event*)
{
    const mw::Rect retryArea = offlineNoticeArea();
    // Both ends of the touch must lie in the area, so a drag that merely ends on the notice sends
    // nothing.
    const bool tapOnNotice = retryArea.containsPoint(touchStart) && retryArea.containsPoint(touch->getLocation());
    if (isOfflineNoticeShown() && tapOnNotice) {
        startMoreAppLoad();
    }
    if (selectedCell) {
        // selectedCell is cleared before the page opens, and the local reference keeps the row
        // alive until it has been deselected.
        const mw::RefPtr<MoreAppCell> cell = selectedCell;
        selectedCell = nullptr;
        cell->active();
        cell->deselect();
    }
    updatePosition();
}

void MoreAppContainer::onTouchCancelled(mw::Touch*, mw::Event*)
{
    if (selectedCell) {
        selectedCell->deselect();
        selectedCell = nullptr;
    }
    updatePosition();
}

// Brings the list to rest within its bounds after a touch. Take a screen 960 high with listTop at
// 905: eight rows end at -835, which fits, so the list goes home. Sixteen end at -1675 and can
// scroll until that edge is 50 above the screen's bottom, or at 0 once the button is gone. In
// between, the list stays where it was let go.
void MoreAppContainer::updatePosition()
{
    if (!listLoaded) {
        return;
    }
    const float home = listHomeY();
    // An empty list, one dragged down past the top, or one whose rows all fit
    // below the title bar goes back to the top.
    if (cells.empty() || listNode->getPositionY() < home || cells.back()->getPositionY() >= -listTop) {
        moveListTo(home);
        return;
    }
    const float room = loadMoreMenu->isVisible() ? kLoadMoreRoom : 0;
    const float lastBottom = cells.back()->getPositionY();
    // The list's height plus the row's place in it, less the origin, gives the edge's height above
    // the bottom of the visible area.
    const float lastBottomOnScreen = listNode->getPositionY() + lastBottom - visibleOrigin.y;
    if (lastBottomOnScreen > room) {
        // Pulled up too far: the last row's bottom edge comes to rest at the height of room.
        moveListTo(visibleOrigin.y + room - lastBottom);
    }
}

void MoreAppContainer::moveListTo(float y)
{
    // A scroll still running would go on pulling towards its old target, so it is stopped first.
    listNode->stopAllActions();
    listNode->runAction(mw::MoveTo::create(kScrollSeconds, mw::Vec2(visibleOrigin.x, y)));
}

float MoreAppContainer::listHomeY() const
{
    // The list's anchor is its top, so this is the height of the title bar's lower edge.
    return visibleOrigin.y + listTop;
}

bool MoreAppContainer::isSpinnerShown() const
{
    return spinner && spinner->isVisible();
}

const char* MoreAppContainer::dumpSceneName() const
{
    return "MoreAppContainer";
}

void MoreAppContainer::dumpState(DumpWriter& out) const
{
    out.field("shownCount", static_cast<int>(shownCount));
    out.field("totalCount", static_cast<int>(totalCount));
    out.field("requestOk", requestOk);
    out.field("listLoaded", listLoaded);
}
