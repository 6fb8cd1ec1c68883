/*
 * Checks the way from files to what is drawn: finding and reading files, parsing plists, and
 * building sprite frames, textures, labels and sprites from them. Tests that need files write them
 * into a temporary folder, and those that load by relative name first make that folder a search
 * path. Tests of drawing run a scene, draw a frame and read back the quads kept by the null render
 * device. The fixture collects log lines while a test runs, so a test can also check that a
 * failure was reported.
 */
#include "EngineTestSupport.h"

#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using mwtest::EngineTest;
using mwtest::pngHeader;
using mwtest::TempDir;

// A sheet of three frames: one that fills its source size, one trimmed from 36 x 36 to 30 x 30
// with an offset, and one whose rectangle cannot be read, which must not spoil the other two.
const char* const kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>
        <key>play.png</key>
        <dict>
            <key>frame</key><string>{{2,4},{40,20}}</string>
            <key>offset</key><string>{0,0}</string>
            <key>rotated</key><false/>
            <key>sourceSize</key><string>{40,20}</string>
        </dict>
        <key>bubble1.png</key>
        <dict>
            <key>frame</key><string>{{50,0},{30,30}}</string>
            <key>offset</key><string>{1,-1}</string>
            <key>rotated</key><false/>
            <key>sourceSize</key><string>{36,36}</string>
        </dict>
        <key>broken.png</key>
        <dict>
            <key>frame</key><string>nonsense</string>
        </dict>
    </dict>
    <key>metadata</key>
    <dict>
        <key>format</key><integer>2</integer>
        <key>textureFileName</key><string>buttons.png</string>
    </dict>
</dict>
</plist>
)";

class ResourceTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        mw::setLogSink([this](std::string_view line) { logLines.emplace_back(line); });
    }
    void TearDown() override
    {
        // The sink points at this fixture, so it has to be removed before the fixture is
        // destroyed.
        mw::setLogSink(nullptr);
        EngineTest::TearDown();
    }
    std::vector<std::string> logLines;
};

TEST_F(ResourceTest, SearchPathsAreTriedInOrder)
{
    TempDir overrides, assets;
    // The first map is in both folders, so the earlier path must win; the second is only in the
    // later one, so the search must go on past the first folder.
    overrides.write("maps/map-001.bsmap", "custom");
    assets.write("maps/map-001.bsmap", "packaged");
    assets.write("maps/map-002.bsmap", "packaged two");
    auto* files = mw::FileUtils::getInstance();
    // The second path is given without its final separator, and the full path expected below shows
    // that one is added.
    files->setSearchPaths({overrides.path(), assets.path().substr(0, assets.path().size() - 1)});
    EXPECT_EQ(files->getStringFromFile("maps/map-001.bsmap"), "custom");
    EXPECT_EQ(files->getStringFromFile("maps/map-002.bsmap"), "packaged two");
    EXPECT_EQ(files->fullPathForFilename("maps/map-002.bsmap"), assets.path() + "maps/map-002.bsmap");
    EXPECT_TRUE(files->isFileExist("maps/map-002.bsmap"));
    EXPECT_FALSE(files->isFileExist("maps/map-003.bsmap"));
}

TEST_F(ResourceTest, MissingFileGivesEmptyDataAndALogLine)
{
    auto* files = mw::FileUtils::getInstance();
    EXPECT_TRUE(files->getDataFromFile("nowhere/at-all.bin").empty());
    EXPECT_EQ(files->fullPathForFilename("nowhere/at-all.bin"), "");
    EXPECT_TRUE(files->getValueMapFromFile("nowhere.plist").empty());
    ASSERT_FALSE(logLines.empty());
    // Only the first line is checked: it must name the file asked for first.
    EXPECT_NE(logLines.front().find("nowhere/at-all.bin"), std::string::npos);
}

