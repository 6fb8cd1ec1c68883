/*
 * Runs a map editor: a touch on the board places, recolours or deletes a bubble, depending on the
 * tool picked from the palette. The chosen tool is selectedType, where a negative value stands for
 * deleting. placedBubbles is the map being edited, while mapData only carries it to and from
 * files: saving rebuilds mapData from the bubbles, and loading fills it first and then rebuilds
 * the bubbles from it. getRealPositonOfGrid() and getGridInPosition() translate between cells and
 * points in boardNode's space and have to be changed together.
 */
#include "puzzle/EditorScene.h"

#include "board/BubbleKind.h"
#include "shell/Navigation.h"
#include "shell/Services.h"

#include "mw/Create.h"
#include "mw/DelayTime.h"
#include "mw/Director.h"
#include "mw/EventListenerKeyboard.h"
#include "mw/EventListenerTouchOneByOne.h"
#include "mw/FadeOut.h"
#include "mw/FileUtils.h"
#include "mw/Hide.h"
#include "mw/Log.h"
#include "mw/Scene.h"
#include "mw/Sequence.h"
#include "mw/Sprite.h"
#include "mw/Touch.h"
#include "mw/TransitionFade.h"
#include "mw/ui/Button.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <optional>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

constexpr float kBoardY = 210;
constexpr float kWidgetScale = 0.7f;
constexpr float kButtonTitleSize = 25;
constexpr unsigned char kPlaceholderOpacity = 50;
constexpr float kMessageFontSize = 26;
constexpr float kMessageX = 310;
constexpr float kMessageTopMargin = 60;
constexpr float kSceneTransitionSeconds = 0.5f;
// Board points further off than this are no cell at all; it keeps the whole-number
// arithmetic of the cell search far inside the range of int.
constexpr float kFarOffBoard = 1.0e6f;
// Fails the range check in onTouchBegan(), so a touch mapped to it changes nothing.
const mw::Vec2 kOffGrid(-1, -1);

// The palette's pictures; the delete tool's is also the preview of that tool.
std::string paletteImage(int type)
{
    // An id without a bubble kind, such as the delete tool's, gets the delete picture.
    const std::optional<BubbleKind> kind = BubbleKinds::fromId(type);
    return kind ? "Editor/" + BubbleKinds::frameName(*kind) : "Editor/bubbledelete.png";
}

// Rounds v to the nearest multiple of step the way the cell search does: the
// remainder (with the sign of v) is dropped below half a step and added from there.
int snapToStep(int v, int step, float half)
{
    // The result is meant to be divided by step as whole numbers, which drops what is left over.
    // With step 10 and half 5, 13 gives 10 and so index 1, while 17 gives 17 + 7 = 24 and so index
    // 2.
    const int remainder = v % step;
    return static_cast<float>(remainder) < half ? v - remainder : v + remainder;
}

// "Saved map 007": what happened, and the map's number as its file name has it.
std::string mapMessage(const char* what, int number)
{
    char text[64];
    // Pads to three digits, so 7 reads 007; text too long for the buffer is cut, not overrun.
    std::snprintf(text, sizeof text, "%s %03d", what, number);
    return text;
}

} // namespace

mw::Scene* EditorScene::createScene()
{
    auto* scene = mw::Scene::create();
    if (auto* layer = create()) scene->addChild(layer);
    return scene;
}

EditorScene* EditorScene::create()
{
    return mw::makeObject<EditorScene>();
}

// boardNode has to exist before initUIElements(), which fills it with the placeholder grid.
bool EditorScene::init()
{
    if (!Layer::init()) return false;
    auto* director = mw::Director::getInstance();
    visibleSize = director->getVisibleSize();
    visibleOrigin = director->getVisibleOrigin();

    if (auto* background = mw::Sprite::create("Graphics/background_gameplay.png")) {
        const mw::Size size = background->getContentSize();
        background->setPosition(visibleOrigin + mw::Vec2(visibleSize.width / 2, visibleSize.height / 2));
        // Width and height are scaled apart to fill the screen; the check avoids dividing by a
        // zero size.
        if (size.width > 0 && size.height > 0) {
            background->setScale(visibleSize.width / size.width, visibleSize.height / size.height);
        }
        addChild(background, 0);
    }

    boardNode = mw::Node::create();
    // Centred across the screen, since cell positions run to the left and right of x = 0.
    boardNode->setPosition(visibleOrigin + mw::Vec2(visibleSize.width / 2, kBoardY));
    addChild(boardNode, 0);

    // The same type the preview bubble is created with, so the preview matches the tool from the
    // start.
    selectedType = 0;
    initUIElements();
    addMessageLabel();
    setKeypadEnabled(true);
    return true;
}

