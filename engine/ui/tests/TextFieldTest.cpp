/*
 * Checks a text field together with TextInput, which passes typed text to the field that is
 * attached. A tap on the field attaches it; a detach call, a line break, a tap elsewhere or
 * removal from the scene detaches it. The tests type through TextInput and then compare the
 * field's string, its renderer, its caret and the events stored by the listener.
 */
#include "UiFixture.h"

#include "mw/ui/TextField.h"
#include "mw/ui/TextInput.h"

#include <vector>

using mw::ui::TextField;
using mw::ui::TextInput;

namespace {

// A field with a placeholder and a limit of 10, its left edge at (10, 700).
class TextFieldTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        field = TextField::create("Level...", "Arial", 30);
        ASSERT_NE(field, nullptr);
        // With this anchor the position is the middle of the left edge, so the field grows to the
        // right and a tap at x 20 lands 10 points inside it.
        field->setAnchorPoint(mw::Vec2(0, 0.5f));
        field->setPosition(10, 700);
        field->setMaxLengthEnabled(true);
        field->setMaxLength(10);
        field->addEventListener([this](mw::Ref*, TextField::EventType type) { events.push_back(type); });
        scene->addChild(field);
        frame();
    }

    void attachByTap() { tap(20, 700); }

    TextField* field = nullptr;
    std::vector<TextField::EventType> events;
};

TEST_F(TextFieldTest, ShowsThePlaceholderWhileEmpty)
{
    EXPECT_EQ(field->getRenderer()->getString(), "Level...");
    EXPECT_EQ(field->getRenderer()->getColor(), TextField::placeholderColor);
    field->setString("12");
    EXPECT_EQ(field->getRenderer()->getString(), "12");
    EXPECT_EQ(field->getRenderer()->getColor(), mw::Color3B::WHITE);
}

TEST_F(TextFieldTest, TapAttachesAndTheKeyboardTypesIntoIt)
{
    // No field is attached yet, so the text has no taker and the call answers false.
    EXPECT_FALSE(TextInput::insertText("lost"));
    attachByTap();
    EXPECT_TRUE(field->isAttached());
    EXPECT_TRUE(TextInput::insertText("7"));
    EXPECT_TRUE(TextInput::insertText("42"));
    EXPECT_EQ(field->getString(), "742");
    EXPECT_TRUE(TextInput::deleteBackward());
    EXPECT_EQ(field->getString(), "74");
    EXPECT_TRUE(TextInput::detach());
    EXPECT_FALSE(field->isAttached());
    // One InsertText for each insertText call, not for each character: "42" adds a single event.
    EXPECT_EQ(events, (std::vector{TextField::EventType::AttachWithIme, TextField::EventType::InsertText,
                                   TextField::EventType::InsertText, TextField::EventType::DeleteBackward,
                                   TextField::EventType::DetachWithIme}));
}

TEST_F(TextFieldTest, LengthLimitCountsCharacters)
{
    attachByTap();
    TextInput::insertText("9999999999999");
    EXPECT_EQ(field->getString(), "9999999999");
    field->setString("");
    // Eleven characters in 22 bytes. The limit of 10 leaves ten of them, 20 bytes; a limit that
    // counted bytes would leave only five.
    TextInput::insertText("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
    EXPECT_EQ(field->getString().size(), 20u); // ten two-byte characters
    TextInput::deleteBackward();
    EXPECT_EQ(field->getString().size(), 18u); // one whole character gone
}

TEST_F(TextFieldTest, LineBreakEndsEditing)
{
    attachByTap();
    // The text before the break is kept, the rest is dropped, and the field detaches by itself.
    TextInput::insertText("12\n34");
    EXPECT_EQ(field->getString(), "12");
    EXPECT_FALSE(field->isAttached());
}

TEST_F(TextFieldTest, TouchElsewhereDetachesAndLeavingTheScreenToo)
{
    attachByTap();
    tap(300, 200);
    EXPECT_FALSE(field->isAttached());
    attachByTap();
    // The scene gives up its hold on the field here, so the checks below ask TextInput and the
    // stored events instead of the field pointer.
    field->removeFromParent();
    EXPECT_EQ(TextInput::attachedField(), nullptr);
    EXPECT_EQ(events.back(), TextField::EventType::DetachWithIme);
}

TEST_F(TextFieldTest, AShortTextKeepsThePlaceholdersTouchAreaAndStartsAtTheLeftEdge)
{
    // Taken while the placeholder is still showing, as the measure for the widths below.
    const float placeholderWidth = field->getContentSize().width;
    attachByTap();
    TextInput::insertText("7");
    TextInput::detach();
    EXPECT_FLOAT_EQ(field->getContentSize().width, placeholderWidth);
    EXPECT_FLOAT_EQ(field->getRenderer()->getBoundingBox().getMinX(), 0) << "the text begins where the field does";
    // The field starts at x 10, so this point is 5 points inside its right edge, where only the
    // placeholder's width makes it part of the field.
    tap(10 + placeholderWidth - 5, 700); // well beside the one glyph
    EXPECT_TRUE(field->isAttached());
    TextInput::detach();
    field->setString("1234567890");
    EXPECT_GT(field->getContentSize().width, placeholderWidth) << "a longer text widens the field";
}

TEST_F(TextFieldTest, ACaretBlinksAfterTheTextWhileAttached)
{
    EXPECT_FALSE(field->isCaretShown());
    attachByTap();
    EXPECT_TRUE(field->isCaretShown());
    EXPECT_FLOAT_EQ(field->getCaretRect().getMinX(), 0) << "at the start while the field is empty";
    TextInput::insertText("42");
    const float textWidth = field->getRenderer()->getContentSize().width;
    EXPECT_GT(field->getCaretRect().getMinX(), textWidth) << "after the text";
    EXPECT_LT(field->getCaretRect().getMinX(), textWidth + 5);

    // Sixty frames of 1/60 s cover one second. Index 25 is read after 26 frames, about 0.43 s, and
    // index 35 after 36 frames, 0.6 s, so both keep clear of the change at half a second.
    std::vector<bool> shown;
    for (int i = 0; i < 60; ++i) {
        frame();
        shown.push_back(field->isCaretShown());
    }
    EXPECT_TRUE(shown[25]);
    EXPECT_FALSE(shown[35]) << "hidden in the second half of each second";
    TextInput::insertText("1");
    EXPECT_TRUE(field->isCaretShown()) << "shown again at a key";
    TextInput::detach();
    EXPECT_FALSE(field->isCaretShown());
}

TEST_F(TextFieldTest, NothingIsTypedWhileDetached)
{
    // Called on the field itself, past TextInput, so it is the field's own check for being
    // attached that is tested here.
    field->insertText("5");
    field->deleteBackward();
    EXPECT_EQ(field->getString(), "");
    EXPECT_TRUE(events.empty());
}

} // namespace