// A whole-file read stops one byte past its limit, so a huge file costs no
// more than the limit; such a file reads as missing.
TEST_F(ResourceTest, ReadsRefuseFilesLongerThanTheirLimitWithoutReadingOn)
{
    TempDir dir;
    dir.write("exact.bin", std::string(1984, 'm'));
    dir.write("longer.bin", std::string(1985, 'm'));
    auto* files = mw::FileUtils::getInstance();
    // The limit itself is still allowed: 1984 bytes are read, 1985 are refused. The paths are
    // absolute, so no search path is needed.
    EXPECT_EQ(files->getDataFromFile(dir.path() + "exact.bin", 1984).size(), 1984u);
    EXPECT_TRUE(files->getDataFromFile(dir.path() + "longer.bin", 1984).empty());
    // Read without the small limit, the same file comes back whole, so it was the limit that
    // refused it.
    EXPECT_EQ(files->getDataFromFile(dir.path() + "longer.bin").size(), 1985u);

    const std::string plist = R"(<?xml version="1.0"?><plist version="1.0"><dict><key>a</key><string>b</string>)";
    // The padding is blank space inside the dictionary, which is valid XML, so size is the only
    // thing wrong with this file. Its twin without padding is read below.
    dir.write("padded.plist", plist + std::string(mw::FileUtils::kLargestPlist, ' ') + "</dict></plist>");
    dir.write("plain.plist", plist + "</dict></plist>");
    EXPECT_TRUE(files->getValueMapFromFile(dir.path() + "padded.plist").empty());
    EXPECT_EQ(files->getValueMapFromFile(dir.path() + "plain.plist").size(), 1u);
    // Two refusals are expected, one for longer.bin under its limit and one for the padded plist.
    EXPECT_EQ(std::count_if(logLines.begin(), logLines.end(),
                            [](const std::string& line) { return line.find("bytes; not read") != std::string::npos; }),
              2);
}

TEST_F(ResourceTest, WritablePathEndsWithASeparatorAndDirectoriesAreCreated)
{
    TempDir dir;
    auto* files = mw::FileUtils::getInstance();
    // FileUtils is shared by the whole process, so the old path is kept and put back at the end.
    std::string previous = files->getWritablePath();
    // Given without a final separator, which the getter must add, since callers append names
    // directly to the result, as the next lines do.
    files->setWritablePath(dir.path() + "data");
    EXPECT_EQ(files->getWritablePath(), dir.path() + "data/");
    // One call makes the nested folders, not only the last one.
    EXPECT_TRUE(files->createDirectory(files->getWritablePath() + "cache/images"));
    EXPECT_TRUE(files->isDirectoryExist(dir.path() + "data/cache/images"));
    files->setWritablePath(previous);
}

TEST_F(ResourceTest, PlistReadsEveryValueKind)
{
    // The text has no XML declaration or document type, so the parser must do without them.
    auto value = mw::PlistReader::parse(R"(<plist><dict>
        <key>name</key><string>Marblewick</string>
        <key>count</key><integer>-3</integer>
        <key>ratio</key><real>0.25</real>
        <key>on</key><true/>
        <key>list</key><array><string>a</string><integer>2</integer></array>
    </dict></plist>)");
    ASSERT_TRUE(value.has_value());
    const mw::ValueMap& map = value->asValueMap();
    EXPECT_EQ(map.at("name").asString(), "Marblewick");
    EXPECT_EQ(map.at("count").asInt(), -3);
    EXPECT_DOUBLE_EQ(map.at("ratio").asDouble(), 0.25);
    EXPECT_TRUE(map.at("on").asBool());
    ASSERT_EQ(map.at("list").asValueVector().size(), 2u);
    EXPECT_EQ(map.at("list").asValueVector()[1].asInt(), 2);
    EXPECT_TRUE(map.at("name").asValueMap().empty()); // the wrong kind reads as empty
}

TEST_F(ResourceTest, MalformedPlistsAreRejected)
{
    // In turn: no text, a tag cut off, a value without a key, a root that is not a dictionary, and
    // bytes that are not XML. An array as the root is fine for parse(), as the nesting test shows,
    // but not for parseDictionary().
    for (const char* text :
         {"", "<plist><dict><key>a</key></dict", "<plist><dict><string>no key</string></dict></plist>",
          "<plist><array/></plist>", "\x89PNG"}) {
        EXPECT_FALSE(mw::PlistReader::parseDictionary(text).has_value()) << text;
    }
}

