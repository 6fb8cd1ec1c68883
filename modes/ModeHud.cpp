/*
 * Puts together the nodes that stand around a board and hands back those a scene needs later;
 * nothing is kept here between calls. Pictures come from frameSprite() and fileSprite(), which
 * fall back to an empty sprite, so the builders use the results without a check. Buttons are made
 * by makeButton() or textButton() and gathered into a menu by addButtonMenu(). The win and lose
 * panels share buildPanelBase() and addButtonRow(), while the pause panel does its own layout. All
 * three start hidden, with a blocker under their pictures and buttons.
 */
#include "modes/ModeHud.h"

#include "shell/AdvertisementWrapper.h"

#include "mw/CallFunc.h"
#include "mw/DelayTime.h"
#include "mw/Log.h"
#include "mw/MenuItemImage.h"
#include "mw/MoveTo.h"
#include "mw/RepeatForever.h"
#include "mw/RotateBy.h"
#include "mw/Sequence.h"

#include <cstdarg>
#include <cstdio>
#include <tuple>
#include <vector>

namespace {

constexpr int kTopBarZ = 8;
constexpr float kTopBarScale = 0.95f;
constexpr int kLeavesZ = 5;
constexpr float kLeavesOffsetX = 190;
constexpr float kLeavesOverlap = 35;
constexpr float kPauseButtonOffsetX = 174;
constexpr float kPauseButtonScale = 0.7f;
constexpr float kPausePanelLift = 100;
constexpr float kPanelButtonScale = 1.3f;
// The rate, more-apps and sound buttons of the pause panel stand this far apart.
constexpr float kBottomRowStep = 100;
constexpr float kPanelPictureLift = 100;
constexpr float kPanelMenuDrop = 150;
// At this rate the light rays take ten seconds for a full turn.
constexpr float kLightRaysDegreesPerSecond = 36;
constexpr int kPanelTextZ = 3;
constexpr std::uint8_t kBlockerOpacity = 200;
constexpr int kReadyGoZ = 5;

mw::Vec2 centre(const mw::Size& size)
{
    return {size.width / 2, size.height / 2};
}

// Slides a picture in to the middle of the screen after `delay`, holds it for
// half a second, slides it out to the right and removes it.
void slideThrough(mw::Node* picture, float delay, const ModeHud::ScreenArea& area)
{
    const float w = area.size.width;
    const float h = area.size.height;
    // Three equal steps of 1.5 / 3 = 0.5 s. With a delay of 1 the picture reaches the middle at
    // 1.5 s, leaves it at 2 s and is removed at 2.5 s, so a pass ends kBannerPassSeconds after its
    // delay.
    const float step = ModeHud::kBannerPassSeconds / 3;
    picture->runAction(
        mw::Sequence::create(mw::DelayTime::create(delay), mw::MoveTo::create(step, mw::Vec2(w / 2, h / 2)),
                             mw::DelayTime::create(step), mw::MoveTo::create(step, mw::Vec2(w + 200, h / 2)),
                             mw::CallFunc::create([picture] { picture->removeFromParent(); })));
}

} // namespace

ModeHud::TopBar ModeHud::buildTopBar(mw::Node* scene, const ScreenArea& area, const char* scorePanelFrame,
                                     const char* secondaryPanelFrame, const Callback& onPause)
{
    const float w = area.size.width;
    const float h = area.size.height;
    TopBar top;
    top.bar = frameSprite("top.png");
    // Hung by its top centre, the bar stays flush with the top of the area whatever its scale.
    top.bar->setAnchorPoint({0.5f, 1});
    top.bar->setPosition(area.origin + mw::Vec2(w / 2, h));
    top.bar->setScale(kTopBarScale);
    scene->addChild(top.bar, kTopBarZ);
    // The bar's own size, before kTopBarScale. The bar's children are placed by it in the bar's
    // space; the leaves, which are children of the scene, use its height too.
    const mw::Size t = top.bar->getContentSize();

    top.menu = mw::Menu::create();
    top.menu->setPosition(area.origin);
    top.bar->addChild(top.menu, 2);
    // The position is left empty because it depends on the button's size, which is known only once
    // the button is made.
    auto* pause = makeButton({"time_pause.png", "time_pause_click.png", {}, onPause, kPauseButtonScale});
    const mw::Size b = pause->getContentSize();
    // Half the button's width is added so that its unscaled left edge is kPauseButtonOffsetX from
    // the bar's middle: a button 100 wide has its centre at 50 + 174 = 224.
    pause->setPosition(t.width / 2 + b.width / 2 + kPauseButtonOffsetX, t.height - b.height / 2 - 4);
    top.menu->addChild(pause);

    auto* leftLeaves = frameSprite("leaves_left.png");
    leftLeaves->setAnchorPoint({1, 1});
    // The overlap lifts the leaves' top edge above the bar's lower edge: with h = 960 and a bar
    // 120 high they hang from 960 - 120 + 35 = 875. Their lower z keeps them behind the bar.
    leftLeaves->setPosition(w / 2 - kLeavesOffsetX, h - t.height + kLeavesOverlap);
    scene->addChild(leftLeaves, kLeavesZ);
    auto* rightLeaves = frameSprite("leaves.png");
    rightLeaves->setAnchorPoint({0, 1});
    rightLeaves->setPosition(w / 2 + kLeavesOffsetX, h - t.height + kLeavesOverlap);
    scene->addChild(rightLeaves, kLeavesZ);

    std::tie(top.scorePanel, top.scoreLabel) =
        addLabelledPanel(top.bar, scorePanelFrame, {t.width / 2 - 120, t.height / 2 + 10});
    std::tie(top.secondaryPanel, top.secondaryLabel) =
        addLabelledPanel(top.bar, secondaryPanelFrame, {t.width / 2 + 80, t.height / 2 + 10});
    return top;
}

