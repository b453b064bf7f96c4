/*
 * Checks that selecting text by key, mouse or shortcut publishes it as the primary selection, and
 * that a middle click pastes it at the pointer. The fixture asks for a real display and skips its
 * tests when SDL runs on another driver than x11. Each test first puts a known text into the
 * primary selection, so a value left by an earlier step cannot pass for a result.
 */
#include "TextFixture.h"
#include "core/GuiPrimarySelection.h"

namespace {

std::string primary() { return GuiPrimarySelection(); }

// The primary selection needs a real display (x11 under Xvfb).
class PrimarySelection : public TextTest {
protected:
    // Set in the constructor because GoogleTest calls SetUp() after it, so the base class finds
    // the flag in place.
    PrimarySelection() { needsDisplay = true; }
    void SetUp() override
    {
        // Has to come first: SDL names a current driver only once video is initialised.
        TextTest::SetUp();
        if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") != 0)
            GTEST_SKIP() << "no X display";
    }
};

}  // namespace

// Every way of selecting makes the selection primary; a password field never does.
TEST_F(PrimarySelection, SelectingSetsIt)
{
    struct Case {
        const char* what;
        uint32_t flags;
        std::function<void(GuiTextCtrl*)> select;
        const char* expected;
    };
    const Case cases[] = {
        {"Shift+Left", GUI_TEXTCTRL_NONE, [this](GuiTextCtrl* t) { t->mCursorIndex = 11; keys(SDLK_LEFT, 5, KMOD_LSHIFT); },
         "world"},
        {"Ctrl+A", GUI_TEXTCTRL_NONE, [this](GuiTextCtrl*) { ctrl(SDLK_a); }, "hello world"},
        {"double click", GUI_TEXTCTRL_NONE,
         [this](GuiTextCtrl* t) {
             const SDL_Point p = pointOf(t, 1);
             click(p.x, p.y);
             click(p.x, p.y);
         },
         "hello"},
        {"drag", GUI_TEXTCTRL_NONE,
         [this](GuiTextCtrl* t) {
             const SDL_Point a = pointOf(t, 0), b = pointOf(t, 4);
             press(a.x - 1, a.y);
             // Three pixels past the point for index 4, so the selection covers 0 to 3, "hell".
             drag(b.x + 3, b.y);
             release(b.x + 3, b.y);
         },
         "hell"},
        {"password field", GUI_TEXTCTRL_PASSWORD, [this](GuiTextCtrl*) { ctrl(SDLK_a); }, "before"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // For the password field this is also the expected value, as its selection must leave it
        // in place.
        GuiSetPrimarySelection("before");
        GuiTextCtrl* t = field(c.flags, "hello world");
        c.select(t);
        EXPECT_EQ(primary(), c.expected);
        root->enqueueDestroy(t);
        // Destroys the field at once, so the next case does not share its place with it.
        root->processDestroyQueue();
    }
}

TEST_F(PrimarySelection, MiddleClickPastesItAtThePointer)
{
    GuiTextCtrl* t = field(GUI_TEXTCTRL_NONE, "abcdef");
    t->setSelection(0, 2);
    // Set after the selection, so that "ab" cannot take its place.
    GuiSetPrimarySelection("XY\nZ");
    const SDL_Point p = pointOf(t, 3);
    press(p.x - 1, p.y, SDL_BUTTON_MIDDLE);
    release(p.x - 1, p.y, SDL_BUTTON_MIDDLE);
    EXPECT_EQ(t->getText(), "abcXY Zdef");  // single line: the break becomes a space
    // Pasted at 3 plus four characters. The earlier selection is dropped, not replaced.
    EXPECT_EQ(t->getCursor(), 7);
    EXPECT_EQ(sel(t), std::make_pair(-1, -1));
    // One undo takes back the whole paste.
    ctrl(SDLK_z);
    EXPECT_EQ(t->getText(), "abcdef");

    GuiTextCtrl* ro = field(GUI_TEXTCTRL_READONLY, "fest", 10, 200);
    const SDL_Point q = pointOf(ro, 2);
    press(q.x, q.y, SDL_BUTTON_MIDDLE);
    release(q.x, q.y, SDL_BUTTON_MIDDLE);
    // The same click must not change a read-only field.
    EXPECT_EQ(ro->getText(), "fest");
}
