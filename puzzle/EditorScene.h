#pragma once

#include "shell/Dumpable.h"
#include "game/Bubble.h"
#include "puzzle/MapData.h"

#include "mw/KeyCode.h"
#include "mw/Label.h"
#include "mw/Layer.h"
#include "mw/RefPtr.h"
#include "mw/Size.h"
#include "mw/Vec2.h"
#include "mw/ui/Layout.h"
#include "mw/ui/ListView.h"
#include "mw/ui/TextField.h"
#include "mw/ui/Widget.h"

#include <optional>
#include <string>
#include <vector>

namespace mw {
class Event;
class Node;
class Ref;
class Scene;
class Touch;
} // namespace mw

// The map editor: the 11 x 15 board as faint placeholder bubbles, a scrolling
// palette of the 15 bubble types plus a delete tool, a field for the map number
// and the Load, Save and Clear buttons. A touch on a cell places the selected
// type there, recolours the bubble already there, or with the delete tool
// removes it; a cell never holds two bubbles. Cells are (column 0..10, row
// 0..14), row 0 at the bottom, in the board node's space (the node stands at
// (W/2, 210) above the visible origin). Maps are read and written as
// "maps/map-%03d.bsmap" relative to the working directory, numbered by the
// leading integer of the field's text. A palette entry is chosen when a touch
// is released on it (a drag scrolls the palette and chooses nothing). After
// Load and Save a short message says what happened ("Saved map 007", "Loaded
// map 007", "No map 007") and fades. The back key leaves for the title scene.
class EditorScene : public mw::Layer, public Dumpable {
public:
    static constexpr int kDeleteTool = -1;
    static constexpr int kLevelFieldLength = 10;
    static constexpr int kFirstMapNumber = 1;
    static constexpr int kLastMapNumber = 999;
    static constexpr const char* kNumberRange = "Map numbers are 1 to 999";
    static constexpr float kCellWidth = 35;
    static constexpr float kRowHeight = 32;
    // How long a Load or Save message stays before it fades.
    static constexpr float kMessageSeconds = 2;
    static constexpr float kMessageFadeSeconds = 0.5f;

    static mw::Scene* createScene();
    static EditorScene* create();

    bool init() override;
    void initUIElements();
    void onEnter() override;
    void onExit() override;
    // The back key leaves the editor for the title scene.
    void onKeyReleased(mw::KeyCode code, mw::Event* event) override;

    // Palette and buttons; both act when the touch ends on them.
    void selectBubbleType(mw::Ref* sender, mw::ui::Widget::TouchEventType type);
    void loadMapCallBack(mw::Ref* sender, mw::ui::Widget::TouchEventType type);
    void saveMapCallBack(mw::Ref* sender, mw::ui::Widget::TouchEventType type);
    void clearCallBack(mw::Ref* sender, mw::ui::Widget::TouchEventType type);
    void textFieldEvent(mw::Ref* sender, mw::ui::TextField::EventType type);

    // Load and Save with the map number of the field; an empty field does
    // nothing. Maps are the player's, in the data folder (playerMapPath, the
    // folder made on saving); without one of the player's, Load takes the
    // shipped map of that number, so a shipped level can be opened, changed
    // and saved as one's own. A map that cannot be read loads as empty.
    void openMapFile(mw::Ref* sender);
    void saveMapFile(mw::Ref* sender);
    // The writable path + mapFileName(number).
    static std::string playerMapPath(int number);
    // The editor's read and write of a map file; a failed read leaves the record
    // cleared, a failed write is logged and gives false ("Could not save map
    // 007" is shown then).
    bool loadMapData(const std::string& path);
    bool saveMapData(const std::string& path);
    // Reads the shipped map of the number from the assets; false when there is none.
    bool loadShippedMap(int number);
    // Replaces the placed bubbles with those of the record.
    void initWithLoadedData();

    // The board-node point of a cell.
    static mw::Vec2 getRealPositonOfGrid(int column, int row);
    // The cell (column, row) nearest a board-node point, as whole numbers; a point
    // far off the board (or not a number) gives a cell outside the grid.
    static mw::Vec2 getGridInPosition(const mw::Vec2& point);
    Bubble* getBubbleAtGrid(int column, int row) const;
    Bubble* getBubbleAtGrid(const mw::Vec2& cell) const;

    // The map number of a text of ASCII digits only, kFirstMapNumber to
    // kLastMapNumber (leading zeros allowed); none for any other text, for
    // which Load and Save show kNumberRange and touch no file.
    static std::optional<int> mapNumberFromText(const std::string& text);
    // "maps/map-%03d.bsmap" for the number.
    static std::string mapFileName(int number);

    bool onTouchBegan(mw::Touch* touch, mw::Event* event) override;

    int getSelectedType() const { return selectedType; }
    mw::ui::TextField* getLevelField() const { return levelField; }
    mw::ui::ListView* getPalette() const { return _palette; }
    mw::Node* getBoardNode() const { return boardNode; }
    const std::vector<mw::RefPtr<Bubble>>& getPlacedBubbles() const { return placedBubbles; }
    const MapData& getMapData() const { return mapData; }
    // The message after Load or Save; hidden when there is none.
    mw::Label* getMessageLabel() const { return _messageLabel; }

    const char* dumpSceneName() const override { return "EditorScene"; }
    void dumpState(DumpWriter& out) const override;

private:
    void placeBubble(int type, int column, int row);
    void removeAllPlacedBubbles();
    void addPalette(mw::ui::Layout* layout);
    mw::ui::Widget* addButton(mw::ui::Layout* layout, const std::string& title, float y,
                              void (EditorScene::*handler)(mw::Ref*, mw::ui::Widget::TouchEventType));
    void addPlaceholderGrid();
    void addMessageLabel();
    // Shows the text as the message, which fades after a while.
    void showMessage(const std::string& text);

    mw::Size visibleSize;
    mw::Vec2 visibleOrigin;
    MapData mapData;
    std::vector<mw::RefPtr<Bubble>> placedBubbles;
    mw::RefPtr<mw::Node> boardNode;
    mw::RefPtr<mw::ui::TextField> levelField;
    mw::RefPtr<mw::ui::ListView> _palette;
    mw::RefPtr<Bubble> previewBubble;
    mw::RefPtr<mw::Label> _messageLabel;
    int selectedType = 0;
};
