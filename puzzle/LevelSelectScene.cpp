/*
 * Builds a paged grid of level buttons from the settings store and starts the chosen level. init
 * sets the screen measures and the audio engine that the rest relies on, then initLevelSelection
 * decides which levels are open, records that in _levelStates and has makeLevelButton turn each
 * record into a button. From then on update compares the grid's page with shownPage and calls
 * updateLevelList when they differ, so the lit indicator follows swipes. Taps come back through
 * levelSelectCallback, which finds the level in the button's tag; the back button and the back key
 * share menuBackCallback.
 */
#include "puzzle/LevelSelectScene.h"

#include "shell/GlobalConfig.h"
#include "shell/HomeBackground.h"
#include "shell/Services.h"
#include "shell/SettingsKeys.h"
#include "puzzle/PuzzleModeScene.h"
#include "shell/GameEvents.h"

#include "mw/Create.h"
#include "mw/Director.h"
#include "mw/EventListenerKeyboard.h"
#include "mw/EventListenerTouchOneByOne.h"
#include "mw/Label.h"
#include "mw/Log.h"
#include "mw/Menu.h"
#include "mw/MenuItemSprite.h"
#include "mw/Scene.h"
#include "mw/TransitionFade.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Tallest band the five rows are spread over; on a taller screen the row height stops growing
// here.
constexpr float kDesignHeight = 800;
constexpr int kHighestStars = 3;
const mw::Color3B kNumberColor{50, 0, 0};

// A sprite of a frame from the sprite-frame cache; an empty sprite (and a log
// line) when the sheets lack the frame, so a missing picture never breaks the scene.
mw::Sprite* frameSprite(const std::string& name)
{
    if (mw::Sprite* sprite = mw::Sprite::createWithSpriteFrameName(name)) return sprite;
    mw::log("missing sprite frame %s", name.c_str());
    return mw::Sprite::create();
}

// Frame numbers start at 1 while stars start at 0, so no stars gives level_star_001.png and three
// stars level_star_004.png.
std::string starFrameName(int stars)
{
    char name[32];
    std::snprintf(name, sizeof name, "level_star_%03d.png", stars + 1);
    return name;
}

} // namespace

mw::Scene* LevelSelectScene::createScene()
{
    auto* scene = mw::Scene::create();
    if (auto* layer = create()) scene->addChild(layer);
    return scene;
}

LevelSelectScene* LevelSelectScene::create()
{
    return mw::makeObject<LevelSelectScene>();
}

LevelSelectScene::~LevelSelectScene() = default;

bool LevelSelectScene::init()
{
    if (!Layer::init()) return false;
    auto* director = mw::Director::getInstance();
    visibleSize = director->getVisibleSize();
    visibleOrigin = director->getVisibleOrigin();
    // playButtonSound and levelSelectCallback use this pointer unchecked, so it has to be set
    // before a button can fire.
    audioEngine = &Services::audio();

    GameEvents::current().screenShown("LevelSelectScene");
    GlobalConfig::getInstance()->setSceneTag("LevelSelectScene");

    auto* back = mw::MenuItemSprite::create(frameSprite("btn_back.png"), frameSprite("btn_backclick.png"),
                                            [this](mw::Ref* sender) { menuBackCallback(sender); });
    const mw::Size backSize = back->getContentSize();
    back->setPosition(visibleOrigin.x + backSize.width / 2, visibleOrigin.y + visibleSize.height - backSize.height / 2);
    back->setScale(0.9f);
    auto* backMenu = mw::Menu::create(back);
    // With the menu at the origin, the back button's position above is in the layer's own
    // coordinates.
    backMenu->setPosition(0, 0);
    addChild(backMenu, 4);

    if (auto* background = HomeBackground::create(visibleSize, visibleOrigin)) {
        addChild(background, 0);
    }

    // update uses levelGrid without a null check, so the grid is built before updates are
    // scheduled.
    initLevelSelection();
    scheduleUpdate();
    setTouchEnabled(true);
    return true;
}

