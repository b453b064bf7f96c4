/*
 * Opens the input dialog through GuiInputBox, drives it with synthetic keyboard, text and mouse
 * events, and checks how it closes and what text it hands back. Each test starts with open(),
 * which installs a close callback that copies the result into outcome. Checks on the live dialog
 * come before the closing event; afterwards the tests read outcome, because the dialog pointer is
 * no longer valid by then.
 */
#include "DialogFixture.h"
#include "dialogs/GuiInputBox.h"
#include "text/GuiTextCtrl.h"

namespace {

// What the dialog held when it closed (it is destroyed right after).
struct Outcome {
    int closes = 0;
    ModalResult result = ModalResult::None;
    bool accepted = false;
    std::string value;
};

class InputDialogTest : public DialogTest {
protected:
    Outcome outcome;

    // The callback is installed before the box is created, so no close can be missed. It has to
    // read the accepted flag and the text inside the callback, while the source dialog still
    // exists. The result code arrives in source_id.
    GuiInputDialog* open(long style, const std::string& value = "Rechteck")
    {
        useSoftwareRenderer(true);
        engine->onClosed = [this](const GuiEvent& ge) {
            auto* dlg = static_cast<GuiInputDialog*>(ge.cmd.source);
            ++outcome.closes;
            outcome.result = ModalResult(ge.cmd.source_id);
            outcome.accepted = dlg->wasAccepted();
            outcome.value = dlg->getValue();
        };
        return GuiInputBox("Neuer Name:", "Eingabe", value, style);
    }
    // The text goes to the window, not to a control, so it lands in whichever control has the
    // focus.
    void type(GuiInputDialog* dlg, const char* text) { send(windowOf(dlg), makeText(windowOf(dlg)->id, text)); }
};

TEST_F(InputDialogTest, SingleLineReturnAcceptsTheTextAsTyped)
{
    GuiInputDialog* dlg = open(GUI_INPUT_NONE);
    ASSERT_NE(dlg, nullptr);
    int w = 0, h = 0;
    SDL_GetWindowSize(windowOf(dlg)->window, &w, &h);
    EXPECT_EQ(w, 420);
    EXPECT_EQ(h, 117);
    EXPECT_EQ(engine->modalWindow(), dlg);
    EXPECT_EQ(dlg->mFocused, dlg->getTextCtrl());
    EXPECT_EQ(dlg->getValue(), "Rechteck");
    // Typing without moving the caret first gives "Rechteck!", so the initial value is neither
    // selected nor replaced and the caret starts at its end.
    type(dlg, "!");
    key(windowOf(dlg), SDLK_RETURN);
    EXPECT_EQ(outcome.closes, 1);
    EXPECT_EQ(outcome.result, ModalResult::Ok);
    EXPECT_TRUE(outcome.accepted);
    EXPECT_EQ(outcome.value, "Rechteck!");
}

TEST_F(InputDialogTest, AcceptingAtOnceGivesTheInitialValueBack)
{
    GuiInputDialog* dlg = open(GUI_INPUT_NONE, "Grüße\tund mehr");
    click(windowOf(dlg), dlg->getOkButton());
    EXPECT_TRUE(outcome.accepted);
    EXPECT_EQ(outcome.value, "Grüße\tund mehr");
}

TEST_F(InputDialogTest, MultiLineReturnInTheFieldAddsALineAndOkAcceptsIt)
{
    GuiInputDialog* dlg = open(GUI_INPUT_MULTILINE, "Erste Zeile");
    int w = 0, h = 0;
    SDL_GetWindowSize(windowOf(dlg)->window, &w, &h);
    EXPECT_EQ(w, 420);
    // 96 pixels taller than the single-line box (213 - 117), at the same width.
    EXPECT_EQ(h, 213);
    // The field has the focus here, so Return becomes a line break in the text instead of pressing
    // OK.
    key(windowOf(dlg), SDLK_RETURN);
    type(dlg, "zweite");
    EXPECT_EQ(outcome.closes, 0);
    EXPECT_EQ(engine->modalWindow(), dlg);
    EXPECT_EQ(dlg->getValue(), "Erste Zeile\nzweite");
    click(windowOf(dlg), dlg->getOkButton());
    EXPECT_EQ(outcome.closes, 1);
    EXPECT_TRUE(outcome.accepted);
    EXPECT_EQ(outcome.value, "Erste Zeile\nzweite");
}

TEST_F(InputDialogTest, MultiLineReturnAcceptsOnceTheFieldLostTheFocus)
{
    GuiInputDialog* dlg = open(GUI_INPUT_MULTILINE, "Erste Zeile");
    AppWindow* w = windowOf(dlg);
    send(w, makeButton(w->id, SDL_MOUSEBUTTONDOWN, 200, 20));  // on the prompt
    send(w, makeButton(w->id, SDL_MOUSEBUTTONUP, 200, 20));
    // Stops the test if the click left the focus in the field, since Return would then add a line
    // and the checks below would mislead.
    ASSERT_NE(dlg->mFocused, dlg->getTextCtrl());
    key(w, SDLK_RETURN);
    EXPECT_EQ(outcome.closes, 1);
    EXPECT_TRUE(outcome.accepted);
    EXPECT_EQ(outcome.value, "Erste Zeile");
}

TEST_F(InputDialogTest, EscapeAndCancelKeepTheEditedTextButDoNotAccept)
{
    for (bool byKey : {true, false}) {
        // closes counts up, so without this reset the second pass would see 2.
        outcome = Outcome();
        GuiInputDialog* dlg = open(GUI_INPUT_MULTILINE, "a");
        type(dlg, "b");
        if (byKey)
            key(windowOf(dlg), SDLK_ESCAPE);
        else
            click(windowOf(dlg), dlg->getCancelButton());
        EXPECT_EQ(outcome.closes, 1) << byKey;
        EXPECT_EQ(outcome.result, ModalResult::Cancel) << byKey;
        EXPECT_FALSE(outcome.accepted) << byKey;
        EXPECT_EQ(outcome.value, "ab") << byKey;
        EXPECT_FALSE(engine->hasModal()) << byKey;
    }
}

TEST_F(InputDialogTest, NamesAndPlacesOfTheParts)
{
    GuiInputDialog* dlg = open(GUI_INPUT_NONE);
    EXPECT_EQ(dlg->findByName("input"), dlg->getTextCtrl());
    EXPECT_EQ(dlg->findByName("ok"), dlg->getOkButton());
    EXPECT_EQ(dlg->findByName("cancel"), dlg->getCancelButton());
    const GuiObject* t = dlg->getTextCtrl();
    // The field spans x 12 to 408 (12 + 396), which leaves the same 12 pixel margin on the right
    // of the 420 wide window.
    EXPECT_EQ((std::vector<int>{t->mX, t->mY, t->mWidth, t->mHeight}), (std::vector<int>{12, 40, 396, 24}));
    const GuiObject* ok = dlg->getOkButton();
    const GuiObject* cancel = dlg->getCancelButton();
    EXPECT_EQ((std::vector<int>{ok->mX, ok->mY, cancel->mX, cancel->mY}), (std::vector<int>{200, 80, 308, 80}));
}

} // namespace