void EditorScene::initUIElements()
{
    auto* layout = mw::ui::Layout::create();
    addPalette(layout);

    if (auto* eraser = mw::ui::Button::create(paletteImage(kDeleteTool))) {
        eraser->setScale(kWidgetScale);
        // The tag is what selectBubbleType() takes as the new tool, so the eraser can share that
        // handler with the palette.
        eraser->setTag(kDeleteTool);
        eraser->addTouchEventListener(
            [this](mw::Ref* sender, mw::ui::Widget::TouchEventType type) { selectBubbleType(sender, type); });
        eraser->setPosition(visibleOrigin.x + 65, visibleOrigin.y + 500);
        layout->addChild(eraser);
    }

    // Each button is placed below the one before by that one's height. If Load and Save are 80
    // high and top is 900, they stand at 900, 820 and Clear at 740. A button that could not be
    // made counts as height 0, and the next moves up.
    const float top = visibleSize.height - 60;
    mw::ui::Widget* load = addButton(layout, "Load", top, &EditorScene::loadMapCallBack);
    const float loadHeight = load ? load->getContentSize().height : 0;
    mw::ui::Widget* save = addButton(layout, "Save", top - loadHeight, &EditorScene::saveMapCallBack);
    const float saveHeight = save ? save->getContentSize().height : 0;
    addButton(layout, "Clear", top - loadHeight - saveHeight, &EditorScene::clearCallBack);

    levelField = mw::ui::TextField::create("Level...", "Arial", 30);
    if (levelField) {
        levelField->setPosition(visibleOrigin.x + 10, visibleSize.height - 20);
        levelField->setAnchorPoint(mw::Vec2(0, 0.5f));
        levelField->setMaxLengthEnabled(true);
        levelField->setMaxLength(kLevelFieldLength);
        levelField->addEventListener(
            [this](mw::Ref* sender, mw::ui::TextField::EventType type) { textFieldEvent(sender, type); });
        layout->addChild(levelField);
    }

    addPlaceholderGrid();

    // Shows the current tool. It is a child of the layer and not in placedBubbles, so it is never
    // saved or cleared.
    previewBubble = Bubble::objectWithID(0, 0, 0);
    if (previewBubble) {
        // Half its height plus 10 puts the preview's lower edge 10 above the bottom.
        previewBubble->setPosition(visibleSize.width / 2, previewBubble->getBoundingBox().size.height / 2 + 10);
        addChild(previewBubble, 1);
    }
    addChild(layout, 1);
}

// Fills the list with one button per bubble kind that is marked for the editor. The button's tag
// carries the kind's id to selectBubbleType(), and a kind whose picture fails is left out.
void EditorScene::addPalette(mw::ui::Layout* layout)
{
    _palette = mw::ui::ListView::create();
    _palette->setPosition(visibleOrigin.x + 10, visibleOrigin.y);
    _palette->setContentSize(mw::Size(120, 400));
    for (const BubbleKindInfo& kind : BubbleKinds::all()) {
        if (!kind.inEditor) continue;
        const int type = BubbleKinds::id(kind.kind);
        auto* entry = mw::ui::Button::create(paletteImage(type));
        if (entry == nullptr) continue;
        entry->setScale(kWidgetScale);
        entry->setTag(type);
        entry->addTouchEventListener(
            [this](mw::Ref* sender, mw::ui::Widget::TouchEventType touch) { selectBubbleType(sender, touch); });
        _palette->pushBackCustomItem(entry);
    }
    layout->addChild(_palette);
}

// Makes a titled button at the left edge that calls the given member function. The widget is
// returned so that the caller can stack the next one by its height, and is null when the picture
// fails.
mw::ui::Widget* EditorScene::addButton(mw::ui::Layout* layout, const std::string& title, float y,
                                       void (EditorScene::*handler)(mw::Ref*, mw::ui::Widget::TouchEventType))
{
    auto* button = mw::ui::Button::create("Editor/Button.png");
    if (button == nullptr) return nullptr;
    button->setTitleFontSize(kButtonTitleSize);
    button->setTitleText(title);
    button->setPosition(visibleOrigin.x + button->getContentSize().width / 2, y);
    button->addTouchEventListener(
        [this, handler](mw::Ref* sender, mw::ui::Widget::TouchEventType type) { (this->*handler)(sender, type); });
    layout->addChild(button);
    return button;
}