TEST_F(ResourceTest, PlistsNestedPastTheLimitAreRejectedWithoutRunningOutOfStack)
{
    // Builds well-formed text with the given number of arrays inside each other, so only the depth
    // can make it fail.
    const auto nested = [](int depth) {
        std::string text = "<plist>";
        for (int i = 0; i < depth; ++i) text += "<array>";
        for (int i = 0; i < depth; ++i) text += "</array>";
        return text + "</plist>";
    };
    EXPECT_TRUE(mw::PlistReader::parse(nested(256)).has_value());
    // 256 levels pass and 258 fail; 257 is not tried, so the test leaves the exact edge open.
    EXPECT_FALSE(mw::PlistReader::parse(nested(258)).has_value());
    // Deep enough to use up the stack of a parser that called itself for each level without a
    // limit.
    EXPECT_FALSE(mw::PlistReader::parse(nested(200000)).has_value());
}

TEST_F(ResourceTest, PlistIntegersBeyondIntReadAsTheNearestInt)
{
    // The first number is 2^32 + 1, which would read as 1 if its upper bits were simply cut off.
    // The second does not even fit in 64 bits.
    auto value = mw::PlistReader::parse("<plist><array><integer>4294967297</integer>"
                                        "<integer>-99999999999999999999</integer></array></plist>");
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->asValueVector()[0].asInt(), INT_MAX);
    EXPECT_EQ(value->asValueVector()[1].asInt(), INT_MIN);
}

TEST_F(ResourceTest, RealsBeyondIntReadAsTheNearestIntAndNaNAsZero)
{
    // Converting a double outside the range of int, or NaN, is undefined in C++, so the value has
    // to be checked before the cast. The string shows that numbers held as text are limited in the
    // same way.
    auto value = mw::PlistReader::parse("<plist><array><real>1e300</real><real>-1e300</real>"
                                        "<real>nan</real><real>-3.7</real><string>99999999999</string>"
                                        "</array></plist>");
    ASSERT_TRUE(value.has_value());
    const mw::ValueVector& reals = value->asValueVector();
    ASSERT_EQ(reals.size(), 5u);
    EXPECT_EQ(reals[0].asInt(), INT_MAX);
    EXPECT_EQ(reals[1].asInt(), INT_MIN);
    EXPECT_EQ(reals[2].asInt(), 0);
    // The fraction is cut off towards zero: -3.7 gives -3, not -4.
    EXPECT_EQ(reals[3].asInt(), -3);
    EXPECT_EQ(reals[4].asInt(), INT_MAX);
}

TEST_F(ResourceTest, SpriteSheetFillsTheFrameCache)
{
    TempDir assets;
    // The sheet names its picture without a folder, so the picture has to be looked for beside the
    // sheet, in Graphics.
    assets.write("Graphics/buttons.plist", kSheet);
    assets.write("Graphics/buttons.png", pngHeader(128, 64));
    mw::FileUtils::getInstance()->setSearchPaths({assets.path()});
    auto* cache = mw::SpriteFrameCache::getInstance();
    // The sheet counts as loaded although one of its frames is unreadable; that frame is merely
    // absent afterwards.
    ASSERT_TRUE(cache->addSpriteFramesWithFile("Graphics/buttons.plist"));

    mw::SpriteFrame* play = cache->getSpriteFrameByName("play.png");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->getRect(), mw::Rect(2, 4, 40, 20));
    EXPECT_EQ(play->getTexture()->getPixelsWide(), 128);
    EXPECT_FALSE(cache->hasSpriteFrame("broken.png"));
    EXPECT_EQ(cache->getSpriteFrameByName("missing.png"), nullptr);

    mw::Sprite* bubble = mw::Sprite::createWithSpriteFrameName("bubble1.png");
    ASSERT_NE(bubble, nullptr);
    // The sprite takes the untrimmed source size of 36 x 36, not the 30 x 30 stored in the sheet,
    // so trimming does not change a layout.
    EXPECT_EQ(bubble->getContentSize(), mw::Size(36, 36));
    EXPECT_EQ(mw::Sprite::createWithSpriteFrameName("bubble99.png"), nullptr);
}

