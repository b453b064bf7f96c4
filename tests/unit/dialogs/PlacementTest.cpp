/*
 * Checks where dialogs appear. GuiCenterOver does the arithmetic, resolveDialogPosition applies it
 * to coordinates that ask for centring, and GuiMessageBox adds its own rules for negative
 * coordinates and the centre flag. The tests go up in that order, from a table of rectangles to
 * real windows, whose expected positions are computed with GuiCenterOver from the display's usable
 * area.
 */
#include "DialogFixture.h"

// The parent to centre over, the usable area to stay within, the dialog's size, and the expected
// top left corner.
struct CenterCase {
    SDL_Rect parent;
    SDL_Rect bounds;
    int w, h;
    int x, y;
};

TEST(CenterOver, Table)
{
    const SDL_Rect screen{0, 0, 1920, 1080};
    const SDL_Rect unknown{0, 0, 0, 0};
    // The start is parent + (parent size - dialog size) / 2, so 100 + (800 - 300) / 2 = 350. The
    // result is then kept inside the area: 1500 + 250 = 1750 is pushed back to 1920 - 300 = 1620.
    // For the truncation, (800 - 2001) / 2 is -600, not -601.
    const CenterCase cases[] = {
        {{100, 100, 800, 600}, screen, 300, 200, 350, 300},
        // Wider than the usable area: its left edge; taller: its top edge.
        {{100, 100, 800, 600}, screen, 2000, 200, 0, 300},
        {{100, 100, 800, 600}, {50, 40, 1000, 500}, 1200, 700, 50, 40},
        // Pushed back inside at the right and bottom.
        {{1500, 900, 800, 600}, screen, 300, 200, 1620, 880},
        // Display unknown: centred over the main window, no clamping.
        {{100, 100, 800, 600}, unknown, 2000, 200, -500, 300},
        {{-500, -400, 800, 600}, unknown, 300, 200, -250, -200},
        // Halves are truncated toward zero, also for negative differences.
        {{0, 0, 800, 600}, unknown, 301, 201, 249, 199},
        {{0, 0, 800, 600}, unknown, 2001, 1001, -600, -200},
        // A zero-height area counts as unknown.
        {{100, 100, 800, 600}, {0, 0, 1920, 0}, 2000, 200, -500, 300},
    };
    for (const auto& c : cases) {
        // Start values that no case expects, so an output left unwritten is noticed.
        int x = 1234, y = 5678;
        GuiCenterOver(c.parent, c.bounds, c.w, c.h, x, y);
        EXPECT_EQ(x, c.x) << c.w << "x" << c.h << " over " << c.parent.x << "," << c.parent.y;
        EXPECT_EQ(y, c.y) << c.w << "x" << c.h << " over " << c.parent.x << "," << c.parent.y;
    }
}

TEST_F(DialogTest, CentredValuesAreResolvedOverTheMainWindow)
{
    int px = 0, py = 0;
    SDL_GetWindowPosition(mainAw->window, &px, &py);
    SDL_Rect usable{0, 0, 0, 0};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(mainAw->window), &usable), 0);
    int ex = 0, ey = 0;
    GuiCenterOver(SDL_Rect{px, py, 800, 600}, usable, 300, 200, ex, ey);
    // The main window at (100, 100), 800 x 600, on a display that has room.
    ASSERT_EQ(px, 100);
    ASSERT_EQ(py, 100);
    // On a smaller display clamping may change the result, so the literal numbers are checked only
    // where there is room. The comparisons below hold on either.
    if (usable.w >= 1250 && usable.h >= 800) {
        EXPECT_EQ(ex, 350);
        EXPECT_EQ(ey, 300);
    }

    // A centred value that names a display counts as centred too. The display index is not used;
    // the main window decides.
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED_DISPLAY(1);
    engine->resolveDialogPosition(x, y, 300, 200);
    EXPECT_EQ(x, ex);
    EXPECT_EQ(y, ey);

    // Explicit and undefined positions are kept, each coordinate on its own.
    x = 40;
    y = SDL_WINDOWPOS_UNDEFINED;
    engine->resolveDialogPosition(x, y, 300, 200);
    EXPECT_EQ(x, 40);
    // The SDL macro is unsigned, and the cast keeps the comparison between equal types.
    EXPECT_EQ(y, (int)SDL_WINDOWPOS_UNDEFINED);
    x = SDL_WINDOWPOS_CENTERED;
    y = 70;
    engine->resolveDialogPosition(x, y, 300, 200);
    EXPECT_EQ(x, ex);
    EXPECT_EQ(y, 70);
}

