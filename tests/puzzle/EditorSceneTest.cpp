/*
 * Drives a running EditorScene with touches, typed text and button callbacks, then checks the
 * placed bubbles, the message label and the map files on disk. A typical test chooses a bubble
 * type, touches cells, types a map number and saves or loads, in that order, because saving and
 * loading take the number from the field. Map paths such as maps/map-007.bsmap are relative to the
 * working directory, until a test gives FileUtils a writable path of its own. Several tests first
 * put a link, a FIFO, a folder or a damaged file where the map belongs, to fix what loading and
 * saving do then.
 */
#include "PuzzleSceneFixture.h"

#include "puzzle/EditorScene.h"
#include "automation/SceneDump.h"
#include "title/TitleScene.h"

#include "mw/FileUtils.h"

#include "shell/DumpWriter.h"

#include "mw/ui/TextInput.h"
#include "tests/support/ShellRun.h"

#include <climits>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using Placement = MapData::Placement;
using mw::ui::Widget;

// The editor running on its own, with the palette entry of any type selectable
// and cells touched where they are on screen (cells right of the palette, which
// lies over the lowest cells of the first columns).
class EditorSceneTest : public PuzzleSceneFixture {
protected:
    // The base set-up runs before the scene is created, and the layer is looked up after one
    // frame. The fatal assertion matters: GoogleTest skips the test body after a fatal failure in
    // SetUp, so no test runs with a null editor.
    void SetUp() override
    {
        PuzzleSceneFixture::SetUp();
        mw::Director::getInstance()->runWithScene(EditorScene::createScene());
        frames(1);
        editor = runningLayer<EditorScene>();
        ASSERT_NE(editor, nullptr);
    }

    // Calls the palette's callback directly with a bare node whose tag is the type, so a type can
    // be chosen without scrolling to its entry. The delete tool is chosen the same way, with
    // kDeleteTool as the tag.
    void select(int type)
    {
        auto* sender = mw::Node::create();
        sender->setTag(type);
        editor->selectBubbleType(sender, Widget::TouchEventType::Ended);
    }

    // The grid position is local to the board node, while a tap takes world coordinates, hence the
    // conversion.
    void touchCell(int column, int row)
    {
        tap(editor->getBoardNode()->convertToWorldSpace(EditorScene::getRealPositonOfGrid(column, row)));
    }

    // Copies the bubbles into plain values in the order the editor holds them, so comparing the
    // result checks the order of placement as well as the contents.
    std::vector<Placement> placed() const
    {
        std::vector<Placement> cells;
        for (const auto& bubble : editor->getPlacedBubbles())
            cells.push_back({bubble->bubbleType, bubble->column, bubble->row});
        return cells;
    }

    // Attaching empties the field, so a second call replaces the earlier number instead of adding
    // digits to it. Detaching ends the edit before the test saves or loads.
    void typeMapNumber(const std::string& text)
    {
        editor->getLevelField()->attachWithIME();
        mw::ui::TextInput::insertText(text);
        mw::ui::TextInput::detach();
    }

    // A failed read is reported with its path but does not stop the test: the map is still
    // returned and the caller's comparison runs on it.
    static MapData readBack(const std::string& path)
    {
        MapData map;
        EXPECT_TRUE(map.readFromFile(path)) << path;
        return map;
    }

    // Borrowed from the running scene, so it must not be used once a test has left that scene.
    EditorScene* editor = nullptr;
};

TEST_F(EditorSceneTest, TouchPlacesRecoloursAndDeletes)
{
    select(3);
    touchCell(4, 7);
    // A Placement reads type, column, row: here type 3 in column 4, row 7.
    EXPECT_EQ(placed(), (std::vector<Placement>{{3, 4, 7}}));
    select(5);
    // Touching a filled cell with another type changes its bubble and adds no second one, so the
    // list still has one entry.
    touchCell(4, 7);
    EXPECT_EQ(placed(), (std::vector<Placement>{{5, 4, 7}}));
    // This second bubble shows that the delete tool takes just the bubble of the touched cell.
    touchCell(10, 14);
    select(EditorScene::kDeleteTool);
    touchCell(4, 7);
    touchCell(6, 0); // nothing there: nothing happens
    EXPECT_EQ(placed(), (std::vector<Placement>{{5, 10, 14}}));
    // The tool stays chosen after use, so several bubbles can be deleted one after another.
    EXPECT_EQ(editor->getSelectedType(), EditorScene::kDeleteTool);
}

