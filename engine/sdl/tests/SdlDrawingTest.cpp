// A small scene drawn by the SDL backend off-screen, checked pixel by pixel
// against colours worked out here from the scene's geometry.

#include "TestPictures.h"

#include "mw/Color3B.h"
#include "mw/Director.h"
#include "mw/ImageData.h"
#include "mw/Label.h"
#include "mw/Scene.h"
#include "mw/Sprite.h"
#include "mw/TextureCache.h"
#include "mw/View.h"
#include "mw/sdl/SdlPlatform.h"
#include "mw/sdl/SdlRenderDevice.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <SDL_image.h>

#include <array>
#include <cmath>
#include <fstream>
#include <numbers>
#include <optional>
#include <sstream>
#include <vector>

namespace {

using mw::Color4B;
using mw::Vec2;
using test_pictures::pixelAt;

// Each colour has its channels at 0 or 255, so two different ones lie 255 apart in at least one
// channel and a small tolerance cannot confuse them.
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kYellow{255, 255, 0, 255};
// Black is what the probes expect where no picture covers a point.
constexpr Color4B kBackground{0, 0, 0, 255};

// x' = a x + c y + tx, y' = b x + d y + ty, worked out from the node's
// properties with this test's own arithmetic.
struct Affine {
    // Identity by default.
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Applies this transform first and outer second, so order matters: doubling and then moving by
    // 10 gives tx = 10, while moving by 10 and then doubling gives tx = 20.
    Affine then(const Affine& outer) const
    {
        return {outer.a * a + outer.c * b,
                outer.b * a + outer.d * b,
                outer.a * c + outer.c * d,
                outer.b * c + outer.d * d,
                outer.a * tx + outer.c * ty + outer.tx,
                outer.b * tx + outer.d * ty + outer.ty};
    }
    // Takes the translation off, then multiplies by the inverse of the 2x2 part. The determinant
    // must not be zero, so neither scale may be zero; a negative one is fine, as for the mirrored
    // sprite, where it is -2 * 3 = -6.
    std::array<double, 2> applyInverse(double x, double y) const
    {
        const double det = a * d - b * c;
        const double px = x - tx;
        const double py = y - ty;
        return {(d * px - c * py) / det, (-b * px + a * py) / det};
    }

    // position + rotate(clockwise degrees) * scale * (p - anchor * size)
    static Affine place(Vec2 position, double degrees, double sx, double sy, Vec2 anchorPoints)
    {
        // The y axis points up, so clockwise needs the minus sign in b rather than in c: at 90
        // degrees (1, 0) goes to (0, -1), straight down.
        const double r = degrees * std::numbers::pi / 180;
        // The anchor is given in points of the picture, not as a fraction of its size: the middle
        // of a 40 x 20 picture is (20, 10).
        const Affine toAnchor{1, 0, 0, 1, -anchorPoints.x, -anchorPoints.y};
        const Affine scale{sx, 0, 0, sy, 0, 0};
        const Affine rotate{std::cos(r), -std::sin(r), std::sin(r), std::cos(r), 0, 0};
        const Affine move{1, 0, 0, 1, position.x, position.y};
        return toAnchor.then(scale).then(rotate).then(move);
    }
};

// A quartered picture of w x h points placed in the world.
struct PlacedPicture {
    Affine nodeToWorld;
    double w;
    double h;

