/*
 * Checks separators, disabled, check and radio items and accelerators, using a fourth top menu
 * added to those of MenuTest. The tests drive it by pointer, by key or by the keyed value text of
 * the bar, and look at the drawn pixels, the item states and the commands the engine recorded.
 * Popups and recorded commands outlast a single step, so the table-driven tests clear both between
 * cases. The last test needs no window and checks only the accelerator texts.
 */
#include <functional>

#include "MenuFixture.h"
#include "i18n/GuiTranslation.h"
#include "text/GuiTextCtrl.h"

// A fourth top menu "&Ansicht" with one item of every kind:
//   0 Normal (Ctrl+N), 1 separator, 2 Gesperrt (disabled, Ctrl+G), 3 Raster (check, Ctrl+R),
//   4 separator, 5 Klein (radio, checked), 6 Groß (radio), 7 Kopieren (Ctrl+C)
class MenuItemKindsTest : public MenuTest {
protected:
    GuiMenu* view = nullptr;
    // These are command ids, not row indexes; a chosen item reports its id as source_id. The
    // accelerator table uses 0 for "no command", so no item here may have the id 0.
    enum { kNormal = 10, kLocked = 11, kGrid = 12, kSmall = 13, kLarge = 14, kCopy = 15 };

    void SetUp() override
    {
        MenuTest::SetUp();
        // The language is a global setting that decides the accelerator texts, so it is fixed
        // before the items are drawn.
        GuiSetLanguage("C");
        view = topMenu("Ansicht", "view");
        // The accelerators name the left, the right or either Ctrl key on purpose: the accelerator
        // test presses the opposite side and expects a match.
        view->mMenuItems = {
            (new GuiMenuItem(kNormal, "&Normal"))->setName("normal")->setAccelerator(SDLK_n, KMOD_LCTRL),
            GuiMenuItem::separator(),
            (new GuiMenuItem(kLocked, "&Gesperrt"))->setName("locked")->setEnabled(false)->setAccelerator(SDLK_g, KMOD_CTRL),
            (new GuiMenuItem(kGrid, "&Raster"))->setName("grid")->setCheck(false)->setAccelerator(SDLK_r, KMOD_RCTRL),
            GuiMenuItem::separator(),
            (new GuiMenuItem(kSmall, "&Klein"))->setName("small")->setRadio(1, true),
            (new GuiMenuItem(kLarge, "G&roß"))->setName("large")->setRadio(1, false),
            (new GuiMenuItem(kCopy, "&Kopieren"))->setName("copy")->setAccelerator(SDLK_c, KMOD_CTRL)};
        bar->addTopMenu("&Ansicht", view);
    }
    void openView()
    {
        // Index 3, because MenuTest::SetUp() has already added three titles.
        ASSERT_TRUE(bar->openTopMenuIndex(3));
        frame();
    }
    std::vector<int> commandIds() const
    {
        std::vector<int> ids;
        for (const GuiEvent& ge : engine->commands)
            ids.push_back(ge.cmd.source_id);
        return ids;
    }
    void clickPart(const std::string& part)
    {
        const SDL_Point p = centreOf(part);
        moveTo(p.x, p.y);
        click(p.x, p.y);
        frame();
    }
    // Dark means a channel sum below 200, so black text counts and a mid grey doesn't. The hover
    // fill (0, 0, 150) has the sum 150 and would count as dark too, so the rows examined must not
    // be hovered.
    bool darkIn(const SDL_Rect& r)
    {
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) {
                const SDL_Color c = pixel(x, y);
                if (c.r + c.g + c.b < 200)
                    return true;
            }
        return false;
    }
};

TEST_F(MenuItemKindsTest, SeparatorsAreThinRowsAndShiftTheEntriesBelow)
{
    openView();
    SDL_Rect normal{0, 0, 0, 0}, locked{0, 0, 0, 0};
    ASSERT_TRUE(view->partRect("normal", normal));
    ASSERT_TRUE(view->partRect("locked", locked));
    // "normal" is row 0 and "locked" is row 2, so one text row and one separator lie above
    // "locked".
    EXPECT_EQ(locked.y, normal.y + lh() + GuiMenu::kSeparatorHeight);
    EXPECT_EQ(view->mHeight, 6 * lh() + 2 * GuiMenu::kSeparatorHeight);
    // The separator's line, in the middle of its row.
    const int lineY = normal.y + lh() + GuiMenu::kSeparatorHeight / 2;
    EXPECT_TRUE(darkIn(SDL_Rect{view->mX + 20, lineY, 1, 1}));
    EXPECT_FALSE(darkIn(SDL_Rect{view->mX + 20, lineY - 2, 1, 1}));
}