TEST_F(EditorSceneTest, TouchOffTheGridPlacesNothing)
{
    select(2);
    const mw::Node* board = editor->getBoardNode();
    // One point lies beyond each side. With rows 32 high, y -40 is more than a row below row 0 and
    // y 480 is row 15, one above the top row 14. With columns 35 wide, x -240 is 56.25 left of the
    // centre of column 0, and x 220 is 36.25 right of the centre of column 10 in odd row 1.
    for (mw::Vec2 point : {mw::Vec2(0, -40), mw::Vec2(0, 15 * 32), mw::Vec2(-240, 0), mw::Vec2(220, 32)}) {
        tap(board->convertToWorldSpace(point));
    }
    EXPECT_TRUE(placed().empty());
}

TEST_F(EditorSceneTest, CellGeometry)
{
    EXPECT_EQ(EditorScene::getRealPositonOfGrid(0, 0), mw::Vec2(-183.75f, 0));
    // The centre lies at x = 35 * column - 183.75, plus 17.5 in an odd row, and y = 32 * row. For
    // column 10, row 1 that is 350 - 183.75 + 17.5 = 183.75.
    EXPECT_EQ(EditorScene::getRealPositonOfGrid(10, 1), mw::Vec2(183.75f, 32));
    EXPECT_EQ(EditorScene::getRealPositonOfGrid(3, 14), mw::Vec2(35 * 3 - 183.75f, 14 * 32));

    struct Case {
        mw::Vec2 point;
        mw::Vec2 cell;
    };
    // Converting NaN or a float beyond the range of int to int is undefined in C++, so such points
    // have to be answered with the cell (-1, -1) before a conversion.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Height 47 is one row and 15 over, less than half of 32, so it belongs to row 1, while 48 is
    // 16 over and goes up to row 2. The row then decides the column, since odd rows are shifted: x
    // 0 gives 166.25 / 35 = 4.75 in row 1 and 183.75 / 35 = 5.25 in row 2, and both round to
    // column 5.
    for (const Case& c : {
             Case{{-183.75f, 0}, {0, 0}},
             Case{{183.75f, 32}, {10, 1}},
             Case{{-183.75f, -31}, {0, 0}}, // the negative remainder is dropped
             Case{{-183.75f, -32}, {0, -1}},
             Case{{0, 47}, {5, 1}},
             Case{{0, 48}, {5, 2}},
             Case{{1e30f, 1e30f}, {-1, -1}}, // far off: no cell, no overflow
             Case{{nan, 0}, {-1, -1}},
         }) {
        EXPECT_EQ(EditorScene::getGridInPosition(c.point), c.cell) << c.point.x << ", " << c.point.y;
    }
}

// Only ASCII digits make a map number, 1 to 999: the field's text names no
// file otherwise (no map-000, no map--05, no map-2147483647).
TEST_F(EditorSceneTest, MapNumberFromTheFieldText)
{
    struct Case {
        const char* text;
        std::optional<int> number;
    };
    // Leading zeros are allowed, so "007" is 7, but the value must still be in range, which rules
    // out "000". 2147483648 is one more than a 32-bit int holds; it must be refused and not wrap
    // round to some other number.
    for (const Case& c : {
             Case{"7", 7},
             Case{"007", 7},
             Case{"999", 999},
             Case{"1", 1},
             Case{"0", std::nullopt},
             Case{"000", std::nullopt},
             Case{"1000", std::nullopt},
             Case{"abc", std::nullopt},
             Case{"12ab", std::nullopt},
             Case{"+8", std::nullopt},
             Case{"-5", std::nullopt},
             Case{" 7", std::nullopt},
             Case{"2147483648", std::nullopt},
             Case{"9999999999", std::nullopt},
             Case{"\xEF\xBC\x97", std::nullopt}, // a full-width 7
             Case{"-", std::nullopt},
         }) {
        EXPECT_EQ(EditorScene::mapNumberFromText(c.text), c.number) << c.text;
    }
    // About a million digits: the length of the text must not overflow the value being built up.
    EXPECT_EQ(EditorScene::mapNumberFromText(std::string(1 << 20, '7')), std::nullopt);
    // The file name pads the number to three digits.
    EXPECT_EQ(EditorScene::mapFileName(7), "maps/map-007.bsmap");
}