    // Carries the world point back into the picture's own points and picks the quarter there, so
    // turned, sheared and mirrored pictures need no case of their own. Nothing is returned outside
    // the picture; its border counts as inside. In a 40 x 20 picture (10, 15) is red and (30, 5)
    // is yellow, as v grows upwards.
    std::optional<Color4B> colourAt(double x, double y) const
    {
        const auto [u, v] = nodeToWorld.applyInverse(x, y);
        if (u < 0 || v < 0 || u > w || v > h) {
            return std::nullopt;
        }
        const bool left = u < w / 2;
        const bool top = v >= h / 2;
        return top ? (left ? kRed : kGreen) : (left ? kBlue : kYellow);
    }
};

// Compares red, green and blue, each within the tolerance inclusive; alpha is left out.
bool near(const Color4B& a, const Color4B& b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Gives each test a headless platform of its own with a 420 x 700 frame showing a 480 x 800
// design, and the conversions between the two. Tests build scenes in design points and read
// results in frame pixels, whose rows count from the top.
class SdlDrawingTest : public ::testing::Test {
protected:
    static constexpr float kFrameWidth = 420;
    static constexpr float kFrameHeight = 700;
    // This is 0.875 pixels a design point. The design's 480 points of width then take exactly the
    // 420 pixels of the frame, so conversions need no horizontal offset.
    static constexpr float kScale = kFrameHeight / 800; // fixed height

    void SetUp() override
    {
        mw::sdl::SdlPlatform::Options options;
        options.frameSize = mw::Size(kFrameWidth, kFrameHeight);
        options.headless = true;
        std::string error;
        _platform = mw::sdl::SdlPlatform::start(options, error);
        // A fatal failure in SetUp keeps the test body from running, which is why the bodies use
        // _platform without checking it.
        ASSERT_NE(_platform, nullptr) << error;
        director()->getView()->setDesignResolutionSize(480, 800, mw::ResolutionPolicy::FixedHeight);
    }
    void TearDown() override { _platform.reset(); }

    static mw::Director* director() { return mw::Director::getInstance(); }

    // The design point at the centre of a frame pixel, moved by (dx, dy) pixels.
    static Vec2 designPointOf(int x, int y, double dx = 0, double dy = 0)
    {
        // Half a pixel is added to reach the pixel's centre, and y is flipped because pixel rows
        // run down while design points run up. Pixel (0, 0) gives about (0.57, 799.43).
        return Vec2(static_cast<float>((x + 0.5 + dx) / kScale),
                    static_cast<float>((kFrameHeight - (y + 0.5 + dy)) / kScale));
    }

    // Goes through a PNG file and loads it again. A failed save is only an EXPECT, since gtest's
    // ASSERT macros cannot be used in a function that returns a value; callers therefore check the
    // picture for null before reading it.
    test_pictures::Picture screenshot()
    {
        const std::string path = test_pictures::temporaryPath("frame.png");
        EXPECT_TRUE(_platform->saveScreenshot(path));
        return test_pictures::load(path);
    }

    // Owns the running platform; null when start failed, which TearDown's reset accepts.
    std::unique_ptr<mw::sdl::SdlPlatform> _platform;
};

// Draws three sprites, then works out the colour for a grid of pixels from the same positions,
// turns and scales with Affine, without asking the engine for its transforms. An error in the
// engine's matrices therefore cannot cancel itself out.
TEST_F(SdlDrawingTest, SpritesLandWhereTheirTransformsPutThem)
{
    auto* scene = mw::Scene::create();
    // The colours go top left, top right, bottom left, bottom right, the layout
    // PlacedPicture::colourAt assumes.
    auto* quartered = test_pictures::quarteredTexture(40, 20, kRed, kGreen, kBlue, kYellow);

    // Turned 30 degrees and doubled.
    auto* turned = mw::Sprite::createWithTexture(quartered);
    turned->setPosition(130, 600);
    turned->setRotation(30);
    turned->setScale(2);
    scene->addChild(turned);

    // A child turned 45 degrees inside a parent stretched unevenly and turned
    // 20 degrees: the child comes out sheared.
    auto* parent = mw::Node::create();
    parent->setPosition(320, 330);
    parent->setRotation(20);
    parent->setScale(2.5f, 1.2f);
    scene->addChild(parent);
    auto* child = mw::Sprite::createWithTexture(quartered);
    child->setPosition(10, 20);
    child->setRotation(45);
    parent->addChild(child);

    // Mirrored by a negative scale.
    auto* mirrored = mw::Sprite::createWithTexture(quartered);
    mirrored->setPosition(120, 330);
    // The negative x scale swaps left and right about the centre: a point at u = 10 lands at x =
    // 120 - 2 * (10 - 20) = 140, so the red quarter shows on the right.
    mirrored->setScale(-2.0f, 3.0f);
    scene->addChild(mirrored);

    director()->runWithScene(scene);
    const auto picture = screenshot();
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->w, kFrameWidth);
    ASSERT_EQ(picture->h, kFrameHeight);

    const Vec2 centre(20, 10);
    // These must repeat the positions, turns and scales set above. The child is placed in its
    // parent first and then carried through the parent's transform, whose anchor is (0, 0): its
    // centre (10, 20) is scaled to (25, 24), turned to about (31.7, 14.0) and ends near (351.7,
    // 344.0).
    const std::vector<PlacedPicture> expected = {
        {Affine::place({130, 600}, 30, 2, 2, centre), 40, 20},
        {Affine::place({10, 20}, 45, 1, 1, centre).then(Affine::place({320, 330}, 20, 2.5, 1.2, {0, 0})), 40, 20},
        {Affine::place({120, 330}, 0, -2, 3, centre), 40, 20},
    };
    // The first picture containing the point wins; the three stand apart, so their order does not
    // matter.
    const auto expectedAt = [&](Vec2 p) {
        for (const PlacedPicture& placed : expected) {
            if (auto colour = placed.colourAt(p.x, p.y)) {
                return *colour;
            }
        }
        return kBackground;
    };

    int compared = 0;
    int wrong = 0;
    std::ostringstream examples;
    std::array<int, 4> seen{}; // probes per quarter colour
    for (int y = 0; y < picture->h; y += 2) {
        for (int x = 0; x < picture->w; x += 2) {
            const Color4B want = expectedAt(designPointOf(x, y));
            // Only pixels whose neighbourhood is all one colour: edges are left
            // to the rasterizer.
            bool clear = true;
            // Looks one pixel away along both diagonals. A probe beside a seam or an outline sees
            // another colour there and is skipped.
            for (double dx : {-1.0, 1.0}) {
                for (double dy : {-1.0, 1.0}) {
                    clear = clear && expectedAt(designPointOf(x, y, dx, dy)) == want;
                }
            }
            if (!clear) {
                continue;
            }
            ++compared;
            const Color4B got = pixelAt(*picture, x, y);
            // The short circuit counts every mismatch in wrong but describes just the first five,
            // so a badly broken frame does not flood the log.
            if (!near(got, want, 8) && ++wrong <= 5) {
                examples << " (" << x << ", " << y << ") is " << int(got.r) << "," << int(got.g) << "," << int(got.b)
                         << " not " << int(want.r) << "," << int(want.g) << "," << int(want.b) << ";";
            }
            const std::array<Color4B, 4> quarters = {kRed, kGreen, kBlue, kYellow};
            for (std::size_t i = 0; i < quarters.size(); ++i) {
                // Counts the expected colour, not the drawn one: it shows that the probes reached
                // each quarter, whatever the renderer did.
                seen[i] += want == quarters[i];
            }
        }
    }
    for (int count : seen) {
        EXPECT_GT(count, 60) << "every quarter of the pictures is probed";
    }
    // Allows one probe in 500 to differ. Every second pixel both ways makes at most 210 * 350 =
    // 73,500 probes, hence at most 147 misses; background probes count among them too.
    EXPECT_LE(wrong, compared / 500) << wrong << " of " << compared << " probed pixels differ:" << examples.str();
}

// Measures each drawn sprite by walking from its centre to the first dark pixel in four
// directions, then asks for the same width and height from all 66.
TEST_F(SdlDrawingTest, PicturesKeepOneWholePixelSizeWhereverTheyStand)
{
    // A board of 72-pixel pictures at half scale in a node that has come down
    // a fraction of a point: 31.5 pixels each, which must always round to the
    // same whole size, and each stands on whole pixels.
    constexpr mw::Color4B white{255, 255, 255, 255};
    auto* picture = test_pictures::quarteredTexture(72, 72, white, white, white, white);
    auto* scene = mw::Scene::create();
    auto* board = mw::Node::create();
    board->setPosition(3.3f, 402.71f);
    scene->addChild(board);
    std::vector<mw::Sprite*> sprites;
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 11; ++column) {
            auto* sprite = mw::Sprite::createWithTexture(picture);
            sprite->setScale(0.5f);
            // The spacing keeps those walks from running into a neighbour. Columns are 40 points
            // or 35 pixels apart, leaving 3 dark pixels between pictures 32 wide. Rows are about
            // 27.3 pixels apart and overlap in height, but the shift of 20 points, 17.5 pixels,
            // keeps the next row clear of the centre column.
            sprite->setPosition(18.0f + 40.0f * static_cast<float>(column) + (row % 2 == 0 ? 0.0f : 20.0f),
                                -31.18f * static_cast<float>(row));
            board->addChild(sprite);
            sprites.push_back(sprite);
        }
    }
    director()->runWithScene(scene);
    director()->drawScene();
    const mw::sdl::SdlRenderDevice::Picture drawn = _platform->renderDevice().readPicture();
    ASSERT_EQ(drawn.width, static_cast<int>(kFrameWidth));
    const auto lit = [&](int x, int y) {
        // The bounds are tested before the index is used, so a walk also ends at the frame's edge.
        // One channel is enough, as the scene holds white on black.
        return x >= 0 && y >= 0 && x < drawn.width && y < drawn.height &&
               (drawn.pixels[static_cast<std::size_t>(y) * drawn.width + x] & 0xff) > 128;
    };
    std::vector<int> widths;
    std::vector<int> heights;
    for (mw::Sprite* sprite : sprites) {
        // (36, 36) is the middle of the 72-point picture in its own points; toOutput turns the
        // world point into a pixel position that can index the picture read back.
        const Vec2 centre = _platform->renderDevice().toOutput(sprite->convertToWorldSpace(Vec2(36, 36)));
        const int x = static_cast<int>(centre.x);
        const int y = static_cast<int>(centre.y);
        int left = x;
        int right = x;
        int top = y;
        int bottom = y;
        while (lit(left - 1, y)) --left;
        while (lit(right + 1, y)) ++right;
        while (lit(x, top - 1)) --top;
        while (lit(x, bottom + 1)) ++bottom;
        widths.push_back(right - left + 1);
        heights.push_back(bottom - top + 1);
    }
    // 72 * 0.5 * 0.875 = 31.5, rounded up to 32 wherever the fraction of the position falls.
    EXPECT_EQ(widths, std::vector<int>(widths.size(), 32));
    EXPECT_EQ(heights, std::vector<int>(heights.size(), 32));
}

