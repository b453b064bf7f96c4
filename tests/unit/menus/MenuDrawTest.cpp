/*
 * Checks how menus look by reading back drawn pixels, and how wide they become on opening. The
 * drawing tests put a menu or the bar into a state, call frame() so that the state reaches the
 * renderer, and only then read pixels at offsets from the menu's own position and size. pixelIs()
 * compares one pixel with an expected colour. Where glyph positions depend on the font, inkRuns()
 * and widestGap() measure the blank space in a row instead.
 */
#include "MenuFixture.h"

namespace {
// Alpha is left out: only the visible colour counts.
bool sameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
::testing::AssertionResult pixelIs(SDL_Renderer* r, int x, int y, SDL_Color want)
{
    SDL_Color got = readPixel(r, x, y);
    if (sameColor(got, want))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << "," << y << ") is " << int(got.r) << ","
                                         << int(got.g) << "," << int(got.b) << " instead of " << int(want.r)
                                         << "," << int(want.g) << "," << int(want.b);
}
const SDL_Color kWhite{255, 255, 255, 255};
const SDL_Color kBlack{0, 0, 0, 255};
const SDL_Color kHoverFill{0, 0, 150, 255};
const SDL_Color kHoverEdge{160, 160, 200, 255};
}  // namespace

TEST_F(MenuTest, DrawsTheHoverBarAndTheSubmenuArrow)
{
    openFile();
    // Set directly, without moving the pointer, so the next frame draws row 0 hovered and nothing
    // else changes.
    file->mHoveredItem = 0;
    frame();
    SDL_Renderer* r = aw->renderer;
    const int top = file->mY;
    const int h = lh();
    EXPECT_TRUE(pixelIs(r, file->mX, top + h / 2, kWhite));  // the bar leaves one pixel at the left
    EXPECT_TRUE(pixelIs(r, file->mX + 1, top, kHoverEdge));
    EXPECT_TRUE(pixelIs(r, file->mX + file->mWidth - 2, top + h - 1, kHoverEdge));
    EXPECT_TRUE(pixelIs(r, file->mX + 1, top + 1, kHoverFill));
    EXPECT_TRUE(pixelIs(r, file->mX + file->mWidth - 3, top + h - 2, kHoverFill));
    EXPECT_TRUE(pixelIs(r, file->mX + file->mWidth - 1, top + h / 2, kWhite));
    EXPECT_TRUE(pixelIs(r, file->mX + 100, top + h + h / 2, kWhite));  // other rows stay white
    EXPECT_TRUE(pixelIs(r, file->mX + 5, file->mY + file->mHeight - 1, kBlack));  // bottom line

    // The hovered label is white on the bar: some pixel of the text area is bright.
    bool bright = false;
    // The label starts 8 pixels in. Red above 200 can only come from the text here, since the fill
    // has red 0 and the edge, which the y range leaves out anyway, has 160.
    for (int x = file->mX + 8; x < file->mX + 40 && !bright; ++x)
        for (int y = top + 2; y < top + h - 2 && !bright; ++y)
            bright = readPixel(r, x, y).r > 200;
    EXPECT_TRUE(bright);

    // Arrow head of "Zu&letzt verwendet" (row 1).
    const int ax = file->mX + file->mWidth - 9;
    // The tip is at ax - 1 and the two strokes end 5 pixels further left, 4 above and 4 below the
    // middle. The head is open, so the point between the stroke ends stays white.
    const int ay = top + h + h / 2;
    EXPECT_TRUE(pixelIs(r, ax - 1, ay, kBlack));
    EXPECT_TRUE(pixelIs(r, ax - 6, ay - 4, kBlack));
    EXPECT_TRUE(pixelIs(r, ax - 6, ay + 4, kBlack));
    EXPECT_TRUE(pixelIs(r, ax, ay, kWhite));
    EXPECT_TRUE(pixelIs(r, ax - 6, ay, kWhite));
    // "Neu" has no arrow.
    EXPECT_TRUE(pixelIs(r, ax - 1, top + h / 2, kHoverFill));
}

TEST_F(MenuTest, DrawsTheMnemonicUnderline)
{
    openFile();
    frame();
    SDL_Renderer* r = aw->renderer;
    // "&Neu": the underline runs under the N, from the text's left edge.
    int tw = 0, th = 0;
    // The underline is as wide as the N, so its last pixel is at offset tw - 1. The white check is
    // at tw + 1, which leaves one column of tolerance.
    TTF_SizeUTF8(GuiDefaultFont, "N", &tw, &th);
    const int ty = file->mY + (lh() - th) / 2;
    EXPECT_TRUE(pixelIs(r, file->mX + 8, ty + th - 2, kBlack));
    EXPECT_TRUE(pixelIs(r, file->mX + 8 + tw - 1, ty + th - 2, kBlack));
    EXPECT_TRUE(pixelIs(r, file->mX + 8 + tw + 1, ty + th - 2, kWhite));
}