ModeHud::PausePanel ModeHud::buildPausePanel(mw::Node* scene, const ScreenArea& area, const PauseActions& actions,
                                             bool soundOn)
{
    PausePanel pause;
    pause.layer = mw::Node::create();
    pause.layer->setPosition(0, 0);
    pause.layer->setVisible(false);
    scene->addChild(pause.layer, kPanelZ);
    // This layer stays at (0, 0), so the area's origin has to be part of the blocker's position.
    // In buildPanelBase() the panel itself carries the origin instead.
    addBlocker(pause.layer, area, mw::Vec2::ZERO, area.origin + centre(area.size));

    auto* panel = fileSprite("Graphics/pause.png");
    panel->setAnchorPoint(mw::Vec2::ANCHOR_MIDDLE);
    panel->setPosition(area.origin + centre(area.size) + mw::Vec2(0, kPausePanelLift));
    pause.layer->addChild(panel, 1);
    const mw::Size p = panel->getContentSize();

    // Without a rating page the rate button is hidden and the other two of its row close up.
    const bool rating = AdvertisementWrapper::hasRatingPage();
    // With three buttons the row stands at -100, 0 and +100 around the middle of the panel. With
    // two, rowX moves 50 to the left and they stand at -50 and +50, so the row stays centred.
    const float rowX = p.width / 2 - (rating ? 0 : kBottomRowStep / 2);
    const float rowY = p.height / 2 - 200;
    // This item is handed back to the caller, since its picture has to change with each switch of
    // the sound. It is made with the "on" picture in either case, and showSoundState() then sets
    // the right one.
    pause.soundToggleItem =
        makeButton({"btn_soundon.png", "btn_soundon.png", {rowX + kBottomRowStep, rowY}, actions.audioToggle});
    showSoundState(pause.soundToggleItem, soundOn);
    mw::MenuItemSprite* rate =
        makeButton({"btn_rate.png", "btn_rate_click.png", {rowX - kBottomRowStep, rowY}, actions.rate});
    // The rate button is made and added to the menu even when it is hidden, so the list below is
    // the same in both cases.
    rate->setVisible(rating);
    // The negative scale of the resume button mirrors its picture on both axes, which amounts to
    // half a turn; its size is still 1.3 times the original.
    addButtonMenu(panel, area.origin, 2,
                  {makeButton({"next_btn.png",
                               "next_btn_click.png",
                               {p.width / 2, p.height / 2 + 15},
                               actions.resume,
                               -kPanelButtonScale}),
                   makeButton({"btn_restart.png",
                               "btn_restartclick.png",
                               {p.width / 4 + 20, p.height / 2 - 65},
                               actions.restart,
                               kPanelButtonScale}),
                   makeButton({"btn_home.png",
                               "btn_homeclick.png",
                               {3 * p.width / 4 - 20, p.height / 2 - 65},
                               actions.home,
                               kPanelButtonScale}),
                   rate, makeButton({"btn_more.png", "btn_moreclick.png", {rowX, rowY}, actions.moreApps}),
                   pause.soundToggleItem, textButton(kHowToPlayText, {p.width / 2, rowY - kHowToPlayDrop}, actions.howToPlay)});
    return pause;
}