TEST_F(ResourceTest, FramesWithNonFiniteOrNegativeGeometryAreSkipped)
{
    std::string sheet = "<plist><dict><key>frames</key><dict>";
    // The first frame shows that the sheet itself works. The next three have an unusable rectangle
    // and must be skipped; the last two have a good rectangle and one bad extra field. The value
    // 1e999 is beyond the range of a double.
    const std::vector<std::pair<std::string, std::string>> frames = {
        {"good.png", "<key>frame</key><string>{{0,0},{8,8}}</string>"},
        {"nan.png", "<key>frame</key><string>{{nan,0},{8,8}}</string>"},
        {"huge.png", "<key>frame</key><string>{{0,0},{1e999,8}}</string>"},
        {"negative.png", "<key>frame</key><string>{{0,0},{-8,8}}</string>"},
        {"offset.png", "<key>frame</key><string>{{0,0},{8,8}}</string><key>offset</key><string>{inf,0}</string>"},
        {"source.png", "<key>frame</key><string>{{0,0},{8,8}}</string><key>sourceSize</key><string>{-1,4}</string>"},
    };
    for (const auto& [name, fields] : frames) sheet += "<key>" + name + "</key><dict>" + fields + "</dict>";
    sheet +=
        "</dict><key>metadata</key><dict><key>textureFileName</key><string>sheet.png</string></dict></dict></plist>";
    TempDir assets;
    assets.write("sheet.plist", sheet);
    assets.write("sheet.png", pngHeader(16, 16));
    mw::FileUtils::getInstance()->setSearchPaths({assets.path()});
    auto* cache = mw::SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheet.plist"));

    EXPECT_TRUE(cache->hasSpriteFrame("good.png"));
    for (const char* skipped : {"nan.png", "huge.png", "negative.png"}) EXPECT_FALSE(cache->hasSpriteFrame(skipped));
    // A malformed offset or source size falls back as an absent one does.
    ASSERT_TRUE(cache->hasSpriteFrame("offset.png"));
    // A bad offset counts as no offset, and a bad source size as the size of the frame itself,
    // here 8 x 8.
    EXPECT_EQ(cache->getSpriteFrameByName("offset.png")->getOffset(), mw::Vec2::ZERO);
    ASSERT_TRUE(cache->hasSpriteFrame("source.png"));
    EXPECT_EQ(cache->getSpriteFrameByName("source.png")->getOriginalSize(), mw::Size(8, 8));
}