void LevelSelectScene::initLevelSelection()
{
    shownPage = 1;
    // These two stay off screen and only lend their frames to updateLevelList, which puts them on
    // the visible indicators.
    indicatorOnSprite = frameSprite("tr_on.png");
    indicatorOffSprite = frameSprite("tr_off.png");
    for (mw::Sprite* offScreen : {indicatorOnSprite.get(), indicatorOffSprite.get()}) {
        offScreen->setPosition(-1000, -1000);
        addChild(offScreen);
    }
    litIndicator = nullptr;

    auto* indicatorHolder = mw::Node::create();
    indicatorHolder->setPosition(visibleOrigin.x + visibleSize.width / 2, 75);
    indicatorHolder->setScale(0.8f);
    addChild(indicatorHolder, 2);

    // Only open levels not yet completed use up a free place. With levels 0 and 1 completed, 2, 3
    // and 4 are the free ones and lastOpen is 4; with only level 10 completed, 0, 1 and 2 are free
    // and lastOpen is 10.
    int free = kFreeLevels;
    int lastOpen = 0;
    std::vector<mw::MenuItem*> items;
    for (int level = 0; level < kLevelCount; ++level) {
        const BoolSetting completedKey = SettingsKeys::unlockedLevel(level);
        const bool completed = Services::settings().getBoolForKey(completedKey.key, completedKey.defaultValue);
        const bool open = completed || free > 0;
        if (open && !completed) --free;
        if (open) lastOpen = level;
        // makeLevelButton reads open from this record and fills in the stars, so the record must
        // be written before the button is made.
        _levelStates[static_cast<std::size_t>(level)] = {open, 0};
        items.push_back(makeLevelButton(level));
    }

    // The grid keeps to the design's height, centred: a taller screen shows
    // more of the scenery above and below it, not wider gaps. The grid counts
    // its rows' places from the window's height (SlidingMenuGrid), which a
    // taller window's extra height shifts: its position makes up for that.
    const float bandHeight = std::min(visibleSize.height, kDesignHeight);
    // With the origin at 0, a height of 800 gives 800. A height of 1000 gives 900 for the top of
    // the centred band plus the 200 of extra height, so 1100.
    const float bandTop = visibleOrigin.y + (visibleSize.height + bandHeight) / 2 + (visibleSize.height - bandHeight);
    // A width of 480 gives columns of 90, and a band of 800 gives rows of 100.
    const float columnWidth = (visibleSize.width - 120) / 4;
    const float rowHeight = (bandHeight - 300) / 5;
    // Four columns by five rows must stay equal to kLevelsPerPage, and kLevelCount divided by that
    // must stay equal to numberOfPages, or the indicators no longer match the grid.
    levelGrid = SlidingMenuGrid::menuWithArray(
        items, 4, 5, mw::Vec2(visibleOrigin.x - 2 * columnWidth + columnWidth / 2, bandTop - 2 * rowHeight - 50),
        mw::Vec2(columnWidth, rowHeight));
    levelGrid->SetSwipeDeadZone(20);
    levelGrid->gotoPage(0, false);

    for (int page = 0; page < numberOfPages(); ++page) {
        mw::Sprite* indicator = frameSprite("tr_off.png");
        // Spaces the indicators 70 apart around the holder's centre: pages 0 to 4 land at -140,
        // -70, 0, 70 and 140, before the holder's scale.
        indicator->setPosition((page - 5.0f / 2) * 70 + 35, -15);
        indicatorHolder->addChild(indicator);
        pageIndicators[static_cast<std::size_t>(page)] = indicator;
    }

    addChild(levelGrid, 2);
    // The page comes from the highest open level: lastOpen 45 gives 45 / 20 + 1 = 3.
    // updateLevelList then lights the first indicator, as shownPage is still 1, and update moves
    // the light if the grid stands on another page.
    levelGrid->gotoPage(lastOpen / kLevelsPerPage + 1, false);
    updateLevelList();
}