mw::MenuItem* ModeHud::textButton(const std::string& caption, mw::Vec2 position, const Callback& action,
                                  float fontSize)
{
    auto* item = mw::MenuItem::create(action);
    mw::Label* text = makeLabel(caption, fontSize);
    text->setColor(kHowToPlayColor);
    text->enableOutline(kHowToPlayRim, 2);
    const mw::Size size = text->getContentSize();
    // The item takes its size from the text, with kHowToPlayMargin on the left and right and half
    // of it above and below: a text of 150 x 30 gives an item of 174 x 42. The text is then
    // centred in it as a child.
    item->setContentSize({size.width + 2 * kHowToPlayMargin, size.height + kHowToPlayMargin});
    text->setPosition(item->getContentSize().width / 2, item->getContentSize().height / 2);
    item->addChild(text);
    item->setPosition(position);
    return item;
}

mw::Node* ModeHud::buildWinPanel(mw::Node* scene, const ScreenArea& area, const char* badgeFile,
                                 std::initializer_list<Button> buttons)
{
    mw::Node* panel = buildPanelBase(scene, area);
    const mw::Vec2 picturePosition = centre(area.size) + mw::Vec2(0, kPanelPictureLift);
    auto* rays = fileSprite("Graphics/lightcompleted.png");
    // Rays and badge share one place and one z, so the order in which they are added is what puts
    // the badge in front.
    rays->setPosition(picturePosition);
    rays->runAction(mw::RepeatForever::create(mw::RotateBy::create(1, kLightRaysDegreesPerSecond)));
    panel->addChild(rays, 1);
    auto* badge = fileSprite(badgeFile);
    badge->setPosition(picturePosition);
    panel->addChild(badge, 1);
    addButtonRow(panel, area, buttons);
    return panel;
}

mw::Node* ModeHud::buildLosePanel(mw::Node* scene, const ScreenArea& area, const char* pictureFile,
                                  std::initializer_list<Button> buttons)
{
    mw::Node* panel = buildPanelBase(scene, area);
    auto* picture = fileSprite(pictureFile);
    picture->setPosition(centre(area.size) + mw::Vec2(0, kPanelPictureLift));
    panel->addChild(picture, 1);
    addButtonRow(panel, area, buttons);
    return panel;
}

mw::Label* ModeHud::replacePanelText(mw::Node* panel, const PanelText& text)
{
    // The earlier label of this name leaves the panel here, so a pointer returned by a previous
    // call for the same name must not be used any more.
    panel->removeChildByName(text.name, true);
    mw::Label* label = makeLabel(text.text, kPanelFontSize);
    label->setName(text.name);
    label->setAnchorPoint(text.anchor);
    label->setPosition(text.position);
    label->setScale(text.scale);
    // Without a colour the label keeps the one it was made with, which is not the same as setting
    // white.
    if (text.color) {
        label->setColor(*text.color);
    }
    panel->addChild(label, kPanelTextZ);
    return label;
}

void ModeHud::runReadyGo(mw::Node* scene, const ScreenArea& area, const mw::Rect& screen, float goDelay)
{
    const float w = area.size.width;
    const float h = area.size.height;
    auto* ready = frameSprite("ready.png");
    // Half the picture's height above the top of the whole screen, not of the area: with the top
    // at 1000 and a picture 80 high its centre waits at 1040, just out of sight.
    ready->setPosition(w / 2, screen.getMaxY() + ready->getContentSize().height / 2);
    auto* go = frameSprite("go.png");
    go->setPosition(-200, h / 2);
    scene->addChild(ready, kReadyGoZ);
    scene->addChild(go, kReadyGoZ);
    // The two passes run on separate timers. "Ready" is gone after 1 + 1.5 = 2.5 s, so a goDelay
    // below that makes the two overlap.
    slideThrough(ready, 1, area);
    slideThrough(go, goDelay, area);
}

void ModeHud::showSoundState(mw::MenuItemSprite* soundToggleItem, bool soundOn)
{
    soundToggleItem->setNormalImage(frameSprite(soundOn ? "btn_soundon.png" : "btn_soundoff.png"));
}

std::string ModeHud::format(const char* pattern, ...)
{
    // A text longer than 127 characters is cut, because vsnprintf never writes past the size it is
    // given and keeps one place for the closing zero.
    char text[128];
    std::va_list arguments;
    va_start(arguments, pattern);
    std::vsnprintf(text, sizeof text, pattern, arguments);
    va_end(arguments);
    return text;
}

