// A glide ends, frame by frame and float for float, where the engine's move
// actions take a node.
#include "board/Glide.h"

#include "board/FrameTimer.h"

#include "mw/MoveBy.h"
#include "mw/MoveTo.h"
#include "mw/Node.h"
#include "mw/RefPtr.h"
#include "mw/Sequence.h"
#include "mw/Spawn.h"

#include <gtest/gtest.h>

namespace {

constexpr float kFrame = FrameTimer::kFrameSeconds;

// Steps the action on a node from `from` and the glide beside it; every frame's
// position must be the same.
void expectSamePath(mw::FiniteTimeAction* action, const std::vector<Glide::Track>& tracks, const mw::Vec2& from)
{
    // Holds a reference to the action for as long as this function steps it.
    mw::RefPtr<mw::FiniteTimeAction> keep = action;
    mw::RefPtr<mw::Node> node = mw::Node::create();
    // The node is placed before the action starts on it, at the same point the glide is built
    // with, so both paths begin alike.
    node->setPosition(from);
    action->startWithTarget(node);
    Glide glide(from);
    glide.run(tracks);
    int frame = 0;
    // The action decides the number of frames. The glide must be at rest when the action is done,
    // so it may not take longer.
    while (!action->isDone()) {
        action->step(kFrame);
        glide.step(kFrame);
        ++frame;
        // Compared with EXPECT_EQ's exactness and not within a tolerance, so the glide has to do
        // its sums in the same float steps. A failed ASSERT ends this helper but not the test that
        // called it.
        ASSERT_EQ(glide.position().x, node->getPosition().x) << "frame " << frame;
        ASSERT_EQ(glide.position().y, node->getPosition().y) << "frame " << frame;
    }
    EXPECT_FALSE(glide.moving());
}

TEST(GlideTest, AGlideWithAHopTakesTheEnginesPath)
{
    const mw::Vec2 froms[] = {{140, 130}, {240, 100}, {197.25f, 130}, {-3.5f, 171.1f}};
    const mw::Vec2 targets[] = {{240, 100}, {140, 130}, {240.1f, 99.9f}};
    for (const mw::Vec2& from : froms) {
        for (const mw::Vec2& to : targets) {
            // The hop goes out and back by the same height, so it adds nothing to the end point;
            // the negative height dips first.
            for (float height : {50.0f, -50.0f}) {
                SCOPED_TRACE(testing::Message() << from.x << "," << from.y << " to " << to.x << "," << to.y);
                mw::FiniteTimeAction* hop = mw::Sequence::create(mw::MoveBy::create(0.15f, {0, height}),
                                                                 mw::MoveBy::create(0.15f, {0, -height}));
                // The spawned actions become two tracks that run side by side on one position, and
                // the two halves of the hop add up to the 0.3 seconds of the slide.
                expectSamePath(mw::Spawn::create(mw::MoveTo::create(0.3f, to), hop),
                               {{{Glide::Move::to(0.3f, to)}, true},
                                {{Glide::Move::by(0.15f, {0, height}), Glide::Move::by(0.15f, {0, -height})}, false}},
                               from);
            }
        }
    }
}

TEST(GlideTest, ARiseInTwoMovesAndASlideTakeTheEnginesPath)
{
    // A sequence becomes one track of two moves, the second starting where the first ends.
    expectSamePath(mw::Sequence::create(mw::MoveTo::create(0.15f, {140, 170}), mw::MoveTo::create(0.15f, {140, 130})),
                   {{{Glide::Move::to(0.15f, {140, 170}), Glide::Move::to(0.15f, {140, 130})}, false}}, {140, -50});
    expectSamePath(mw::MoveTo::create(1, {240, 400}), {{{Glide::Move::to(1, {240, 400})}, true}}, {240, 800});
}

TEST(GlideTest, RunningAgainStopsWhatRan)
{
    Glide glide({0, 0});
    glide.run({{{Glide::Move::to(1, {60, 0})}, true}});
    glide.step(kFrame);
    glide.run({{{Glide::Move::by(0.05f, {0, 30})}, true}});
    // The first run covers 60 points in 60 frames, so its single step leaves x at 1. The second
    // lasts 0.05 seconds, or 3 frames; had the first gone on beside it, x would end at 4.
    for (int i = 0; i < 3; ++i) {
        glide.step(kFrame);
    }
    EXPECT_FALSE(glide.moving());
    EXPECT_FLOAT_EQ(glide.position().x, 1);
    EXPECT_FLOAT_EQ(glide.position().y, 30);
}

} // namespace