TEST_F(SdlDrawingTest, WhatIsTurnedOrScaledOnTheWayIsFilteredNotSampled)
{
    // Red beside green, turned, and enlarged: filtered, the pixels along the
    // seam between the two mix them; sampled, every pixel is one or the other.
    auto* picture = test_pictures::quarteredTexture(16, 16, kRed, kGreen, kRed, kGreen);
    auto* scene = mw::Scene::create();
    auto* turned = mw::Sprite::createWithTexture(picture);
    turned->setPosition(150, 500);
    turned->setRotation(30);
    turned->setScale(5);
    scene->addChild(turned);
    auto* enlarged = mw::Sprite::createWithTexture(picture);
    enlarged->setPosition(350, 200);
    enlarged->setScale(7.3f);
    scene->addChild(enlarged);
    director()->runWithScene(scene);
    director()->drawScene(); // the first frame: no copy at the drawn size yet
    const mw::sdl::SdlRenderDevice::Picture drawn = _platform->renderDevice().readPicture();
    ASSERT_FALSE(drawn.pixels.empty());
    // Counts mixed pixels in a 41 x 41 window about the centre. The smaller picture is 16 * 5 *
    // 0.875 = 70 pixels wide, so even turned it covers the window, and its outer edges are not
    // counted.
    const auto mixedAround = [&](Vec2 designCentre) {
        const Vec2 centre = _platform->renderDevice().toOutput(designCentre);
        int mixed = 0;
        for (int dy = -20; dy <= 20; ++dy) {
            for (int dx = -20; dx <= 20; ++dx) {
                const std::uint32_t p =
                    drawn.pixels[static_cast<std::size_t>(static_cast<int>(centre.y) + dy) * drawn.width +
                                 static_cast<int>(centre.x) + dx];
                // Pure red and pure green each have one of these two channels at zero, so both
                // above 60 means the pixel blends the two sides.
                mixed += ((p >> 16) & 0xff) > 60 && ((p >> 8) & 0xff) > 60;
            }
        }
        return mixed;
    };
    EXPECT_GT(mixedAround(turned->getPosition()), 10) << "turned";
    EXPECT_GT(mixedAround(enlarged->getPosition()), 10) << "enlarged";
}