TEST_F(ResourceTest, AFinerSheetGivesFramesOfTheSameSizeInPointsDrawnFromAllItsPixels)
{
    std::string sheet = kSheet;
    const std::string format = "<key>format</key><integer>2</integer>";
    // Only the scale is added, so each number below can be compared with the same sheet read
    // without it.
    sheet.replace(sheet.find(format), format.size(), format + "<key>scale</key><real>2</real>");
    TempDir assets;
    assets.write("Graphics/buttons.plist", sheet);
    assets.write("Graphics/buttons.png", pngHeader(128, 64));
    mw::FileUtils::getInstance()->setSearchPaths({assets.path()});
    ASSERT_TRUE(mw::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Graphics/buttons.plist"));

    mw::SpriteFrame* bubbleFrame = mw::SpriteFrameCache::getInstance()->getSpriteFrameByName("bubble1.png");
    ASSERT_NE(bubbleFrame, nullptr);
    EXPECT_EQ(bubbleFrame->getRect(), mw::Rect(50, 0, 30, 30)) << "the pixels read stay the sheet's";
    // Offsets and source sizes are divided by the scale: (1, -1) becomes (0.5, -0.5) and 36
    // becomes 18, while the rectangle above stays in pixels.
    EXPECT_EQ(bubbleFrame->getOffset(), mw::Vec2(0.5f, -0.5f));
    mw::Sprite* bubble = mw::Sprite::createWithSpriteFrame(bubbleFrame);
    EXPECT_EQ(bubble->getContentSize(), mw::Size(18, 18));
    bubble->setPosition(100, 100);
    runSceneWith(bubble);
    director()->drawScene();
    auto* device = dynamic_cast<mw::NullRenderDevice*>(&director()->getRenderDevice());
    ASSERT_NE(device, nullptr);
    ASSERT_EQ(device->getLastFrame().size(), 1u);
    const mw::RenderQuad& quad = device->getLastFrame()[0].quad;
    // The quad still reads all 30 x 30 pixels, though it is drawn only 15 points wide.
    EXPECT_EQ(quad.source, mw::Rect(50, 0, 30, 30));
    // 30 pixels are 15 points, centred in the 18-point box and shifted by the offset.
    EXPECT_NEAR(quad.corners[0].x, 100 - 9 + 1.5f + 0.5f, 1e-3);
    // The margin is (18 - 15) / 2 = 1.5, so the first corner is at x = 100 - 9 + 1.5 + 0.5 = 93
    // and y = 100 - 9 + 1.5 - 0.5 = 92.
    EXPECT_NEAR(quad.corners[0].y, 100 - 9 + 1.5f - 0.5f, 1e-3);
    EXPECT_NEAR(quad.corners[2].x - quad.corners[0].x, 15, 1e-3);
    EXPECT_NEAR(quad.corners[2].y - quad.corners[0].y, 15, 1e-3);
}

TEST_F(ResourceTest, SpriteSheetWithoutItsPictureFails)
{
    TempDir assets;
    assets.write("sheet.plist", kSheet);
    mw::FileUtils::getInstance()->setSearchPaths({assets.path()});
    // This sheet can be parsed, but its picture was not written; the next one does not exist at
    // all. Both must return false.
    EXPECT_FALSE(mw::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist"));
    EXPECT_FALSE(mw::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("absent.plist"));
}

TEST_F(ResourceTest, TextureCacheLoadsOncePerPathAndKeepsKeyedPictures)
{
    TempDir assets;
    assets.write("Graphics/background_gameplay.jpg",
                 std::vector<std::uint8_t>{0xFF, 0xD8, 0xFF, 0xE0, 0,    4,    0, 0, 0xFF, 0xC0, 0,
                                           11,   8,    0x03, 0x20, 0x01, 0xE0, 3, 1, 0x11, 0});
    assets.write("Graphics/corrupt.png", std::string("not a picture"));
    mw::FileUtils::getInstance()->setSearchPaths({assets.path()});
    auto* textures = director()->getTextureCache();
    mw::Texture2D* background = textures->addImage("Graphics/background_gameplay.jpg");
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getPixelsWide(), 480);
    EXPECT_EQ(background->getPixelsHigh(), 800);
    // Asking again by path, or looking up the path as a key, must give the same texture and not a
    // second copy.
    EXPECT_EQ(textures->addImage("Graphics/background_gameplay.jpg"), background);
    EXPECT_EQ(textures->getTextureForKey("Graphics/background_gameplay.jpg"), background);
    // A file that does not decode gives null, and so does a sprite made from it.
    EXPECT_EQ(textures->addImage("Graphics/corrupt.png"), nullptr);
    EXPECT_EQ(mw::Sprite::create("Graphics/corrupt.png"), nullptr);

    mw::Image* undecodable = mw::Image::create();
    const unsigned char junk[] = "<html>404</html>";
    EXPECT_FALSE(undecodable->initWithImageData(junk, sizeof junk));
    // Unlike a load by path, an image object that failed to decode gives an empty texture, not
    // null, and that texture is kept under its key.
    mw::Texture2D* empty = textures->addImage(undecodable, "thumb.png");
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->isEmpty());
    EXPECT_EQ(textures->getTextureForKey("thumb.png"), empty);
    mw::Image* good = mw::Image::create();
    std::vector<std::uint8_t> png = pngHeader(10, 20);
    ASSERT_TRUE(good->initWithImageData(png.data(), png.size()));
    EXPECT_EQ(textures->addImage(good, "thumb.png"), empty); // the key is taken
}

TEST_F(ResourceTest, TruncatedPictureHeadersNeverDecode)
{
    std::vector<std::uint8_t> png = pngHeader(10, 20);
    mw::HeadlessImageBackend backend;
    // The signature takes 8 bytes, the chunk's length and type 8 more, and width and height 4
    // each: 24 in all. Any shorter length lacks part of that and must be refused.
    for (std::size_t length = 0; length < 24; ++length) { // signature and IHDR size fields
        // Made anew for each length, so the check for emptiness is about this call alone.
        mw::ImageData out;
        EXPECT_FALSE(backend.decode(png.data(), length, out)) << length;
        EXPECT_TRUE(out.isEmpty());
    }
    std::vector<std::uint8_t> endlessJpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0xFF, 0xFF};
    mw::ImageData out;
    // The search for the picture's size has to stop where the data stops and report failure.
    EXPECT_FALSE(backend.decode(endlessJpeg.data(), endlessJpeg.size(), out));
}