// Puts a faint bubble in every cell to show where bubbles can go. They are not in placedBubbles,
// so touches, saving and clearing pass them by.
void EditorScene::addPlaceholderGrid()
{
    for (int column = 0; column < MapData::Columns; ++column) {
        for (int row = 0; row < MapData::Rows; ++row) {
            Bubble* placeholder = Bubble::objectWithID(1, column, row);
            if (placeholder == nullptr) continue;
            placeholder->setPosition(getRealPositonOfGrid(column, row));
            placeholder->setColor(mw::Color3B::WHITE);
            placeholder->setOpacity(kPlaceholderOpacity);
            // The z order falls as the row number rises, so lower rows are drawn over higher ones;
            // placeBubble() uses the same order.
            boardNode->addChild(placeholder, -row);
        }
    }
}

void EditorScene::addMessageLabel()
{
    _messageLabel = mw::Label::createWithSystemFont("", "Arial", kMessageFontSize);
    _messageLabel->setPosition(visibleOrigin + mw::Vec2(kMessageX, visibleSize.height - kMessageTopMargin));
    _messageLabel->setVisible(false);
    addChild(_messageLabel, 2);
}

// Shows the text for kMessageSeconds, fades it out and hides the label.
void EditorScene::showMessage(const std::string& text)
{
    // An earlier message may still be waiting or fading; left running, its actions would fade and
    // hide the new text too soon.
    _messageLabel->stopAllActions();
    _messageLabel->setString(text);
    // The fade of the message before leaves the label transparent, so full opacity is restored.
    _messageLabel->setOpacity(255);
    _messageLabel->setVisible(true);
    _messageLabel->runAction(mw::Sequence::create(mw::DelayTime::create(kMessageSeconds),
                                                  mw::FadeOut::create(kMessageFadeSeconds), mw::Hide::create()));
}

void EditorScene::onEnter()
{
    Layer::onEnter();
    setTouchEnabled(true);
}

void EditorScene::onExit()
{
    setTouchEnabled(false);
    Services::settings().flush();
    Layer::onExit();
}

void EditorScene::onKeyReleased(mw::KeyCode code, mw::Event*)
{
    if (code != mw::KeyCode::Back) return;
    // When no title scene can be made, the editor stays open.
    if (mw::Scene* title = Navigation::current().title(false)) {
        mw::Director::getInstance()->replaceScene(mw::TransitionFade::create(kSceneTransitionSeconds, title));
    }
}

void EditorScene::selectBubbleType(mw::Ref* sender, mw::ui::Widget::TouchEventType type)
{
    // Acts on the release of the button only; the other touch events on it are ignored.
    if (type != mw::ui::Widget::TouchEventType::Ended) return;
    // The cast relies on this handler being attached to nodes only, as the palette and the eraser
    // do. The tool is set even if there is no preview to update.
    selectedType = static_cast<mw::Node*>(sender)->getTag();
    if (!previewBubble) return;
    if (selectedType < 0) {
        // The sprite is made just to borrow its frame and is not added to the scene.
        if (mw::Sprite* picture = mw::Sprite::create(paletteImage(kDeleteTool))) {
            previewBubble->setSpriteFrame(picture->getSpriteFrame());
        }
    } else {
        previewBubble->setBubbleColor(selectedType);
    }
}

void EditorScene::loadMapCallBack(mw::Ref* sender, mw::ui::Widget::TouchEventType type)
{
    if (type == mw::ui::Widget::TouchEventType::Ended) openMapFile(sender);
}

void EditorScene::saveMapCallBack(mw::Ref* sender, mw::ui::Widget::TouchEventType type)
{
    if (type == mw::ui::Widget::TouchEventType::Ended) saveMapFile(sender);
}

void EditorScene::clearCallBack(mw::Ref*, mw::ui::Widget::TouchEventType type)
{
    if (type == mw::ui::Widget::TouchEventType::Ended) removeAllPlacedBubbles();
}

// Tapping the field empties it for a new number and turns it yellow while the keyboard is
// attached; it goes white again afterwards.
void EditorScene::textFieldEvent(mw::Ref*, mw::ui::TextField::EventType type)
{
    if (type == mw::ui::TextField::EventType::AttachWithIme) {
        levelField->setTextColor(mw::Color3B::YELLOW);
        levelField->setString("");
    } else if (type == mw::ui::TextField::EventType::DetachWithIme) {
        levelField->setTextColor(mw::Color3B::WHITE);
    }
}