// A picture that keeps its turn is turned once into a copy, one for each turn
// (a turn that changes every frame gets none), and drawn from it with the very
// pixels drawing it turned gives: at its size, faded or tinted, turned a right
// angle or mirrored; and enlarged, turned from its copy at that size.
TEST_F(SdlDrawingTest, TurnedPicturesAreTurnedOnceIntoCopiesWithTheSamePixels)
{
    constexpr Color4B kSeeThrough{255, 255, 255, 120};
    struct Turned {
        float degrees;
        float scale; // 1: drawn at its own size
        std::uint8_t opacity;
        mw::Color3B tint;
        bool mirrored;
        bool opaque = false;
    };
    struct Set {
        const char* what;
        std::vector<Turned> pictures;
        int drawnTurned;      // the frame that draws them turned, the copies not made yet
        unsigned long copies; // made in all
    };
    const mw::Color3B white = mw::Color3B::WHITE;
    // In the first set the opaque picture at full opacity gets no copy, while the same one at
    // opacity 254 does, which leaves 7 of 8. The 3 added in both sets are the swinging sprite's
    // turns of 10, 20 and 30 degrees. The second set counts three copies at the drawn size and two
    // turned from them.
    const std::vector<Set> sets = {
        {"at their size",
         {{20, 1, 255, white, false},
          {-71.5f, 1, 255, white, false},
          {90, 1, 255, white, false},
          {33.3f, 1, 128, white, false},
          {200, 1, 255, mw::Color3B{255, 200, 0}, false},
          {0, 1, 255, white, true},
          // Copied without blending at full opacity: none.
          {45, 1, 255, white, false, true},
          {45, 1, 254, white, false, true}},
         1,
         7 + 3},
        // Its copy at its size is made after the second frame; the copy turned
        // from it after the fourth (none for the opaque one: its copy at its
        // size is opaque and has an alpha channel, as the output here).
        {"enlarged",
         {{135, 2.7f, 255, white, false}, {-10, 1.6f, 200, white, false}, {50, 1.3f, 255, white, false, true}},
         3,
         5 + 3},
    };
    for (const Set& set : sets) {
        // Each set starts from a reset director, so the view and its design size are put in place
        // again, as in SetUp, before the scene is built.
        director()->reset();
        _platform->installView();
        director()->getView()->setDesignResolutionSize(480, 800, mw::ResolutionPolicy::FixedHeight);
        auto* picture = test_pictures::quarteredTexture(14, 14, kRed, kGreen, kBlue, kSeeThrough);
        auto* scene = mw::Scene::create();
        // Fills the frame pixel for pixel with coloured quarters, so that the see-through parts of
        // the pictures blend with something other than black.
        auto* background = mw::Sprite::createWithTexture(
            test_pictures::quarteredTexture(420, 700, kYellow, kBlue, kGreen, mw::Color4B::WHITE));
        background->setPosition(240, 400);
        background->setScale(1 / kScale);
        scene->addChild(background);
        float x = 60;
        auto* opaque = test_pictures::quarteredTexture(14, 14, kRed, kGreen, kBlue, mw::Color4B::WHITE);
        for (const Turned& t : set.pictures) {
            auto* sprite = mw::Sprite::createWithTexture(t.opaque ? opaque : picture);
            sprite->setPosition(x, 300 + x / 2);
            // Dividing by kScale cancels the view's 0.875: at scale 1 the 14-point texture covers
            // 14 output pixels.
            sprite->setScale(t.scale / kScale);
            sprite->setRotation(t.degrees);
            sprite->setOpacity(t.opacity);
            sprite->setColor(t.tint);
            sprite->setFlippedX(t.mirrored);
            scene->addChild(sprite);
            x += 60;
        }
        // Turned 7 degrees further with each frame index, so it asks for a new turn in each of the
        // eight frames; a copy made for it would push the count past the expected one.
        auto* spinning = mw::Sprite::createWithTexture(picture);
        spinning->setPosition(240, 150);
        spinning->setScale(1 / kScale);
        scene->addChild(spinning);
        // Back and forth through three turns, one a frame: each comes back
        // within a few frames.
        auto* swinging = mw::Sprite::createWithTexture(picture);
        swinging->setPosition(360, 150);
        swinging->setScale(1 / kScale);
        scene->addChild(swinging);
        // Frames 1 to 4 ask for 20, 30, 20 and 10 degrees, so 20 comes back every second frame and
        // the other two every fourth.
        constexpr float kSwing[] = {10, 20, 30, 20};
        director()->runWithScene(scene);
        const mw::sdl::ScaledTextureCache& copies = _platform->renderDevice().copies();
        // The counter is read before the first frame and subtracted later, so copies made for an
        // earlier set cannot count towards this one.
        const unsigned long madeBefore = copies.made();
        // The index alone sets both moving turns, so drawing the same index again repeats the same
        // scene. The final comparison rests on that.
        const auto frame = [&](int index) {
            spinning->setRotation(static_cast<float>(7 * index));
            swinging->setRotation(kSwing[index % 4]);
            director()->drawScene();
            return _platform->renderDevice().readPicture().pixels;
        };
        std::vector<std::uint32_t> drawnTurned;
        for (int i = 1; i <= 8; ++i) {
            std::vector<std::uint32_t> pixels = frame(i);
            // Keeps the frame drawn before the turned copies exist, as the reference for the one
            // drawn from them.
            if (i == set.drawnTurned) {
                drawnTurned = std::move(pixels);
            }
        }
        EXPECT_EQ(copies.made() - madeBefore, set.copies) << set.what << ": one copy a turn";
        // At index 13 the spinning sprite stands at 91 degrees, a turn not seen before, while the
        // swinging one is back at 20, whose copy must still be there.
        frame(13);
        EXPECT_EQ(copies.made() - madeBefore, set.copies) << set.what << ": no copy made again";
        const std::vector<std::uint32_t> fromCopies = frame(set.drawnTurned);
        ASSERT_EQ(fromCopies.size(), drawnTurned.size());
        std::size_t differing = 0;
        for (std::size_t i = 0; i < fromCopies.size(); ++i) {
            // Exact equality without a tolerance: a copy may not change even one pixel by one
            // step.
            differing += fromCopies[i] != drawnTurned[i];
        }
        EXPECT_EQ(differing, 0u) << set.what;
    }
}

