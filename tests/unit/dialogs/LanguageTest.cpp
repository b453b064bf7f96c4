#include "DialogFixture.h"

struct CaptionCase {
    const char* language;
    const char* yes;
    const char* no;
    const char* ok;
    const char* cancel;
};

// The captions follow the language in force when the box is built.
TEST_F(DialogTest, ButtonCaptionsAreTranslated)
{
    const CaptionCase cases[] = {
        {"de", "Ja", "Nein", "OK", "Abbrechen"},
        {"de_AT.UTF-8", "Ja", "Nein", "OK", "Abbrechen"},
        {"C", "Yes", "No", "OK", "Cancel"},
        {"fr", "Yes", "No", "OK", "Cancel"},
    };
    for (const auto& c : cases) {
        GuiSetLanguage(c.language);
        GuiMessageBoxDialog* three = box(GUI_MB_YES | GUI_MB_NO | GUI_MB_CANCEL);
        ASSERT_NE(three, nullptr);
        EXPECT_EQ(button(three, "yes")->mLabel, c.yes) << c.language;
        EXPECT_EQ(button(three, "no")->mLabel, c.no) << c.language;
        EXPECT_EQ(button(three, "cancel")->mLabel, c.cancel) << c.language;
        key(windowOf(three), SDLK_ESCAPE);
        GuiMessageBoxDialog* one = box(0);
        EXPECT_EQ(button(one, "ok")->mLabel, c.ok) << c.language;
        key(windowOf(one), SDLK_ESCAPE);
    }
    // Texts already shown stay as they were.
    GuiSetLanguage("de");
    GuiMessageBoxDialog* shown = box(GUI_MB_YES_NO);
    GuiSetLanguage("C");
    EXPECT_EQ(button(shown, "yes")->mLabel, "Ja");
}