mw::Label* ModeHud::makeLabel(const std::string& text, float size)
{
    if (mw::Label* label = mw::Label::createWithTTF(text, kFont, size)) {
        // Callers use the label without a null check, so a font that cannot be loaded must still
        // lead to some label, made by the line below.
        return label;
    }
    return mw::Label::createWithSystemFont(text, "Arial", size);
}

mw::Sprite* ModeHud::frameSprite(const char* frameName)
{
    if (mw::Sprite* sprite = mw::Sprite::createWithSpriteFrameName(frameName)) {
        return sprite;
    }
    mw::log("missing sprite frame %s", frameName);
    return mw::Sprite::create();
}

mw::Sprite* ModeHud::fileSprite(const char* fileName)
{
    if (mw::Sprite* sprite = mw::Sprite::create(fileName)) {
        return sprite;
    }
    mw::log("missing picture %s", fileName);
    return mw::Sprite::create();
}

mw::MenuItemSprite* ModeHud::makeButton(const Button& button)
{
    auto* item =
        mw::MenuItemSprite::create(frameSprite(button.normalFrame), frameSprite(button.pressedFrame), button.action);
    item->setAnchorPoint(mw::Vec2::ANCHOR_MIDDLE);
    item->setPosition(button.position);
    item->setScale(button.scale);
    return item;
}

mw::Node* ModeHud::buildPanelBase(mw::Node* scene, const ScreenArea& area)
{
    auto* panel = mw::Node::create();
    // With the origin in the panel, everything added to it can be placed as if the area began at
    // (0, 0). The panel stays hidden until its scene shows it.
    panel->setPosition(area.origin);
    panel->setVisible(false);
    scene->addChild(panel, kPanelZ);
    addBlocker(panel, area, centre(area.size), mw::Vec2::ZERO);
    return panel;
}

// Covers the whole area with one stretched menu item at z 0, under the panel's pictures at 1 and
// its buttons at 2. The item has no action of its own. Its centre is the sum of the two positions,
// so a caller may put the offset into either.
void ModeHud::addBlocker(mw::Node* parent, const ScreenArea& area, mw::Vec2 menuPosition, mw::Vec2 itemPosition)
{
    auto* blocker = mw::MenuItemImage::create("Graphics/blank.png", "Graphics/blank.png");
    mw::MenuItem* item = blocker;
    if (blocker == nullptr) {
        mw::log("missing picture %s", "Graphics/blank.png");
        item = mw::MenuItem::create();
        item->setContentSize({1, 1});
    }
    const mw::Size picture = item->getContentSize();
    item->setOpacity(kBlockerOpacity);
    item->setScale(area.size.width / picture.width, area.size.height / picture.height);
    item->setPosition(itemPosition);
    addButtonMenu(parent, menuPosition, 0, {item});
}

mw::Menu* ModeHud::addButtonMenu(mw::Node* parent, mw::Vec2 position, int z, const std::vector<mw::MenuItem*>& items)
{
    auto* menu = mw::Menu::createWithArray(items);
    menu->setPosition(position);
    parent->addChild(menu, z);
    return menu;
}

void ModeHud::addButtonRow(mw::Node* panel, const ScreenArea& area, std::initializer_list<Button> buttons)
{
    std::vector<mw::MenuItem*> items;
    for (const Button& button : buttons) {
        items.push_back(makeButton(button));
    }
    // Button positions count from this point, not from the panel's corner. In an area of 640 x 960
    // the menu is at (320, 330), so a button at {100, 20} appears at (420, 350).
    addButtonMenu(panel, centre(area.size) - mw::Vec2(0, kPanelMenuDrop), 2, items);
}

std::pair<mw::Node*, mw::Label*> ModeHud::addLabelledPanel(mw::Sprite* bar, const char* frame, mw::Vec2 position)
{
    auto* panel = frameSprite(frame);
    panel->setAnchorPoint(mw::Vec2::ANCHOR_MIDDLE);
    panel->setPosition(position);
    bar->addChild(panel, 2);
    const mw::Size s = panel->getContentSize();
    // The label is a child of the panel and so moves and scales with it. It shows "0" until the
    // scene writes a value.
    mw::Label* label = makeLabel("0", kHudFontSize);
    label->setAnchorPoint(mw::Vec2::ANCHOR_MIDDLE);
    label->setPosition(s.width / 2, s.height / 2 + 4);
    label->setColor(mw::Color3B::WHITE);
    panel->addChild(label, 2);
    return {panel, label};
}