// A turned copy no longer asked for goes after kUnusedTurnFrames frames (a
// launcher sweeping through its aims would keep one for every aim it stopped
// at); a copy at another size is kept for kUnusedFrames.
TEST_F(SdlDrawingTest, TurnedCopiesNoLongerAskedForGoSoonerThanScaledOnes)
{
    using mw::sdl::ScaledTextureCache;
    auto* picture = test_pictures::quarteredTexture(14, 14, kRed, kGreen, kBlue, Color4B{255, 255, 255, 120});
    auto* scene = mw::Scene::create();
    auto* turned = mw::Sprite::createWithTexture(picture);
    turned->setPosition(100, 300);
    turned->setScale(1 / kScale);
    turned->setRotation(20);
    scene->addChild(turned);
    auto* enlarged = mw::Sprite::createWithTexture(picture);
    enlarged->setPosition(300, 300);
    // Not turned, so it needs a copy at its size and none for a turn; the other sprite is at its
    // own size and needs just the turned one.
    enlarged->setScale(2.5f / kScale);
    scene->addChild(enlarged);
    director()->runWithScene(scene);
    const ScaledTextureCache& copies = _platform->renderDevice().copies();
    const auto frames = [&](unsigned long count) {
        for (unsigned long i = 0; i < count; ++i) {
            director()->drawScene();
        }
    };
    frames(4);
    ASSERT_EQ(copies.count(), 2u) << "one copy turned, one enlarged";
    // Hidden sprites are not drawn, so neither copy is asked for from here on, and both start to
    // age at the same frame.
    turned->setVisible(false);
    enlarged->setVisible(false);
    frames(ScaledTextureCache::kUnusedTurnFrames + 2);
    EXPECT_EQ(copies.count(), 1u) << "the turned copy is gone, the enlarged one kept";
    // Together with the frames above this makes kUnusedFrames + 2 without use, two past the longer
    // limit.
    frames(ScaledTextureCache::kUnusedFrames - ScaledTextureCache::kUnusedTurnFrames);
    EXPECT_EQ(copies.count(), 0u);
}