// Replaces the board with the map whose number is in the field. A missing or unreadable map leaves
// an empty board and the message "No map", so unsaved bubbles are gone in either case. An empty
// field or a refused number changes nothing.
void EditorScene::openMapFile(mw::Ref*)
{
    if (!levelField || levelField->getString().empty()) return;
    const std::optional<int> number = mapNumberFromText(levelField->getString());
    if (!number) {
        showMessage(kNumberRange);
        return;
    }
    const std::string own = playerMapPath(*number);
    std::error_code error;
    // The player's own file comes before the shipped map of that number. Once it exists the
    // shipped one is not tried, even if reading it fails. With the error code passed in, exists()
    // reports a failed check as false instead of throwing.
    const bool loaded = std::filesystem::exists(own, error) ? loadMapData(own) : loadShippedMap(*number);
    // A failed load could leave earlier data behind, so mapData is emptied before the board is
    // rebuilt from it.
    if (!loaded) mapData.ClearAllData();
    initWithLoadedData();
    showMessage(mapMessage(loaded ? "Loaded map" : "No map", *number));
}

void EditorScene::saveMapFile(mw::Ref*)
{
    if (!levelField || levelField->getString().empty()) return;
    const std::optional<int> number = mapNumberFromText(levelField->getString());
    if (!number) {
        showMessage(kNumberRange);
        return;
    }
    // Goes to the writable folder, where openMapFile() looks first, so a saved map takes the place
    // of the shipped one with the same number.
    const bool saved = saveMapData(playerMapPath(*number));
    showMessage(mapMessage(saved ? "Saved map" : "Could not save map", *number));
}

std::string EditorScene::playerMapPath(int number)
{
    return mw::FileUtils::getInstance()->getWritablePath() + mapFileName(number);
}

bool EditorScene::loadShippedMap(int number)
{
    mw::FileUtils* files = mw::FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(mapFileName(number));
    // An empty path means that the file was not found; the test comes first so that no read is
    // tried with it.
    return !path.empty() && mapData.readFromBytes(files->getDataFromFile(path));
}

bool EditorScene::loadMapData(const std::string& path)
{
    return mapData.readFromFile(path);
}

bool EditorScene::saveMapData(const std::string& path)
{
    // Starts from nothing, or bubbles deleted since the last load or save would still be written.
    mapData.ClearAllData();
    for (const mw::RefPtr<Bubble>& bubble : placedBubbles)
        mapData.AddObject(bubble->bubbleType, bubble->column, bubble->row);
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code error;
    // The file name has a folder in front, which may not exist yet. An existing folder is no
    // error.
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    // Only logged: whether the save worked is decided by the write below.
    if (error) mw::log("could not create the map folder %s: %s", folder.c_str(), error.message().c_str());
    const bool saved = mapData.writeToFile(path);
    if (!saved) mw::log("could not save the map %s", path.c_str());
    return saved;
}

void EditorScene::initWithLoadedData()
{
    // placeBubble() does not look for a bubble already in the cell, so the board has to be empty
    // first.
    removeAllPlacedBubbles();
    for (const MapData::Placement& placement : mapData.editorPlacements()) {
        placeBubble(placement.type, placement.column, placement.row);
    }
}

// Gives a cell's centre in boardNode's space. Odd rows are shifted right by half a cell. With C
// columns, counted in cell widths, the leftmost centre is 1/4 - C/2 in an even row and the
// rightmost is C/2 - 1/4 in an odd one, so the two kinds of row together are centred on x = 0.
mw::Vec2 EditorScene::getRealPositonOfGrid(int column, int row)
{
    const float oddRowShift = row % 2 != 0 ? kCellWidth / 2 : 0;
    return {column * kCellWidth + oddRowShift - kCellWidth * MapData::Columns / 2 + kCellWidth / 4, row * kRowHeight};
}

