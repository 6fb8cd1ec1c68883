#pragma once

#include "shell/Dumpable.h"
#include "mw/services/HttpResponse.h"
#include "mw/Layer.h"
#include "mw/Rect.h"
#include "mw/RefPtr.h"
#include "mw/Size.h"
#include "mw/Vec2.h"

#include <rapidjson/document.h>

#include <cstdint>
#include <string>
#include <vector>

class MoreAppCell;

namespace mw {
class EventListenerTouchOneByOne;
class Label;
class Menu;
class Node;
class Scene;
class Sprite;
} // namespace mw

// The more-apps gallery: a full-screen layer listing the maker's other apps,
// fetched from the ad web service's more-apps path as a JSON array, one
// MoreAppCell row per usable element. Rows are 100 high with their bottom
// edges 105 apart, in a list that hangs from the bottom of the title bar and
// scrolls by dragging; on release it snaps back within its bounds. Eight rows
// come first and up to eight more per press of the load-more button, which
// hangs below the last row while elements are left. A touch that does not
// move more than kTapSlop opens the row's page. The back button and the back
// key pop the scene.
//
// A request that fails (no service address, refused, timed out, an HTTP
// error) stops the spinner and shows the offline notice in the middle of the
// screen; a tap on the notice sends the request again. An answer that is not a
// JSON array shows "Load More App Failed!" instead, as it always has.
//
// The list keeps the index of the next answer element to look at apart from
// the number of rows made, so elements that make no row are skipped once.
// Positions are in the layer (screen) unless said otherwise.
class MoreAppContainer : public mw::Layer, public Dumpable {
public:
    static constexpr int kPageSize = 8;
    static constexpr float kRowHeight = 100;
    static constexpr float kRowPitch = 105;
    static constexpr float kTapSlop = 20;
    static constexpr float kScrollSeconds = 0.3f;

    static mw::Scene* createScene();
    static MoreAppContainer* create();

    MoreAppContainer();
    ~MoreAppContainer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override;
    bool onTouchBegan(mw::Touch* touch, mw::Event* event) override;
    void onTouchMoved(mw::Touch* touch, mw::Event* event) override;
    void onTouchEnded(mw::Touch* touch, mw::Event* event) override;
    // A cancelled touch opens nothing; the list snaps back as on release.
    void onTouchCancelled(mw::Touch* touch, mw::Event* event) override;
    void onKeyReleased(mw::KeyCode code, mw::Event* event) override;

    void startMoreAppLoad();
    void getResultFromURL(const std::string& url);
    void onHttpRequestCompleted(const mw::HttpResponse& response);
    void addMoreAppCell(const std::string& json);
    void updatePosition();
    void menuBackCallback(mw::Ref* sender);
    void menuNextCallback(mw::Ref* sender);

    const char* dumpSceneName() const override;
    void dumpState(DumpWriter& out) const override;

    const std::vector<mw::RefPtr<MoreAppCell>>& getCells() const { return cells; }
    mw::Node* getListNode() const { return listNode; }
    mw::Menu* getLoadMoreMenu() const { return loadMoreMenu; }
    float getListTop() const { return listTop; }
    int getShownCount() const { return shownCount; }
    int getTotalCount() const { return totalCount; }
    bool isRequestOk() const { return requestOk; }
    bool isListLoaded() const { return listLoaded; }
    bool isSpinnerShown() const;
    // The "Load More App Failed!" text, or null while there is none.
    mw::Label* getFailureLabel() const { return _failureLabel; }
    // Whether the notice of a failed request shows, and the tap area that retries it.
    bool isOfflineNoticeShown() const;
    mw::Rect offlineNoticeArea() const;

private:
    void initMoreApp();
    void addBlocker();
    void addBackground();
    float addTitleBar();
    void addBackButton(float titleHeight);
    void addLoadMoreButton();
    void addSpinner();
    void addOfflineNotice();
    // The request failed: the spinner gives way to the offline notice.
    void showOffline();
    // The request is under way: the spinner turns and the notice is hidden.
    void showLoading();
    // Adds rows from the answer elements from nextElement on, looking at up to
    // kPageSize of them, then shows or hides the load-more button.
    void addPage();
    void moveListTo(float y);
    float listHomeY() const;

    mw::Size visibleSize;
    mw::Vec2 visibleOrigin;
    std::string responseText;
    rapidjson::Document answer;
    std::vector<mw::RefPtr<MoreAppCell>> cells;
    mw::RefPtr<MoreAppCell> selectedCell;
    mw::Vec2 touchStart;
    mw::Vec2 listStart;
    mw::RefPtr<mw::Menu> loadMoreMenu;
    mw::RefPtr<mw::Node> listNode;
    mw::RefPtr<mw::Sprite> spinner;
    float listTop = 0;
    bool requestOk = false;
    bool listLoaded = false;
    std::int32_t shownCount = 0;
    std::int32_t totalCount = 0;
    std::int32_t _nextElement = 0;
    mw::RefPtr<mw::EventListenerTouchOneByOne> _touchListener;
    mw::RefPtr<mw::Label> _failureLabel;
    mw::RefPtr<mw::Node> _offlineNotice;
};