// Pictures loaded one after another in one frame: each keeps only its
// texture, not its decoded pixels as well until the frame ends.
TEST_F(SdlDrawingTest, LoadedPicturesKeepNoDecodedPixelsBesideTheirTextures)
{
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
    constexpr int kSide = 512;
    // 512 * 512 * 4 = 1,048,576 bytes a picture. The braces around kSide make the product a
    // std::size_t from its first factor.
    constexpr std::size_t kPictureBytes = std::size_t{kSide} * kSide * 4;
    constexpr int kPictures = 3;
    std::vector<std::string> paths;
    for (int i = 0; i < kPictures; ++i) {
        mw::ImageData picture;
        picture.width = kSide;
        picture.height = kSide;
        picture.rgba.assign(kPictureBytes, static_cast<std::uint8_t>(40 * i));
        paths.push_back(test_pictures::temporaryPath("picture" + std::to_string(i) + ".png"));
        ASSERT_TRUE(director()->getImageBackend().savePng(picture, paths.back(), false));
    }
    // glibc serves large blocks by mmap and counts them in hblkhd, not in uordblks. Pictures of a
    // mebibyte could be missed if the two were not added.
    const auto inUse = [] {
        const struct mallinfo2 info = mallinfo2();
        return info.uordblks + info.hblkhd;
    };
    // Taken after the files are written and their ImageData is gone, so that saving them does not
    // count as growth.
    const std::size_t before = inUse();
    for (const std::string& path : paths) {
        ASSERT_NE(director()->getTextureCache()->addImage(path), nullptr);
    }
    const std::size_t grown = inUse() - before;
    // Three textures take 3 MiB and the limit is 4.5 MiB, which leaves room for small allocations.
    // With the decoded pixels kept as well it would be 6 MiB, and the test fails.
    EXPECT_LT(grown, kPictures * kPictureBytes * 3 / 2) << "the textures and no more";
#else
    // AddressSanitizer replaces malloc, so glibc's own counters would not show these allocations.
    GTEST_SKIP() << "counts glibc's allocations";
#endif
}

