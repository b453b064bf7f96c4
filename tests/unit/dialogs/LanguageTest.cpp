/*
 * Checks which language the message box buttons use, first with the language set directly and then
 * with the one derived from environment variables. Both tests set the language, build a box,
 * compare its labels and close it with Escape before the next round. The language is shared by the
 * whole process, as is the environment, which the second test puts back at its end.
 */
#include <cstdlib>

#include "DialogFixture.h"
#include "kestrim/catalog.h"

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
    // A region and encoding suffix does not matter: "de_AT.UTF-8" gives the same captions as "de".
    // A language without captions of its own, here "fr", falls back to English.
    const CaptionCase cases[] = {
        {"de", "&Ja", "&Nein", "OK", "&Abbrechen"},
        {"de_AT.UTF-8", "&Ja", "&Nein", "OK", "&Abbrechen"},
        {"C", "&Yes", "&No", "OK", "&Cancel"},
        {"fr", "&Yes", "&No", "OK", "&Cancel"},
    };
    for (const auto& c : cases) {
        GuiSetLanguage(c.language);
        GuiMessageBoxDialog* three = box(GUI_MB_YES | GUI_MB_NO | GUI_MB_CANCEL);
        ASSERT_NE(three, nullptr);
        EXPECT_EQ(button(three, "yes")->mLabel, c.yes) << c.language;
        EXPECT_EQ(button(three, "no")->mLabel, c.no) << c.language;
        EXPECT_EQ(button(three, "cancel")->mLabel, c.cancel) << c.language;
        key(windowOf(three), SDLK_ESCAPE);
        // With no button flags the box still gets an OK button.
        GuiMessageBoxDialog* one = box(0);
        EXPECT_EQ(button(one, "ok")->mLabel, c.ok) << c.language;
        key(windowOf(one), SDLK_ESCAPE);
    }
    // Texts already shown stay as they were.
    GuiSetLanguage("de");
    GuiMessageBoxDialog* shown = box(GUI_MB_YES_NO);
    GuiSetLanguage("C");
    EXPECT_EQ(button(shown, "yes")->mLabel, "&Ja");
}

// The language the system names decides when the program does not force one.
TEST_F(DialogTest, SystemLanguageFromTheEnvironment)
{
    // LANGUAGE outranks LC_ALL, even when that is "C", and the first entry of a list such as
    // "de_DE:en" decides.
    struct {
        const char* language;  // null: unset
        const char* lcAll;
        const char* yes;
    } cases[] = {
        {"de", "C", "&Ja"}, {"de_DE:en", nullptr, "&Ja"}, {nullptr, "de_DE.UTF-8", "&Ja"}, {nullptr, "C", "&Yes"},
        {"", "C", "&Yes"},
    };
    const char* oldLanguage = std::getenv("LANGUAGE");
    const char* oldLcAll = std::getenv("LC_ALL");
    // Copied because setenv and unsetenv may invalidate the pointers getenv returned.
    const std::string savedLanguage = oldLanguage ? oldLanguage : "";
    const std::string savedLcAll = oldLcAll ? oldLcAll : "";
    for (const auto& c : cases) {
        if (c.language)
            setenv("LANGUAGE", c.language, 1);
        else
            unsetenv("LANGUAGE");
        if (c.lcAll)
            setenv("LC_ALL", c.lcAll, 1);
        else
            unsetenv("LC_ALL");
        // Has to come after the variables are set and before the box is built.
        GuiSetLanguage(ksTrSystemLanguage());
        GuiMessageBoxDialog* dlg = box(GUI_MB_YES_NO);
        EXPECT_EQ(button(dlg, "yes")->mLabel, c.yes) << (c.language ? c.language : "-") << " / "
                                                     << (c.lcAll ? c.lcAll : "-");
        key(windowOf(dlg), SDLK_ESCAPE);
    }
    // The old pointers are only tested for null here, which tells a variable that was unset from
    // one that was empty.
    oldLanguage ? setenv("LANGUAGE", savedLanguage.c_str(), 1) : unsetenv("LANGUAGE");
    oldLcAll ? setenv("LC_ALL", savedLcAll.c_str(), 1) : unsetenv("LC_ALL");
}