TEST_F(ResourceTest, LabelSizeComesFromTheFontBackend)
{
    TempDir assets;
    // The content does not matter to the backend used here, which measures by character count and
    // font size, but the file must exist: the missing font below gives null.
    assets.write("fonts/UVN Da Lat.ttf", std::string("font"));
    mw::FileUtils::getInstance()->setSearchPaths({assets.path()});
    mw::Label* score = mw::Label::createWithTTF("12345", "fonts/UVN Da Lat.ttf", 30);
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->getContentSize(), mw::Size(75, 37.5f)); // 5 x 0.5 x 30 by 1.25 x 30
    // New text is measured at once: one character is 0.5 x 30 = 15 wide, and the height of the
    // line stays the same.
    score->setString("1");
    EXPECT_EQ(score->getContentSize(), mw::Size(15, 37.5f));
    EXPECT_EQ(mw::Label::createWithTTF("x", "fonts/missing.ttf", 30), nullptr);

    mw::Label* description =
        mw::Label::createWithSystemFont("a long description of an app", "Arial", 15, mw::Size(120, 100),
                                        mw::TextHAlignment::Left, mw::TextVAlignment::Center);
    ASSERT_NE(description, nullptr);
    // With both dimensions given, the label keeps that box whatever its text measures.
    EXPECT_EQ(description->getContentSize(), mw::Size(120, 100));
    mw::Label* free = mw::Label::createWithSystemFont("two\nlines", "Arial", 20, mw::Size(200, 0));
    // A height of 0 leaves the height to the text: two lines of 1.25 x 20 make 50, while the given
    // width of 200 stays.
    EXPECT_EQ(free->getContentSize(), mw::Size(200, 50));
}

TEST_F(ResourceTest, SpriteDrawsItsFrameThroughTheWholeTransform)
{
    mw::Texture2D* texture = mw::Texture2D::create(64, 64, nullptr);
    // The frame is 20 x 10, so its half sizes of 10 and 5 are the distances expected at the end.
    mw::Sprite* sprite =
        mw::Sprite::createWithSpriteFrame(mw::SpriteFrame::createWithTexture(texture, mw::Rect(0, 0, 20, 10)));
    mw::Node* parent = mw::Node::create();
    parent->setPosition(100, 100);
    parent->setRotation(90);
    parent->addChild(sprite);
    parent->setOpacity(100);
    // Switched on after the child was added and the opacity set; the parent's 100 must still reach
    // the sprite, which is fully opaque itself.
    parent->setCascadeOpacityEnabled(true);
    sprite->setFlippedX(true);
    runSceneWith(parent);
    director()->drawScene();
    auto* device = dynamic_cast<mw::NullRenderDevice*>(&director()->getRenderDevice());
    ASSERT_NE(device, nullptr);
    ASSERT_EQ(device->getLastFrame().size(), 1u);
    const mw::RenderQuad& quad = device->getLastFrame()[0].quad;
    EXPECT_EQ(quad.texture, texture);
    EXPECT_EQ(quad.color.a, 100);
    // Centred on the parent, turned clockwise: its local x runs down the screen; flipped,
    // the picture's left edge is at the local right.
    EXPECT_NEAR(quad.corners[0].x, 100 - 5, 1e-3);
    // The flip puts the picture's first corner at local (10, -5). A clockwise quarter turn takes
    // (x, y) to (y, -x), giving (-5, -10) from the centre, and the opposite corner goes to (5,
    // 10).
    EXPECT_NEAR(quad.corners[0].y, 100 - 10, 1e-3);
    EXPECT_NEAR(quad.corners[2].x, 100 + 5, 1e-3);
    EXPECT_NEAR(quad.corners[2].y, 100 + 10, 1e-3);
}