TEST_F(MenuTest, BarHighlightsTheOpenTitle)
{
    SDL_Renderer* r = aw->renderer;
    frame();
    EXPECT_TRUE(pixelIs(r, bar->mItems[1].x + 2, 2, kWhite));
    EXPECT_TRUE(pixelIs(r, 600, 24, kBlack));  // bottom line across the bar
    ASSERT_TRUE(bar->openTopMenuIndex(1));
    frame();
    const auto& t = bar->mItems[1];
    EXPECT_TRUE(pixelIs(r, t.x, 10, kHoverEdge));
    EXPECT_TRUE(pixelIs(r, t.x + t.w - 1, 10, kHoverEdge));
    EXPECT_TRUE(pixelIs(r, t.x + 2, 2, kHoverFill));
    EXPECT_TRUE(pixelIs(r, bar->mItems[0].x + 2, 2, kWhite));
}

namespace {
// The columns of `row` that hold dark ink, as runs [first, last].
std::vector<std::pair<int, int>> inkRuns(SDL_Renderer* r, const SDL_Rect& row)
{
    std::vector<std::pair<int, int>> runs;
    for (int x = row.x; x < row.x + row.w; ++x) {
        bool ink = false;
        // Two pixel rows are skipped at the top and bottom. The last entry's row contains the
        // menu's black bottom line, which would otherwise turn every column into ink.
        for (int y = row.y + 2; y < row.y + row.h - 2 && !ink; ++y)
            ink = readPixel(r, x, y).r < 128;
        if (!ink)
            continue;
        // Neighbouring columns join one run: ink at 5, 6 and 9 gives [5, 6] and [9, 9].
        if (!runs.empty() && runs.back().second == x - 1)
            runs.back().second = x;
        else
            runs.push_back({x, x});
    }
    return runs;
}
// Counts the blank columns between neighbouring runs: [5, 6] and [9, 9] give 9 - 6 - 1 = 2. Fewer
// than two runs give 0.
int widestGap(const std::vector<std::pair<int, int>>& runs)
{
    int gap = 0;
    for (size_t i = 1; i < runs.size(); ++i)
        gap = std::max(gap, runs[i].first - runs[i - 1].second - 1);
    return gap;
}
}  // namespace

// A menu made narrower than its entries widens on opening, so a long label
// and its accelerator (or a submenu's arrow) never run into each other.
TEST_F(MenuTest, NarrowMenuWidensToItsLabelsAndAccelerators)
{
    struct Case {
        const char* what;
        int width;
        GuiMenuItem* entry;
    } cases[] = {
        {"label and accelerator", 40, (new GuiMenuItem(2010, "Phrase &tree window"))->setAccelerator(SDLK_t, KMOD_CTRL)},
        {"label and Shift accelerator", 120,
         (new GuiMenuItem(2011, "Save a copy as"))->setAccelerator(SDLK_s, KMOD_CTRL | KMOD_SHIFT)},
        {"submenu arrow", 30, new GuiMenuItem(0, "Recently opened folders", true, [](GuiMenu&) {})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        root->closeAllPopups(false);
        frame();
        help->mMenuItems.push_back(c.entry->setName("long"));
        // Set again for each case, because the previous opening has widened the menu.
        help->mWidth = c.width;
        ASSERT_TRUE(bar->openTopMenuIndex(2));
        frame();
        SDL_Rect row{0, 0, 0, 0};
        ASSERT_TRUE(help->partRect("long", row));
        const auto runs = inkRuns(aw->renderer, row);
        // Needs at least the label and something after it; this also keeps front() and back() off
        // an empty vector.
        ASSERT_GE(runs.size(), 2u);
        EXPECT_GE(widestGap(runs), 10) << "the label touches what follows it";
        EXPECT_LT(runs.back().second, row.x + row.w - 4) << "ink at the menu's right edge";
        EXPECT_GE(runs.front().first, row.x + 4);
        // Taken out of the list before it is deleted, so the menu keeps no pointer to a freed
        // entry.
        help->mMenuItems.pop_back();
        delete c.entry;
    }
}

TEST_F(MenuTest, WideMenuKeepsItsWidth)
{
    // The counterpart of the test above: 300 is more than "Info" needs, and opening must not
    // shrink the menu to fit.
    help->mWidth = 300;
    ASSERT_TRUE(bar->openTopMenuIndex(2));
    frame();
    EXPECT_EQ(help->mWidth, 300);
}