// Expects _levelStates[level].open to be set already. A locked level keeps the disabled item and
// its stars stay 0; an open one gets its number, counted from 1, and the stars read from the
// settings.
mw::MenuItem* LevelSelectScene::makeLevelButton(int level)
{
    auto* item = mw::MenuItemSprite::create(frameSprite("level_btn.png"), frameSprite("level_btn_click.png"),
                                            frameSprite("level_btn_lock.png"),
                                            [this](mw::Ref* sender) { levelSelectCallback(sender); });
    // levelSelectCallback reads the level back from this tag.
    item->setTag(level);
    item->setEnabled(false);
    // The keyboard highlight walks the locked tiles too; Enter on one does nothing.
    item->setHighlightableWhileDisabled(true);
    LevelState& state = _levelStates[static_cast<std::size_t>(level)];
    if (state.open) {
        item->setEnabled(true);
        const mw::Size size = item->getContentSize();
        if (auto* number = mw::Label::createWithTTF(std::to_string(level + 1), "fonts/UVN Da Lat.ttf", 40)) {
            number->setAnchorPoint(mw::Vec2::ANCHOR_MIDDLE);
            number->setColor(kNumberColor);
            number->setScale(1);
            number->setPosition(size.width / 2, size.height / 2 + 5);
            item->addChild(number, 1);
        }
        // A damaged store may hold any number: show it as the nearest real star count.
        const IntSetting starsKey = SettingsKeys::puzzleHighStar(level);
        state.stars =
            std::clamp(Services::settings().getIntegerForKey(starsKey.key, starsKey.defaultValue), 0, kHighestStars);
        mw::Sprite* stars = frameSprite(starFrameName(state.stars));
        stars->setScale(1.1f);
        stars->setPosition(size.width / 2, 0);
        item->addChild(stars);
    }
    item->setScale(0.8f);
    return item;
}

void LevelSelectScene::onEnter()
{
    Layer::onEnter();
    setKeypadEnabled(true);
}

void LevelSelectScene::onKeyReleased(mw::KeyCode code, mw::Event*)
{
    if (code == mw::KeyCode::Back) menuBackCallback(nullptr);
}

// The grid's page counts from 0 and shownPage from 1, hence the added 1. Polling here catches a
// page change however it came about, and the indicators are touched only when the page differs.
void LevelSelectScene::update(float)
{
    const int gridPage = levelGrid->getCurrentPage() + 1;
    if (shownPage != gridPage) {
        shownPage = gridPage;
        updateLevelList();
    }
}

void LevelSelectScene::levelSelectCallback(mw::Ref* sender)
{
    playButtonSound();
    audioEngine->stopBackgroundMusic();
    const int level = static_cast<mw::Node*>(sender)->getTag();
    // The puzzle scene is built before the scene stack is touched, so a level that cannot be built
    // leaves the player on this screen.
    mw::Scene* puzzle = PuzzleModeScene::createScene({.mode = GameMode::Puzzle, .level = level});
    if (puzzle == nullptr) {
        mw::log("puzzle level %d could not be built", level);
        return;
    }
    auto* director = mw::Director::getInstance();
    // Popping to the root first makes replaceScene swap the root scene itself, so neither this
    // screen nor the old root stays beneath the puzzle.
    director->popToRootScene();
    director->replaceScene(mw::TransitionFade::create(0.5f, puzzle));
}

// The sender is ignored, which lets onKeyReleased pass null for the back key.
void LevelSelectScene::menuBackCallback(mw::Ref*)
{
    playButtonSound();
    mw::Director::getInstance()->popToRootScene();
}

void LevelSelectScene::updateLevelList()
{
    // pageIndicators is indexed with shownPage - 1, so a page outside 1 to 5 is dropped and the
    // old light stays on.
    if (shownPage < 1 || shownPage > numberOfPages()) return;
    mw::Sprite* indicator = pageIndicators[static_cast<std::size_t>(shownPage - 1)];
    // The old light goes out first, so relighting the same page leaves it lit.
    if (litIndicator != nullptr) litIndicator->setSpriteFrame(indicatorOffSprite->getSpriteFrame());
    indicator->setSpriteFrame(indicatorOnSprite->getSpriteFrame());
    litIndicator = indicator;
}

// shownPage counts from 1 and currentPage from 0, so they normally differ by one; right after a
// page change they can disagree until the next update.
void LevelSelectScene::dumpState(DumpWriter& out) const
{
    out.field("shownPage", shownPage);
    out.field("currentPage", levelGrid->getCurrentPage());
    out.beginArray("levels");
    for (int level = 0; level < kLevelCount; ++level) {
        const LevelState& state = _levelStates[static_cast<std::size_t>(level)];
        out.beginObject();
        out.field("index", level);
        out.field("open", state.open);
        out.field("stars", state.stars);
        out.endObject();
    }
    out.endArray();
}

void LevelSelectScene::playButtonSound()
{
    audioEngine->playEffect(GlobalConfig::getAudioFilePath("Button"), false, 1, 0, 1);
}