TEST_F(EditorSceneTest, SavesTheNumberedMapAndMakesItsFolder)
{
    // The test makes no maps folder itself, so reading the map back also proves that saving made
    // it.
    select(3);
    touchCell(8, 2);
    typeMapNumber("7");
    editor->saveMapFile(nullptr);
    EXPECT_EQ(readBack("maps/map-007.bsmap").editorPlacements(), (std::vector<Placement>{{3, 8, 2}}));

    // The bubble is still on the board here, so it is the number alone that stops these saves.
    for (const char* text : {"abc", "-5", "0", "2147483648"}) {
        typeMapNumber(text);
        editor->saveMapFile(nullptr);
        frames(1);
        EXPECT_EQ(editor->getMessageLabel()->getString(), EditorScene::kNumberRange) << text;
    }
    // Listing the folder shows that the refused texts left no file under some unexpected name,
    // which a check for particular names would miss.
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator("maps")) {
        files.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(files, std::vector<std::string>{"map-007.bsmap"});
}

// A link named like a map is replaced by the saved map; the file it pointed
// to, outside the maps folder, is left as it was.
TEST_F(EditorSceneTest, SaveReplacesALinkNamedLikeAMapAndNeverWritesThroughIt)
{
    std::filesystem::create_directories("maps");
    std::ofstream("precious.txt") << "not a map";
    // The target is absolute because a relative one is resolved from the link's own folder:
    // "precious.txt" would then mean maps/precious.txt.
    std::filesystem::create_symlink(std::filesystem::absolute("precious.txt"), "maps/map-007.bsmap");
    select(3);
    touchCell(8, 2);
    typeMapNumber("7");
    editor->saveMapFile(nullptr);
    frames(1);
    EXPECT_EQ(editor->getMessageLabel()->getString(), "Saved map 007");
    EXPECT_EQ(testsupport::readFile("precious.txt"), "not a map");
    // is_symlink looks at the entry itself and does not follow it, so this tells a real file from
    // a link that happens to lead to a good map.
    EXPECT_FALSE(std::filesystem::is_symlink("maps/map-007.bsmap"));
    EXPECT_EQ(readBack("maps/map-007.bsmap").editorPlacements(), (std::vector<Placement>{{3, 8, 2}}));
}

// A FIFO named like a map: Load does not wait for a writer (it finds no map)
// and Save puts the map in its place. The alarm ends a test that hangs.
TEST_F(EditorSceneTest, AFifoNamedLikeAMapNeverBlocksLoadOrSave)
{
    std::filesystem::create_directories("maps");
    ASSERT_EQ(mkfifo("maps/map-007.bsmap", 0644), 0);
    alarm(20);
    typeMapNumber("7");
    // Loading has to come before saving, since the save replaces the FIFO with a regular file and
    // there would be nothing left to block on.
    editor->openMapFile(nullptr);
    frames(1);
    EXPECT_EQ(editor->getMessageLabel()->getString(), "No map 007") << "not a map file";
    EXPECT_TRUE(placed().empty());
    select(3);
    touchCell(8, 2);
    editor->saveMapFile(nullptr);
    frames(1);
    // Cancelled as soon as the calls that could block are done. The default action of SIGALRM ends
    // the whole process, so an alarm left running could strike a later test.
    alarm(0);
    EXPECT_EQ(editor->getMessageLabel()->getString(), "Saved map 007");
    EXPECT_EQ(readBack("maps/map-007.bsmap").editorPlacements(), (std::vector<Placement>{{3, 8, 2}}));
}