TEST_F(SdlDrawingTest, LabelTextIsDrawnInsideItsBoxInItsColour)
{
    auto* scene = mw::Scene::create();
    auto* label = mw::Label::createWithSystemFont("Marblewick", "Arial", 40);
    ASSERT_NE(label, nullptr);
    label->setPosition(240, 120);
    label->setColor(mw::Color3B(255, 255, 0));
    scene->addChild(label);
    director()->runWithScene(scene);
    const auto picture = screenshot();
    ASSERT_NE(picture, nullptr);

    const mw::Size size = label->getContentSize();
    ASSERT_GT(size.width, 100);
    ASSERT_GT(size.height, 20);
    // Two output pixels expressed in design points, about 2.3, for glyph edges that spill a little
    // over the box.
    const double margin = 2 / kScale;
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < picture->h; ++y) {
        for (int x = 0; x < picture->w; ++x) {
            const Color4B got = pixelAt(*picture, x, y);
            // Skips the black background and the faint edge pixels, so the colour check sees just
            // clearly lit text. Yellow on black keeps blue near zero, whereas untinted white text
            // would fail the check below.
            if (got.r < 128 && got.g < 128) {
                continue;
            }
            EXPECT_LT(got.b, 64) << "the text takes the label's colour";
            const Vec2 p = designPointOf(x, y);
            const bool inBox =
                std::fabs(p.x - 240) <= size.width / 2 + margin && std::fabs(p.y - 120) <= size.height / 2 + margin;
            (inBox ? inside : outside) += 1;
        }
    }
    // Without a least number of lit pixels an empty frame would pass, since it has none outside
    // the box either.
    EXPECT_GT(inside, 200);
    EXPECT_EQ(outside, 0);
}

