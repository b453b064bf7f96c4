/*
 * Checks the demo's real main window: where its text fields sit, how they are set up, and what its
 * event log holds. Widgets are looked up by name in the window's tree and compared with the
 * globals text1, text2 and eventLog that the demo keeps for them. The log tests feed logEvent,
 * directly or through a button click, and read the result back from the log field.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "DemoWindowFixture.h"
#include "text/GuiSearchCtrl.h"
#include "text/GuiTextCtrl.h"

namespace {

// The demo's main window, driven through the demo's own event hook.
class DemoText : public DemoWindowTest {
protected:
    using DemoWindowTest::send;
    void click(const GuiObject* o) { AppWindowInput::click(aw, o); }
    template <class T>
    T* named(const char* name)
    {
        // Gives null both for an unknown name and for a widget of another type.
        return dynamic_cast<T*>(root->findByName(name));
    }
    static bool at(const GuiObject* o, int x, int y, int w, int h)
    {
        // A missing widget counts as being in the wrong place, so the check fails without reading
        // through a null pointer.
        return o && o->mX == x && o->mY == y && o->mWidth == w && o->mHeight == h;
    }
};

TEST_F(DemoText, FieldsSitWhereScreenplaysExpectThem)
{
    auto* text = named<GuiTextCtrl>("text");
    auto* multi = named<GuiTextCtrl>("text_multiline");
    auto* log = named<GuiTextCtrl>("log");
    EXPECT_EQ(text, text1);
    EXPECT_EQ(multi, text2);
    EXPECT_EQ(log, eventLog);
    EXPECT_TRUE(at(text, 610, 53, 620, 22));
    EXPECT_TRUE(at(multi, 610, 79, 620, 100));
    EXPECT_TRUE(at(log, 610, 513, 620, 100));
    EXPECT_TRUE(at(named<GuiSearchCtrl>("search"), 310, 281, 280, 24));
    EXPECT_EQ(text->getText(), "Das ist ein Text mit einem\tTab");
    EXPECT_FALSE(text->mMultiLine);
    EXPECT_TRUE(multi->mMultiLine);
    EXPECT_TRUE(log->isReadOnly() && log->mMultiLine);
    EXPECT_EQ(text->mTooltipText, "Einzeiliges Textfeld");
    EXPECT_EQ(log->mTooltipText, "Was die Controls melden (appendText)");
}

TEST_F(DemoText, InputPageHasThePasswordAndTheWrappingField)
{
    auto* password = named<GuiTextCtrl>("password");
    auto* wrap = named<GuiTextCtrl>("text_wrap");
    // This must stop the test, since both pointers are used right after it.
    ASSERT_TRUE(password && wrap);
    EXPECT_TRUE(password->mPassword);
    EXPECT_EQ(password->getText(), "wolken");
    EXPECT_TRUE(wrap->mWordWrap);
    EXPECT_EQ(wrap->mWidth, 608);
    // A wrapping field breaks its lines at its width and so needs no horizontal bar.
    EXPECT_FALSE(wrap->mHScroll.visible);
    EXPECT_NE(wrap->getText().find("Donaudampfschifffahrtsgesellschaftskapit\xC3\xA4nswitwenrentenversicherungs"
                                   "anstaltsbeamtenausbildungsverordnungs\xC3\xA4nderungsgesetz."),
              std::string::npos);
}

TEST_F(DemoText, MultiLineFieldStartsWithFocusAndCaret)
{
    EXPECT_EQ(root->mFocused, text2);
    // Focus and caret ownership are kept in different places, so both have to name the field.
    EXPECT_EQ(demo->getCaretManager().getOwner(), static_cast<IEditable*>(text2));
    EXPECT_EQ(text2->getCursor(), 0);
}

TEST_F(DemoText, ButtonClickIsLoggedOnItsOwnFirstLine)
{
    click(root->findByName("button1"));
    EXPECT_EQ(eventLog->getText(), "Button: button1");
    click(root->findByName("button1"));
    // The line break goes before an entry and only if the log already has text, so there is never
    // one at the end.
    EXPECT_EQ(eventLog->getText(), "Button: button1\nButton: button1");
}

TEST_F(DemoText, LogKeepsTheLastHundredFiftyLinesPastTwoHundred)
{
    for (int i = 1; i <= 200; ++i)
        logEvent("Zeile " + std::to_string(i));
    // Two hundred lines have 199 breaks between them: the limit is reached but not passed, and
    // nothing is cut yet.
    EXPECT_EQ(std::count(eventLog->getText().begin(), eventLog->getText().end(), '\n'), 199);
    logEvent("Zeile 201");
    const std::string& log = eventLog->getText();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 149);
    EXPECT_EQ(log.substr(0, 9), "Zeile 52\n");
    EXPECT_EQ(log.substr(log.size() - 10), "\nZeile 201");
    // After the cut the caret has to be at the new end, not at an index of the longer text.
    EXPECT_EQ(eventLog->getCursor(), eventLog->codepointCount());
}

TEST_F(DemoText, ClearedLogStartsAgainWithoutALeadingLineBreak)
{
    logEvent("alt");
    eventLog->setValueText("");
    // Whether a break is needed depends on the text in the field now, not on an earlier entry.
    logEvent("neu");
    EXPECT_EQ(eventLog->getText(), "neu");
}

TEST_F(DemoText, NothingIsLoggedWithoutTheLogControl)
{
    GuiTextCtrl* keep = eventLog;
    eventLog = nullptr;
    logEvent("verloren");
    // The pointer is put back before the check, which reads the log through it.
    eventLog = keep;
    EXPECT_EQ(eventLog->getText(), "");
}

}  // namespace
