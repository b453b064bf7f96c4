/*
 * Checks that using a menu leaves a focused text field as it was. SetUp() adds the field to the
 * window of MenuTest and selects a word; the tests then open menus by mouse and leave them by
 * choosing an item, by Escape or by a press elsewhere. expectFieldAsBefore() compares focus,
 * selection and caret with that starting state.
 */
#include "MenuFixture.h"
#include "text/GuiTextCtrl.h"

// A focused field with "hello world" and "world" selected, caret at its end.
class MenuFocusTest : public MenuTest {
protected:
    GuiTextCtrl* field = nullptr;

    void SetUp() override
    {
        MenuTest::SetUp();
        field = root->add(new GuiTextCtrl(nullptr, -1, 20, 100, 300, 24, SDL_Color{255, 255, 255, 255},
                                          GuiDefaultFace, GUI_TEXTCTRL_NONE));
        field->setText("hello world");
        root->setFocus(field);
        // The end is exclusive: 6 to 11 covers "world" and puts the caret at 11.
        field->setSelection(6, 11);
    }
    void expectFieldAsBefore()
    {
        EXPECT_EQ(root->mFocused, field);
        EXPECT_TRUE(field->mHasFocus);
        EXPECT_EQ(field->getSelectedText(), "world");
        EXPECT_EQ(field->getCursor(), 11);
        EXPECT_TRUE(engine->getCaretManager().allow(field));
    }
    void clickPart(const std::string& part)
    {
        const SDL_Point p = centreOf(part);
        moveTo(p.x, p.y);
        click(p.x, p.y);
        frame();
    }
};

TEST_F(MenuFocusTest, ClickingATitleAndAnItemKeepsFocusCaretAndSelection)
{
    frame();
    clickPart("edit");
    ASSERT_EQ(topPopup(), edit);
    expectFieldAsBefore();
    // The entries of this menu have no names, so clickPart() can't find them; the point is the
    // middle of row 0.
    const int x = edit->mX + 20, y = edit->mY + lh() / 2;  // "Rückgängig"
    moveTo(x, y);
    click(x, y);
    EXPECT_TRUE(root->mPopupStack.empty());
    ASSERT_FALSE(engine->commands.empty());
    EXPECT_EQ(engine->commands.back().cmd.source_id, 2001);
    expectFieldAsBefore();
}

TEST_F(MenuFocusTest, ClosingTheMenuByKeyOrOutsideClickKeepsTheField)
{
    struct Case {
        const char* what;
        bool byEscape;
    };
    for (const Case c : {Case{"Escape", true}, Case{"press on empty window", false}}) {
        SCOPED_TRACE(c.what);
        frame();
        clickPart("file");
        ASSERT_EQ(topPopup(), file);
        if (c.byEscape)
            key(SDLK_ESCAPE);
        else
            click(600, 380);
        EXPECT_TRUE(root->mPopupStack.empty());
        EXPECT_EQ(bar->activeIndex(), -1);
        expectFieldAsBefore();
    }
}

TEST_F(MenuFocusTest, TypingAfterAMenuGoesToTheField)
{
    frame();
    clickPart("help");
    key(SDLK_ESCAPE);
    send(makeText(aw->id, "!"));
    // The typed text replaces the selected "world", so this result needs both the focus and the
    // selection to have survived.
    EXPECT_EQ(field->getText(), "hello !");
}