TEST_F(MenuItemKindsTest, MarksAndAcceleratorsAreDrawnInTheirColumns)
{
    openView();
    // The mark column is 12 pixels wide and starts at the item indent; 2 pixels are cut off at the
    // top and bottom to stay clear of the row's borders.
    auto markOf = [this](const char* part) {
        SDL_Rect r{0, 0, 0, 0};
        EXPECT_TRUE(view->partRect(part, r));
        return SDL_Rect{r.x + GuiCurrentMetrics().menuItemIndent, r.y + 2, 12, r.h - 4};
    };
    // A box 30 pixels wide that ends kAcceleratorPad before the right edge, where the end of an
    // accelerator text is drawn.
    auto acceleratorOf = [this](const char* part) {
        SDL_Rect r{0, 0, 0, 0};
        EXPECT_TRUE(view->partRect(part, r));
        return SDL_Rect{r.x + r.w - GuiMenu::kAcceleratorPad - 30, r.y + 2, 30, r.h - 4};
    };
    EXPECT_TRUE(darkIn(markOf("small")));   // checked radio item
    EXPECT_FALSE(darkIn(markOf("large")));  // unchecked
    EXPECT_FALSE(darkIn(markOf("grid")));
    EXPECT_TRUE(darkIn(acceleratorOf("normal")));  // "Ctrl+N"
    EXPECT_FALSE(darkIn(acceleratorOf("small")));  // none
    view->setItemChecked(view->findItem("grid"), true);
    // Changing the state alone doesn't change the pixels already drawn; a new frame has to show
    // the mark.
    frame();
    EXPECT_TRUE(darkIn(markOf("grid")));
    // A disabled label is grey, not black.
    SDL_Rect locked{0, 0, 0, 0};
    ASSERT_TRUE(view->partRect("locked", locked));
    EXPECT_FALSE(darkIn(SDL_Rect{locked.x + 20, locked.y + 2, 60, locked.h - 4}));
}

TEST_F(MenuItemKindsTest, KeysSkipSeparatorsAndDisabledItems)
{
    openView();
    struct Step {
        SDL_Keycode key;
        int hovered;
    };
    // The steps build on each other. From no hover, Down goes to 0, then over 1 (separator) and 2
    // (disabled) to 3, then over 4 to 5. Up goes back to 3 and 0, and once more wraps to the last
    // entry, 7.
    for (const Step s : {Step{SDLK_DOWN, 0}, Step{SDLK_DOWN, 3}, Step{SDLK_DOWN, 5}, Step{SDLK_UP, 3},
                         Step{SDLK_UP, 0}, Step{SDLK_UP, 7}}) {
        key(s.key);
        EXPECT_EQ(view->mHoveredItem, s.hovered);
    }
    key(SDLK_g);  // the disabled item's mnemonic
    EXPECT_TRUE(engine->commands.empty());
    EXPECT_EQ(topPopup(), view);
}

