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
    TextInput::insertText("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
    EXPECT_EQ(field->getString().size(), 20u);  // ten two-byte characters
    TextInput::deleteBackward();
    EXPECT_EQ(field->getString().size(), 18u);  // one whole character gone
}

TEST_F(TextFieldTest, LineBreakEndsEditing)
{
    attachByTap();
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
    field->removeFromParent();
    EXPECT_EQ(TextInput::attachedField(), nullptr);
    EXPECT_EQ(events.back(), TextField::EventType::DetachWithIme);
}

TEST_F(TextFieldTest, NothingIsTypedWhileDetached)
{
    field->insertText("5");
    field->deleteBackward();
    EXPECT_EQ(field->getString(), "");
    EXPECT_TRUE(events.empty());
}

} // namespace