// Finds the cell for a point in boardNode's space. The row comes first, because its parity decides
// how far the columns are shifted. The centre of column 3 in an odd row becomes 3 1/4 cell widths
// once the shift and the half board are taken out, and snaps to 3. The result may lie outside the
// board, so callers must check the range.
mw::Vec2 EditorScene::getGridInPosition(const mw::Vec2& point)
{
    // Written as a negated test so that a NaN coordinate, for which each comparison is false, is
    // turned away as well.
    if (!(std::abs(point.x) < kFarOffBoard && std::abs(point.y) < kFarOffBoard)) return kOffGrid;
    const int cellWidth = static_cast<int>(kCellWidth);
    const int rowHeight = static_cast<int>(kRowHeight);
    const int row = snapToStep(static_cast<int>(point.y), rowHeight, kRowHeight / 2) / rowHeight;
    // The remainder of a negative odd row is -1, hence the absolute value.
    const int parity = std::abs(row % 2);
    const int x = static_cast<int>(point.x + kCellWidth * MapData::Columns / 2 - parity * kCellWidth / 2);
    const int column = snapToStep(x, cellWidth, kCellWidth / 2) / cellWidth;
    return {static_cast<float>(column), static_cast<float>(row)};
}

// Searches the placed bubbles one by one and returns null for an empty cell; placeholders are not
// found here.
Bubble* EditorScene::getBubbleAtGrid(int column, int row) const
{
    for (const mw::RefPtr<Bubble>& bubble : placedBubbles) {
        if (bubble->column == column && bubble->row == row) return bubble;
    }
    return nullptr;
}

Bubble* EditorScene::getBubbleAtGrid(const mw::Vec2& cell) const
{
    return getBubbleAtGrid(static_cast<int>(cell.x), static_cast<int>(cell.y));
}

std::optional<int> EditorScene::mapNumberFromText(const std::string& text)
{
    // At most three characters, all digits, so std::stoi() below can neither throw nor overflow.
    // Signs and spaces are refused, while "7" and "007" both mean 7.
    if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    const int number = std::stoi(text);
    return number >= kFirstMapNumber && number <= kLastMapNumber ? std::optional<int>(number) : std::nullopt;
}

std::string EditorScene::mapFileName(int number)
{
    char name[48];
    // Number 7 gives maps/map-007.bsmap. Loading and saving both build their path from this name,
    // so a changed pattern would no longer find maps saved before.
    std::snprintf(name, sizeof name, "maps/map-%03d.bsmap", number);
    return name;
}

// Edits the touched cell as soon as the finger comes down. True is returned in every case, also
// for a touch outside the board.
bool EditorScene::onTouchBegan(mw::Touch* touch, mw::Event*)
{
    const mw::Vec2 cell = getGridInPosition(boardNode->convertToNodeSpace(touch->getLocation()));
    const int column = static_cast<int>(cell.x);
    const int row = static_cast<int>(cell.y);
    if (column < 0 || column >= MapData::Columns || row < 0 || row >= MapData::Rows) return true;
    Bubble* existing = getBubbleAtGrid(column, row);
    if (selectedType < 0) {
        if (existing != nullptr) {
            // Keeps the bubble alive while both the list and the board let go of it.
            mw::RefPtr<Bubble> removed(existing);
            std::erase(placedBubbles, removed);
            boardNode->removeChild(removed, true);
        }
    } else if (existing != nullptr) {
        // Changes the bubble in place, which keeps each cell at one bubble.
        existing->setBubbleColor(selectedType);
    } else {
        placeBubble(selectedType, column, row);
    }
    return true;
}

void EditorScene::dumpState(DumpWriter& out) const
{
    out.field("selectedType", selectedType);
    out.field("levelField", levelField ? levelField->getString() : std::string());
    // Each bubble is written as an array of type, column and row, in the order of placing.
    out.beginArray("placedBubbles");
    for (const mw::RefPtr<Bubble>& bubble : placedBubbles) {
        out.beginArray();
        out.value(bubble->bubbleType);
        out.value(bubble->column);
        out.value(bubble->row);
        out.endArray();
    }
    out.endArray();
}

// Adds a bubble to both the list and the board, which must stay in step. The cell has to be free:
// onTouchBegan() looks first, and initWithLoadedData() clears the board. A type that yields no
// bubble is skipped.
void EditorScene::placeBubble(int type, int column, int row)
{
    Bubble* bubble = Bubble::objectWithID(type, column, row);
    if (bubble == nullptr) return;
    bubble->setPosition(getRealPositonOfGrid(column, row));
    placedBubbles.emplace_back(bubble);
    boardNode->addChild(bubble, -row);
}

void EditorScene::removeAllPlacedBubbles()
{
    // The board gives up its children while the list still names them; only then is the list
    // emptied.
    for (const mw::RefPtr<Bubble>& bubble : placedBubbles) boardNode->removeChild(bubble, true);
    placedBubbles.clear();
}