TEST_F(MenuItemKindsTest, ClicksSendCommandsOnlyForEnabledEntries)
{
    struct Case {
        const char* what;
        std::function<void()> act;
        bool sent;
    };
    const Case cases[] = {
        {"separator", [&] {
             // A separator has no name to look up, so the point is taken 4 pixels below the end of
             // the "normal" row, inside the separator that follows it.
             SDL_Rect r{0, 0, 0, 0};
             view->partRect("normal", r);
             const int y = r.y + r.h + 4;
             moveTo(r.x + 20, y);
             click(r.x + 20, y);
         }, false},
        {"disabled", [&] { clickPart("locked"); }, false},
        {"normal", [&] { clickPart("normal"); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine->commands.clear();
        // Opened before act() runs, because the actions look up rows of the open menu.
        openView();
        c.act();
        EXPECT_EQ(engine->commands.size(), c.sent ? 1u : 0u);
        EXPECT_EQ(root->mPopupStack.empty(), c.sent);  // a click on nothing keeps the menu open
        // The separator and disabled cases leave the menu open; the next case must start without
        // popups.
        root->closeAllPopups(true);
    }
}

TEST_F(MenuItemKindsTest, CheckAndRadioItemsChangeWhenChosenAndTellTheirState)
{
    openView();
    clickPart("grid");
    ASSERT_EQ(engine->commands.size(), 1u);
    // param carries the state after the change: the first click checks the item and sends 1, the
    // second unchecks it and sends 0.
    EXPECT_EQ(engine->commands.back().cmd.param, 1);
    EXPECT_TRUE(view->findItem("grid")->mChecked);
    // Choosing an item closes the menu, so it has to be opened again for each click.
    openView();
    clickPart("grid");
    EXPECT_EQ(engine->commands.back().cmd.param, 0);
    openView();
    clickPart("large");
    EXPECT_TRUE(view->findItem("large")->mChecked);
    EXPECT_FALSE(view->findItem("small")->mChecked);

    // The bar's keyed value text, with the menu closed.
    std::string v;
    ASSERT_TRUE(bar->getValueTextOf("large", v));
    EXPECT_EQ(v, "1");
    ASSERT_TRUE(bar->getValueTextOf("small", v));
    EXPECT_EQ(v, "0");
    // Both radio items are in group 1, so setting one by value clears the other, just as a click
    // does.
    EXPECT_TRUE(bar->setValueTextOf("small", "1"));
    EXPECT_FALSE(view->findItem("large")->mChecked);
    EXPECT_TRUE(bar->setValueTextOf("grid", "1"));
    EXPECT_TRUE(view->findItem("grid")->mChecked);
    // A text that is no valid state is refused, and the call reports it by returning false.
    EXPECT_FALSE(bar->setValueTextOf("grid", "ja"));
    EXPECT_FALSE(bar->getValueTextOf("normal", v));  // no state
    EXPECT_FALSE(bar->getValueTextOf("nothing", v));
}

TEST_F(MenuItemKindsTest, AcceleratorsAreSentUnlessTheFieldOrADialogHasTheKey)
{
    auto* field = root->add(new GuiTextCtrl(nullptr, -1, 20, 300, 200, 24, SDL_Color{255, 255, 255, 255},
                                            GuiDefaultFace, GUI_TEXTCTRL_NONE));
    // Only lends its main window as the modal one, so that the keys sent to the first window meet
    // a dialog elsewhere.
    AppWindow* other = engine->openWindow(200, 100);
    ASSERT_NE(other, nullptr);
    struct Case {
        const char* what;
        bool menuOpen, fieldFocused, modal;
        SDL_Keycode key;
        Uint16 mod;
        int sent;  // the command id, 0 for none
    };
    const Case cases[] = {
        {"menu closed", false, false, false, SDLK_n, KMOD_LCTRL, kNormal},
        {"right Ctrl counts as Ctrl", false, false, false, SDLK_n, KMOD_RCTRL, kNormal},
        {"menu open", true, false, false, SDLK_n, KMOD_LCTRL, kNormal},
        {"another menu open", true, false, false, SDLK_r, KMOD_LCTRL, kGrid},
        {"modal dialog", false, false, true, SDLK_n, KMOD_LCTRL, 0},
        {"field owns Ctrl+C", false, true, false, SDLK_c, KMOD_LCTRL, 0},
        {"field owns Ctrl+C, menu open", true, true, false, SDLK_c, KMOD_LCTRL, 0},
        {"field leaves Ctrl+N", false, true, false, SDLK_n, KMOD_LCTRL, kNormal},
        {"disabled item", false, false, false, SDLK_g, KMOD_LCTRL, 0},
        {"other modifiers", false, false, false, SDLK_n, KMOD_LCTRL | KMOD_LSHIFT, 0},
        {"no modifier", false, false, false, SDLK_n, KMOD_NONE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine->commands.clear();
        // Also clears the focus a previous case may have given to the field.
        root->setFocus(c.fieldFocused ? field : nullptr);
        if (c.menuOpen)
            openFile();
        // Set only around the key press, so that neither the clean-up nor the next case runs under
        // a modal window.
        engine->m_modal = c.modal ? other->main_window : nullptr;
        key(c.key, c.mod);
        engine->m_modal = nullptr;
        EXPECT_EQ(commandIds(), c.sent ? std::vector<int>{c.sent} : std::vector<int>{});
        // The "menu open" cases open the file menu while the accelerator belongs to the view menu;
        // a sent command must close that other menu as well.
        if (c.sent) {
            EXPECT_TRUE(root->mPopupStack.empty());
        }
        root->closeAllPopups(true);
    }
    // Exactly one case sends Ctrl+R, and the item starts unchecked, so a single toggle leaves it
    // checked.
    EXPECT_TRUE(view->findItem("grid")->mChecked);  // toggled by its accelerator
}

TEST(MenuAccelerators, TextsAreInTheToolkitsLanguage)
{
    struct Case {
        const char* language;
        SDL_Keycode key;
        Uint16 mod;
        const char* text;
    };
    // Only the names of Ctrl, Shift and Delete differ between the two languages here; letters, F5
    // and Alt read the same.
    for (const Case c : {Case{"C", SDLK_s, KMOD_CTRL, "Ctrl+S"}, Case{"de", SDLK_s, KMOD_CTRL, "Strg+S"},
                         Case{"de", SDLK_z, KMOD_CTRL | KMOD_SHIFT, "Strg+Umschalt+Z"},
                         Case{"de", SDLK_DELETE, KMOD_NONE, "Entf"}, Case{"de", SDLK_F5, KMOD_NONE, "F5"},
                         Case{"de", SDLK_x, KMOD_ALT, "Alt+X"}}) {
        SCOPED_TRACE(c.text);
        GuiSetLanguage(c.language);
        GuiMenuItem item(1, "x");
        item.setAccelerator(c.key, c.mod);
        EXPECT_EQ(item.acceleratorText(), c.text);
    }
    // The language stays set beyond this test, so it is put back for whatever runs next.
    GuiSetLanguage("C");
    EXPECT_EQ(GuiMenuItem(1, "x").acceleratorText(), "");
}