TEST_F(DialogTest, WithoutMainWindowPositionsStayAsGiven)
{
    // With nothing to centre over, the centred value is passed on unchanged.
    MainAppWindow = nullptr;
    int x = SDL_WINDOWPOS_CENTERED, y = 12;
    engine->resolveDialogPosition(x, y, 300, 200);
    EXPECT_EQ(x, (int)SDL_WINDOWPOS_CENTERED);
    EXPECT_EQ(y, 12);
}

TEST_F(DialogTest, DialogFactoriesMakeRegisteredDialogRoots)
{
    useSoftwareRenderer(true);
    AppWindow* plain = engine->createAppDialog(engine, "Plain", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 300,
                                               200, SDL_WINDOW_HIDDEN, SDL_Color{1, 2, 3, 255});
    ASSERT_NE(plain, nullptr);
    EXPECT_NE(dynamic_cast<GuiDialog*>(plain->main_window), nullptr);
    EXPECT_EQ(plain->main_window->mColor.b, 3);
    EXPECT_EQ(engine->byId(plain->id), plain);
    EXPECT_EQ(plain->title, "Plain");

    // The last argument is the style, which the template hands to the dialog. Id and colour are
    // not given, so -1 and the grey of 200 are the defaults.
    AppWindow* typed = engine->createAppDialogAs<GuiMessageBoxDialog>(engine, "Typed", 10, 20, 320, 130, 4096L);
    ASSERT_NE(typed, nullptr);
    auto* mb = dynamic_cast<GuiMessageBoxDialog*>(typed->main_window);
    ASSERT_NE(mb, nullptr);
    EXPECT_EQ(mb->mStyle, 4096L);
    EXPECT_EQ(mb->mId, -1);
    EXPECT_EQ(mb->mWidth, 320);
    EXPECT_EQ(mb->mHeight, 130);
    EXPECT_EQ(mb->mColor.r, 200);
    EXPECT_EQ(mb->mColor.g, 200);
    EXPECT_EQ(mb->mColor.b, 200);
    // Dialogs do not change the size of their window.
    EXPECT_FALSE(SDL_GetWindowFlags(typed->window) & SDL_WINDOW_RESIZABLE);
    // New windows are appended to the global list, so the latest is at the back.
    EXPECT_EQ(GuiGlobalWindowList.back(), typed);
}

TEST_F(DialogTest, MessageBoxPositions)
{
    SDL_Rect usable{0, 0, 0, 0};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(mainAw->window), &usable), 0);
    int cx = 0, cy = 0;
    // 320 x 130 is the minimum size, which a one-letter message with a single button gets.
    GuiCenterOver(SDL_Rect{100, 100, 800, 600}, usable, 320, 130, cx, cy);
    struct {
        long style;
        int x, y;
        int ex, ey;
    } cases[] = {
        {GUI_MB_CENTER, 200, 300, cx, cy},
        {0, -1, -1, cx, cy},
        {0, 200, 300, usable.x + 200, usable.y + 300},
        {0, 200, -5, usable.x + 200, cy},
    };
    for (const auto& c : cases) {
        useSoftwareRenderer(true);
        GuiMessageBoxDialog* dlg = GuiMessageBox("x", "Ort", c.style, c.x, c.y);
        ASSERT_NE(dlg, nullptr);
        int x = 0, y = 0;
        SDL_GetWindowPosition(windowOf(dlg)->window, &x, &y);
        EXPECT_EQ(x, c.ex) << c.style << " " << c.x << "," << c.y;
        EXPECT_EQ(y, c.ey) << c.style << " " << c.x << "," << c.y;
        // Each box is closed before the next opens, so none is placed while another is modal.
        key(windowOf(dlg), SDLK_ESCAPE);
    }
}
