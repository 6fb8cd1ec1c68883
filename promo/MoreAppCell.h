#pragma once

#include "mw/Node.h"
#include "mw/RefPtr.h"
#include "mw/Size.h"
#include "mw/Vec2.h"

#include <rapidjson/document.h>

#include <cstddef>
#include <string>

namespace mw {
class Sprite;
class Texture2D;
} // namespace mw

// One row of the more-apps gallery: the app's thumbnail (a turning loading
// icon until it arrives), its title, its description, a badge marking it free
// and its stars, over a background that lights up while the row is selected.
// Built from one element of the ad service's app list as JSON text: an object
// without "ErrorCode" whose "appUrl", "thumbnailUrl", "title", "description"
// and "star" are texts. Positions are in the cell, origin at its bottom-left;
// the row's height is also the thumbnail's square. At most kMaxStars stars.
class MoreAppCell : public mw::Node {
public:
    static constexpr int kMaxStars = 5;
    // The most characters of the title and the description a row shows; longer
    // ones are cut, ending with an ellipsis.
    static constexpr std::size_t kLongestTitle = 64;
    static constexpr std::size_t kLongestDescription = 200;

    static MoreAppCell* create();
    bool init() override;

    // Reads the app and builds the row at width x height; false (nothing
    // built) when the text does not describe an app.
    bool initCell(const std::string& json, float width, float height);
    bool createCell();

    void select();
    void deselect();
    bool isSelected() const;
    // Opens the app's page through the host.
    void active();

    void onPreLoadImage();
    void onFinishLoadImage(mw::Texture2D* texture);

    const std::string& getTitle() const { return title; }
    const std::string& getAppUrl() const { return appUrl; }
    // The stars shown (0 to kMaxStars).
    int getStarCount() const { return _starCount; }
    // The thumbnail's sprite, or null before the picture came.
    mw::Sprite* getThumbnail() const { return _thumbnail; }
    bool isLoadingIconShown() const;

private:
    void addBackground();
    void addTexts();
    void addStars();
    void addLoadingIcon();

    mw::Size visibleSize;
    mw::Vec2 visibleOrigin;
    std::string thumbnailUrl;
    std::string appUrl;
    std::string title;
    std::string description;
    std::string star;
    rapidjson::Document answer;
    float cellWidth = 0;
    float cellHeight = 0;
    mw::RefPtr<mw::Sprite> highlight;
    mw::RefPtr<mw::Sprite> loadingIcon;
    mw::RefPtr<mw::Sprite> _thumbnail;
    int _starCount = 0;
};