// Opaque pictures are copied without blending at full opacity; faded,
// partly transparent or tinted ones must still come out as if blended.
TEST_F(SdlDrawingTest, OpaqueAndTransparentPicturesBlendAsTheirOpacityAsks)
{
    constexpr Color4B kClear{0, 0, 0, 0};
    constexpr Color4B kWhite{255, 255, 255, 255};
    auto* scene = mw::Scene::create();
    // 8 * 60 by 8 * 100 points covers the whole 480 x 800 design, so every case is blended over
    // blue.
    auto* backdrop = mw::Sprite::createWithTexture(test_pictures::quarteredTexture(8, 8, kBlue, kBlue, kBlue, kBlue));
    backdrop->setPosition(240, 400);
    backdrop->setScale(60, 100);
    scene->addChild(backdrop);

    struct Case {
        const char* what;
        mw::Texture2D* texture;
        Vec2 position;
        std::uint8_t opacity;
        mw::Color3B tint;
        bool sheared;
        Color4B topLeft;     // expected at the centre of the picture's top-left quarter
        Color4B bottomRight; // and of its bottom-right quarter
    };
    auto* red = test_pictures::quarteredTexture(40, 40, kRed, kRed, kRed, kRed);
    auto* holed = test_pictures::quarteredTexture(40, 40, kClear, kRed, kRed, kRed);
    auto* white = test_pictures::quarteredTexture(40, 40, kWhite, kWhite, kWhite, kWhite);
    // At opacity 128 red gives 255 * 128 / 255 = 128, and the blue below keeps the remaining 127.
    const Color4B halfRedOnBlue{128, 0, 127, 255};
    const std::vector<Case> cases = {
        {"opaque, full opacity", red, {100, 650}, 255, {255, 255, 255}, false, kRed, kRed},
        {"opaque, half opacity", red, {300, 650}, 128, {255, 255, 255}, false, halfRedOnBlue, halfRedOnBlue},
        {"transparent quarter", holed, {100, 400}, 255, {255, 255, 255}, false, kBlue, kRed},
        {"opaque, tinted", white, {300, 400}, 255, {255, 255, 0}, false, kYellow, kYellow},
        {"opaque, half opacity, sheared", red, {200, 150}, 128, {255, 255, 255}, true, halfRedOnBlue, halfRedOnBlue},
    };
    std::vector<mw::Sprite*> sprites;
    for (const Case& c : cases) {
        auto* sprite = mw::Sprite::createWithTexture(c.texture);
        sprite->setOpacity(c.opacity);
        sprite->setColor(c.tint);
        if (c.sheared) {
            // An uneven scale on the parent with a turn on the child skews the picture into a
            // parallelogram, which a turn and a scale alone cannot describe.
            auto* parent = mw::Node::create();
            parent->setPosition(c.position);
            parent->setRotation(20);
            parent->setScale(2.5f, 1.2f);
            sprite->setRotation(45);
            parent->addChild(sprite);
            scene->addChild(parent);
        } else {
            sprite->setPosition(c.position);
            sprite->setScale(2);
            scene->addChild(sprite);
        }
        // Added in the order of the cases, so that index i names the same picture in both lists
        // when probing.
        sprites.push_back(sprite);
    }
    director()->runWithScene(scene);
    const auto picture = screenshot();
    ASSERT_NE(picture, nullptr);

    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // Follows the sprite's own transform, parents included, so sheared pictures are probed
        // like the others. For the first case (10, 30) goes to (80, 670) in the design and, with y
        // flipped, to pixel (70, 113).
        const auto probe = [&](float u, float v) {
            const Vec2 p = sprites[i]->getNodeToWorldTransform().apply(Vec2(u, v));
            return pixelAt(*picture, static_cast<int>(p.x * kScale), static_cast<int>(kFrameHeight - p.y * kScale));
        };
        // In points of the 40 x 40 picture, with v upwards, these are the centres of the two
        // quarters, 10 points from the nearest edge or seam.
        const Color4B topLeft = probe(10, 30);
        const Color4B bottomRight = probe(30, 10);
        EXPECT_TRUE(near(topLeft, c.topLeft, 8))
            << c.what << ": top left is " << int(topLeft.r) << "," << int(topLeft.g) << "," << int(topLeft.b);
        EXPECT_TRUE(near(bottomRight, c.bottomRight, 8)) << c.what << ": bottom right is " << int(bottomRight.r) << ","
                                                         << int(bottomRight.g) << "," << int(bottomRight.b);
    }
}

// Saves a small picture, decodes the file's bytes and compares them exactly, then feeds the
// decoder three bodies it must turn down.
TEST_F(SdlDrawingTest, PicturesDecodeFromBytesAndBadBytesGiveNothing)
{
    auto& images = director()->getImageBackend();
    mw::ImageData original;
    original.width = 3;
    original.height = 2;
    // Six pixels of four bytes, row by row. The half-transparent one could come back changed if
    // its colour were multiplied by its alpha on the way, and the last is wholly clear.
    original.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 10, 20, 30, 255, 40, 50, 60, 128, 0, 0, 0, 0};
    const std::string path = test_pictures::temporaryPath("saved.png");
    ASSERT_TRUE(images.savePng(original, path, false));
    std::ifstream file(path, std::ios::binary);
    // The extra parentheses around the first argument keep the line from being parsed as a
    // function declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());

    mw::ImageData decoded;
    ASSERT_TRUE(images.decode(bytes.data(), bytes.size(), decoded));
    EXPECT_EQ(decoded.width, 3);
    EXPECT_EQ(decoded.height, 2);
    EXPECT_EQ(decoded.rgba, original.rgba);
    EXPECT_NE(images.createTexture(decoded), nullptr);

    // No bytes at all, bytes of no image format, and the first half of the real file, which starts
    // like a picture but stops short.
    const std::vector<std::vector<std::uint8_t>> bad = {
        {},
        {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'},
        std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2)),
    };
    for (const auto& body : bad) {
        mw::ImageData none;
        EXPECT_FALSE(images.decode(body.data(), body.size(), none)) << body.size() << " bytes";
        // A refused decode must leave its output empty, and an empty picture gives a null texture,
        // so a caller that passes the result straight on gets null instead of a broken texture.
        EXPECT_TRUE(none.isEmpty());
        EXPECT_EQ(images.createTexture(none), nullptr);
    }
}

} // namespace