TEST_F(ResourceTest, AnOutlinedLabelDrawsItsRimInEightDirectionsUnderTheText)
{
    mw::Label* label = mw::Label::createWithSystemFont("+30", "Arial", 20);
    ASSERT_NE(label, nullptr);
    label->setPosition(100, 100);
    label->setColor(mw::Color3B(255, 230, 100));
    runSceneWith(label);
    auto* device = dynamic_cast<mw::NullRenderDevice*>(&director()->getRenderDevice());
    ASSERT_NE(device, nullptr);
    director()->drawScene();
    ASSERT_EQ(device->getLastFrame().size(), 1u) << "no outline unless asked";
    // Copied rather than referred to, because the next drawn frame replaces the one kept by the
    // device.
    const mw::RenderQuad plain = device->getLastFrame()[0].quad;

    label->enableOutline(mw::Color3B(20, 10, 5), 2);
    director()->drawScene();
    const auto& quads = device->getLastFrame();
    // Eight copies for the rim and one for the text.
    ASSERT_EQ(quads.size(), 9u);
    std::set<std::pair<int, int>> shifts;
    for (std::size_t i = 0; i < 8; ++i) {
        const mw::RenderQuad& rim = quads[i].quad;
        // The rim reuses the text's own texture in another colour, so no second picture is made
        // for it.
        EXPECT_EQ(rim.texture, plain.texture);
        EXPECT_EQ(rim.color.r, 20);
        EXPECT_EQ(rim.color.b, 5);
        const mw::Vec2 shift = rim.corners[0] - plain.corners[0];
        // Opposite corners move by the same amount, so each copy is shifted and not stretched.
        EXPECT_EQ(rim.corners[2] - plain.corners[2], shift);
        // A set keeps each shift once, so two copies drawn in the same place would leave fewer
        // than eight.
        shifts.insert({static_cast<int>(shift.x), static_cast<int>(shift.y)});
    }
    EXPECT_EQ(shifts.size(), 8u);
    EXPECT_FALSE(shifts.contains({0, 0}));
    // The diagonal copies move the full 2 points along both axes; the distance is not shortened to
    // keep the rim round.
    EXPECT_TRUE(shifts.contains({-2, 2}));
    EXPECT_EQ(quads[8].quad.corners, plain.corners) << "the text itself last, where it was";
    EXPECT_EQ(quads[8].quad.color.r, 255);

    // A width of 0 turns the outline off again, which leaves the single quad of the text.
    label->enableOutline(mw::Color3B(20, 10, 5), 0);
    director()->drawScene();
    EXPECT_EQ(device->getLastFrame().size(), 1u);
}

// The pictures of a scene that is gone are dropped once the next is on
// screen; those on screen, and pictures given under a name of their own
// (downloaded ones), stay.
TEST_F(ResourceTest, TexturesOfScenesThatAreGoneAreDropped)
{
    mwtest::TempDir dir;
    // write() returns the full path, which then serves as the key in the texture cache.
    const std::string title = dir.write("title.png", mwtest::pngHeader(40, 30));
    const std::string game = dir.write("game.png", mwtest::pngHeader(20, 10));
    const std::string once = dir.write("once.png", mwtest::pngHeader(8, 8));
    mw::TextureCache* textures = director()->getTextureCache();
    runSceneWith(mw::Sprite::create(title));
    // Loaded but given to no node, so only the cache holds this texture.
    textures->addImage(once);
    auto* downloaded = mw::Image::create();
    // 4 x 4 pixels of 4 bytes each make the 64 bytes.
    downloaded->setData(mw::ImageData{4, 4, std::vector<std::uint8_t>(64, 255)});
    // The key is chosen by the caller and is not a file that could be read again, so dropping this
    // texture would lose the picture.
    textures->addImage(downloaded, "https://example.org/ad.png");
    // Frames pass while the first scene is still running, to show that cleaning up leaves its
    // picture alone.
    step(2);
    EXPECT_NE(textures->getTextureForKey(title), nullptr) << "on screen";

    mw::Scene* next = mw::Scene::create();
    next->addChild(mw::Sprite::create(game));
    director()->replaceScene(next);
    // A single frame must be enough both to change the scene and to drop what the old one used.
    step();
    EXPECT_EQ(textures->getTextureForKey(title), nullptr) << "the scene that is gone";
    EXPECT_EQ(textures->getTextureForKey(once), nullptr) << "held by nothing";
    EXPECT_NE(textures->getTextureForKey(game), nullptr) << "on screen";
    EXPECT_NE(textures->getTextureForKey("https://example.org/ad.png"), nullptr) << "under a name of its own";
    // Dropping a texture only costs another read: loading it by the same path works again.
    EXPECT_NE(textures->addImage(title), nullptr) << "read again";
}

} // namespace
