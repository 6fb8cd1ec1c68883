/*
 * Builds small node trees by hand and checks which label texts SceneDump reports, and in what
 * order. A label is left out when it or a node above it is hidden, or when its opacity, after the
 * cascading panels above it, comes to zero. The order expected is the order of drawing.
 */
#include "automation/SceneDump.h"

#include "mw/Label.h"
#include "mw/Node.h"
#include "mw/RefPtr.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

mw::Label* addLabel(mw::Node* parent, const std::string& text, int zOrder = 0)
{
    mw::Label* label = mw::Label::createWithSystemFont(text, "", 20);
    parent->addChild(label, zOrder);
    return label;
}

mw::Node* addPanel(mw::Node* parent, std::uint8_t opacity, bool cascade)
{
    mw::Node* panel = mw::Node::create();
    panel->setOpacity(opacity);
    panel->setCascadeOpacityEnabled(cascade);
    parent->addChild(panel);
    return panel;
}

// A menu the way scenes build them: shown, dimmed and faded-out panels, a
// hidden branch, and labels drawn before and after their parent.
TEST(SceneDumpTest, ListsOnlyTheLabelsAPlayerCanSee)
{
    mw::RefPtr<mw::Node> root(mw::Node::create());
    addLabel(root, "Play");

    mw::Node* fadedOut = addPanel(root, 0, true);
    addLabel(fadedOut, "Continue?");
    // Both panels cascade, so the outer 0 passes through the inner 255 and the label ends at 0.
    addLabel(addPanel(fadedOut, 255, true), "Yes");
    addLabel(addPanel(fadedOut, 255, false), "No"); // the panel does not pass its fade on

    mw::Node* hiddenGrandparent = addPanel(root, 255, true);
    hiddenGrandparent->setVisible(false);
    addLabel(addPanel(hiddenGrandparent, 255, true), "Endless Mode");

    // An opacity of 1 out of 255 still counts as visible; only 0 removes a label.
    addLabel(addPanel(root, 1, true), "Nearly gone");
    addLabel(addPanel(root, 0, false), "Not cascaded");
    addLabel(root, "Transparent")->setOpacity(0);
    addLabel(root, "Hidden")->setVisible(false);

    mw::Label* title = addLabel(root, "Title");
    // A negative z order puts a child before its parent, so the three come out as Shadow, Title,
    // Badge.
    addLabel(title, "Shadow", -1);
    addLabel(title, "Badge", 1);

    const std::vector<std::string> expected = {"Play", "No", "Nearly gone", "Not cascaded", "Shadow", "Title", "Badge"};
    EXPECT_EQ(SceneDump::visibleLabels(root), expected);
}

TEST(SceneDumpTest, AFadeInShowsThePanelsLabelsAgain)
{
    mw::RefPtr<mw::Node> root(mw::Node::create());
    mw::Node* panel = addPanel(root, 0, true);
    addLabel(panel, "Endless Mode");
    EXPECT_TRUE(SceneDump::visibleLabels(root).empty());
    // Only the panel changes; the label must follow through the cascade.
    panel->setOpacity(255);
    EXPECT_EQ(SceneDump::visibleLabels(root), std::vector<std::string>{"Endless Mode"});
}

} // namespace