// A save that fails says so, and leaves no temporary file behind.
TEST_F(EditorSceneTest, AFailedSaveSaysItCouldNotSave)
{
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas below cannot capture anything.
        void (*arrange)();
    };
    // In the first case the folder cannot be made because a regular file has its name. In the
    // second the map's own name belongs to a folder that is not empty, which a file cannot replace
    // by a rename.
    const Case cases[] = {
        {"maps is a file", [] { std::ofstream("maps") << "in the way"; }},
        {"a folder has the map's name", [] { std::filesystem::create_directories("maps/map-007.bsmap/inside"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes either kind of obstacle, a file or a whole tree, so the second case does not
        // start with the first one's leftovers.
        std::filesystem::remove_all("maps");
        c.arrange();
        typeMapNumber("7");
        editor->saveMapFile(nullptr);
        frames(1);
        EXPECT_EQ(editor->getMessageLabel()->getString(), "Could not save map 007");
        // In the first case maps is a file and there is nothing to list; iterating over it would
        // throw.
        if (std::filesystem::is_directory("maps")) {
            for (const auto& entry : std::filesystem::directory_iterator("maps")) {
                EXPECT_EQ(entry.path().filename(), "map-007.bsmap") << "left behind";
            }
        }
    }
}

TEST_F(EditorSceneTest, MapsAreThePlayersInTheDataFolderAndLoadFallsBackToTheShippedOne)
{
    // The path ends in a slash because the relative map name is appended to it as it stands, as in
    // the read further down.
    const std::string data = folder.path() + "/player data/";
    mw::FileUtils* files = mw::FileUtils::getInstance();
    files->setWritablePath(data);
    MapData shipped;
    ASSERT_TRUE(shipped.readFromBytes(files->getDataFromFile(files->fullPathForFilename("maps/map-005.bsmap"))));
    // An empty shipped map would make the comparison after loading pass even if nothing had been
    // loaded.
    ASSERT_FALSE(shipped.editorPlacements().empty());

    typeMapNumber("5");
    editor->openMapFile(nullptr);
    EXPECT_EQ(placed(), shipped.editorPlacements()) << "no map of the player's: the shipped level";

    // Clears the shipped level away, so that the player's map holds one bubble and cannot be
    // mistaken for the shipped one.
    editor->clearCallBack(nullptr, Widget::TouchEventType::Ended);
    select(3);
    touchCell(8, 2);
    editor->saveMapFile(nullptr);
    EXPECT_EQ(readBack(data + "maps/map-005.bsmap").editorPlacements(), (std::vector<Placement>{{3, 8, 2}}));
    EXPECT_FALSE(std::filesystem::exists("maps")) << "nothing beside the working directory";

    // With the board empty again, the bubble seen after loading can only have come from the file.
    editor->clearCallBack(nullptr, Widget::TouchEventType::Ended);
    editor->openMapFile(nullptr);
    EXPECT_EQ(placed(), (std::vector<Placement>{{3, 8, 2}})) << "the player's own map comes first";
    // The board still holds a bubble here, so finding it empty afterwards shows that a load that
    // finds no map clears it.
    typeMapNumber("900");
    editor->openMapFile(nullptr);
    EXPECT_TRUE(placed().empty()) << "neither the player's nor a shipped map";
}

TEST_F(EditorSceneTest, EmptyFieldSavesAndLoadsNothing)
{
    // No number is typed in this test, so the field is still empty at both calls.
    select(3);
    touchCell(8, 2);
    editor->saveMapFile(nullptr);
    editor->openMapFile(nullptr);
    EXPECT_FALSE(std::filesystem::exists("maps"));
    // Unlike a number without a map, which empties the board, an empty field leaves the bubbles
    // where they are.
    EXPECT_EQ(placed().size(), 1u);
}

TEST_F(EditorSceneTest, LoadThenSaveRewritesTheSameObjectsInOrder)
{
    MapData original;
    // The objects follow no order of column, row or type, so an editor that sorted them on the way
    // through would fail the comparison below.
    original.AddObject(4, 10, 14);
    original.AddObject(0, 0, 0);
    original.AddObject(14, 5, 7);
    original.AddObject(9, 3, 1);
    std::filesystem::create_directory("maps");
    ASSERT_TRUE(original.writeToFile("maps/map-012.bsmap"));

    typeMapNumber("12");
    editor->openMapFile(nullptr);
    EXPECT_EQ(placed(), original.editorPlacements());
    editor->saveMapFile(nullptr);
    const MapData rewritten = readBack("maps/map-012.bsmap");
    EXPECT_EQ(rewritten.objectCount, 4);
    // Compares slot by slot, including the slots that hold no object.
    EXPECT_EQ(rewritten.objects, original.objects);
}

TEST_F(EditorSceneTest, ClearThenSaveWritesAnEmptyMap)
{
    select(6);
    touchCell(5, 2);
    touchCell(6, 3);
    editor->clearCallBack(nullptr, Widget::TouchEventType::Ended);
    EXPECT_TRUE(placed().empty());
    typeMapNumber("3");
    editor->saveMapFile(nullptr);
    const MapData saved = readBack("maps/map-003.bsmap");
    EXPECT_EQ(saved.objectCount, 0);
    // The count alone is not enough: the slots themselves must be empty too, with nothing left of
    // the two cleared bubbles.
    for (const MapData::Entry& entry : saved.objects) EXPECT_EQ(entry, MapData::EmptyEntry);
}

TEST_F(EditorSceneTest, ButtonsActOnlyWhenTheTouchEnds)
{
    select(6);
    touchCell(5, 2);
    editor->clearCallBack(nullptr, Widget::TouchEventType::Began);
    editor->clearCallBack(nullptr, Widget::TouchEventType::Canceled);
    EXPECT_EQ(placed().size(), 1u);
}

TEST_F(EditorSceneTest, MissingShortOrHostileMapLoadsSafely)
{
    select(6);
    // A bubble on the board beforehand makes the empty board after loading mean something.
    touchCell(5, 2);
    typeMapNumber("140");
    editor->openMapFile(nullptr); // no such file, of the player's or shipped
    EXPECT_TRUE(placed().empty());

    std::filesystem::create_directory("maps");
    std::ofstream("maps/map-041.bsmap", std::ios::binary) << "short";
    touchCell(5, 2);
    typeMapNumber("41");
    editor->openMapFile(nullptr);
    EXPECT_TRUE(placed().empty()) << "a damaged map of the player's is not replaced by the shipped one";

    // Every slot used, with values no bubble can have, and one cell twice.
    MapData hostile;
    // Far more than the array has slots, so a loader that trusted the count would read past its
    // end.
    hostile.objectCount = 100000;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    hostile.objects.fill({nan, 1e30f, -7});
    hostile.objects[0] = {99, 3, 3};
    hostile.objects[1] = {5, 3, 3};
    hostile.objects[2] = {7, 3, 3};
    hostile.objects[164] = {2.9f, 10.5f, 14.9f};
    const auto bytes = hostile.toBytes();
    std::ofstream("maps/map-042.bsmap", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    typeMapNumber("42");
    editor->openMapFile(nullptr);
    // Slot 0 has type 99 and is skipped, slot 1 takes cell (3, 3), and slot 2 finds that cell
    // taken. Slot 164 loses its fractions: 2.9, 10.5, 14.9 becomes type 2, column 10, row 14. The
    // filler values are skipped without ending the load early, or slot 164 would be missing.
    EXPECT_EQ(placed(), (std::vector<Placement>{{5, 3, 3}, {2, 10, 14}}));
}

TEST_F(EditorSceneTest, FailedSaveIsLogged)
{
    std::ofstream("maps") << "a file where the folder should be";
    select(1);
    touchCell(6, 0);
    typeMapNumber("5");
    editor->saveMapFile(nullptr);
    // Fatal, because calling back() on an empty container is undefined.
    ASSERT_FALSE(logLines.empty());
    EXPECT_NE(logLines.back().find("maps/map-005.bsmap"), std::string::npos);
}

TEST_F(EditorSceneTest, FieldTurnsYellowAndEmptyWhileEdited)
{
    typeMapNumber("77");
    mw::ui::TextField* field = editor->getLevelField();
    // Attaching again drops the 77 typed before, which is what lets a new number be typed straight
    // away.
    field->attachWithIME();
    EXPECT_EQ(field->getString(), "");
    EXPECT_EQ(field->getTextColor(), mw::Color3B::YELLOW);
    // Twelve characters are typed and the field keeps the first ten.
    mw::ui::TextInput::insertText("123456789012");
    EXPECT_EQ(field->getString(), "1234567890");
    mw::ui::TextInput::detach();
    EXPECT_EQ(field->getTextColor(), mw::Color3B::WHITE);
}

TEST_F(EditorSceneTest, TappedFieldTakesTheTyping)
{
    tap({30, 780});
    // The attached field is state of TextInput as a whole, not of the editor, so the typing below
    // would go elsewhere, or nowhere, if the tap had missed.
    ASSERT_EQ(mw::ui::TextInput::attachedField(), editor->getLevelField());
    EXPECT_TRUE(mw::ui::TextInput::insertText("15"));
    EXPECT_EQ(editor->getLevelField()->getString(), "15");
    EXPECT_TRUE(mw::ui::TextInput::detach());
    EXPECT_EQ(mw::ui::TextInput::attachedField(), nullptr);
    EXPECT_FALSE(editor->getLevelField()->isAttached());
}

TEST_F(EditorSceneTest, APaletteEntryIsChosenByATapAndNeverByADrag)
{
    mw::ui::ListView* palette = editor->getPalette();
    ASSERT_NE(palette, nullptr);
    ASSERT_TRUE(palette->isScrollBarShown()) << "the palette shows that it scrolls";
    // An entry's index in the list is its type. The centre is worked out anew at each call, so it
    // takes in whatever scrolling has happened by then.
    const auto centreOf = [palette](int type) {
        const Widget* entry = palette->getItems()[static_cast<std::size_t>(type)];
        const mw::Size size = entry->getContentSize();
        return entry->convertToWorldSpace(mw::Vec2(size.width / 2, size.height / 2));
    };
    tap(centreOf(3));
    EXPECT_EQ(editor->getSelectedType(), 3);

    // A drag that starts on an entry scrolls the palette and chooses nothing,
    // neither when it begins nor when it is released.
    const mw::Vec2 start = centreOf(5);
    mw::Director* director = mw::Director::getInstance();
    director->dispatchTouchBegan(start.x, start.y);
    frames(1);
    EXPECT_EQ(editor->getSelectedType(), 3);
    director->dispatchTouchMoved(start.x, start.y + 60);
    frames(1);
    director->dispatchTouchEnded(start.x, start.y + 60);
    frames(1);
    EXPECT_EQ(editor->getSelectedType(), 3);
    // Shows that the drag really reached the list. Without this the test would also pass if the
    // touch had missed the palette.
    EXPECT_GT(palette->getScrollOffset(), 0);
}

TEST_F(EditorSceneTest, LoadAndSaveSayWhatHappenedInAMessageThatFades)
{
    EXPECT_FALSE(editor->getMessageLabel()->isVisible());
    select(3);
    touchCell(8, 2);
    struct Step {
        const char* text;
        bool save;
        const char* message;
    };
    // The order matters: map 7 must be saved before the second step can load it.
    const Step steps[] = {
        {"7", true, "Saved map 007"},
        {"7", false, "Loaded map 007"},
        {"108", false, "No map 108"}, // neither the player's nor a shipped one
        {"12", true, "Saved map 012"},
    };
    for (const Step& step : steps) {
        typeMapNumber(step.text);
        if (step.save) {
            editor->saveMapFile(nullptr);
        } else {
            editor->openMapFile(nullptr);
        }
        frames(1);
        // The whole list of visible labels is compared, so a message left over from the step
        // before would show up as an extra entry.
        const std::vector<std::string> shown = {"Load", "Save", "Clear", step.text, step.message};
        EXPECT_EQ(SceneDump::visibleLabels(editor), shown);
    }
    // Turns the seconds of showing and fading into frames at 60 a second, with two frames to
    // spare.
    frames(static_cast<int>((EditorScene::kMessageSeconds + EditorScene::kMessageFadeSeconds) * 60) + 2);
    EXPECT_FALSE(editor->getMessageLabel()->isVisible());

    // An empty field does nothing and says nothing.
    editor->getLevelField()->setString("");
    // The earlier message has faded by now, so a visible label could only be a new one.
    editor->saveMapFile(nullptr);
    EXPECT_FALSE(editor->getMessageLabel()->isVisible());
}

TEST_F(EditorSceneTest, BackKeyLeavesForTheTitleScene)
{
    mw::Director::getInstance()->dispatchKeyReleased(mw::KeyCode::Back);
    // Gives the change of scenes time to finish before the running layer is looked up.
    frames(40);
    EXPECT_NE(runningLayer<TitleScene>(), nullptr);
    EXPECT_EQ(runningLayer<EditorScene>(), nullptr);
}

TEST_F(EditorSceneTest, DumpsItsFields)
{
    select(9);
    touchCell(9, 1);
    typeMapNumber("8");
    DumpWriter out;
    editor->dumpState(out);
    // A bubble is dumped as type, column, row. The text is compared exactly, so the names and the
    // order of the fields are part of what is checked.
    EXPECT_EQ(out.str(), R"({"selectedType":9,"levelField":"8","placedBubbles":[[9,9,1]]})");
}

TEST_F(EditorSceneTest, LeavingFlushesTheSettings)
{
    const BoolSetting sound = SettingsKeys::soundEnable();
    // Stores the opposite of the default, because a setting that was never written reads back as
    // the default and would otherwise look saved.
    Services::settings().setBoolForKey(sound.key, !sound.defaultValue);
    mw::Director::getInstance()->replaceScene(mw::Scene::create());
    frames(1);
    // A new store on the same folder has to get the value from disk, not from the memory of the
    // old one.
    Services::setSettings(std::make_unique<mw::SettingsStore>(folder.path()));
    EXPECT_EQ(Services::settings().getBoolForKey(sound.key, sound.defaultValue), !sound.defaultValue);
}

} // namespace
