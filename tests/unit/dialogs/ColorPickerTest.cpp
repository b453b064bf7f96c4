/*
 * Drives the colour picker dialog through synthetic SDL input and checks that its hex field,
 * sliders, value labels, swatches and preview agree on one colour. The fixture opens the picker as
 * a modal over the main window, and the tests send events or set a slider, run an update and then
 * read the state back. Where the outcome matters after closing, it is captured in the engine's
 * onClosed callback, because the dialog is destroyed afterwards.
 */
#include "DialogFixture.h"
#include "controls/GuiLabel.h"
#include "controls/GuiSlider.h"
#include "dialogs/GuiColorPickerDialog.h"
#include "dialogs/GuiDialogFactory.h"
#include "text/GuiTextCtrl.h"

namespace {

class ColorPickerTest : public DialogTest {
protected:
    // Hides the base fixture's open, which SetUp uses for the main window. The result is null when
    // the dialog could not be created, and then nothing is made modal.
    GuiColorPickerDialog* open(SDL_Color initial, int w = 320, int h = 310)
    {
        useSoftwareRenderer(true);
        auto* dlg = GuiCreateDialog<GuiColorPickerDialog>("Farbe wählen", SDL_WINDOWPOS_CENTERED,
                                                          SDL_WINDOWPOS_CENTERED, w, h, initial);
        if (dlg)
            engine->openModal(dlg);
        return dlg;
    }
    static std::string text(const GuiObject* o)
    {
        std::string s;
        o->getValueText(s);
        return s;
    }
    // Finds the numbers beside the sliders by position: labels whose x is the dialog width minus
    // 44, so 276 in a dialog 320 wide. They come in child order, which the tests read as red,
    // green, blue, alpha. Moving that column in the dialog makes this list empty.
    static std::vector<std::string> valueLabels(GuiColorPickerDialog* dlg)
    {
        std::vector<std::string> out;
        for (GuiObject* c : dlg->mChildren)
            if (auto* l = dynamic_cast<GuiLabel*>(c))
                if (l->mX == dlg->mWidth - 44)
                    out.push_back(text(l));
        return out;
    }
    static std::vector<int> rgba(SDL_Color c) { return {c.r, c.g, c.b, c.a}; }
    // Replaces the whole text as a user would: click for the focus, Ctrl+A to select, then a text
    // event over the selection. The field keeps the focus afterwards, which the tests of
    // half-typed text depend on.
    void typeHex(GuiColorPickerDialog* dlg, const char* hex)
    {
        AppWindow* w = windowOf(dlg);
        click(w, dlg->getHexCtrl());
        // The modifier is set both in SDL's global state and in the key event, so a handler sees
        // Ctrl whichever of the two it reads. It is cleared before the text is sent, or the
        // letters would arrive with Ctrl still held.
        SDL_SetModState(KMOD_LCTRL);
        send(w, makeKey(w->id, SDL_KEYDOWN, SDLK_a, KMOD_LCTRL));
        SDL_SetModState(KMOD_NONE);
        send(w, makeText(w->id, hex));
        dlg->update(SDL_GetTicks());
    }
};

TEST_F(ColorPickerTest, OpensWithTheColourInHexAndValues)
{
    GuiColorPickerDialog* dlg = open(SDL_Color{255, 0, 0, 128});
    ASSERT_NE(dlg, nullptr);
    // The alpha of 128 is 80 in hex, the last two digits.
    EXPECT_EQ(dlg->getHexCtrl()->getText(), "#FF000080");
    EXPECT_EQ(valueLabels(dlg), (std::vector<std::string>{"255", "0", "0", "128"}));
    EXPECT_EQ(rgba(dlg->getSelectedColor()), (std::vector<int>{255, 0, 0, 128}));
    EXPECT_EQ(dlg->findByName("alpha"), dlg->getAlphaSlider());
    EXPECT_EQ(dlg->findByName("hex"), dlg->getHexCtrl());
}

TEST_F(ColorPickerTest, HexTextMovesTheSlidersWhileTheFieldHasTheFocus)
{
    GuiColorPickerDialog* dlg = open(SDL_Color{255, 0, 0, 128});
    // Six digits carry no alpha, so the 128 from the start colour stays. The eight digits typed
    // next end in 40, which is 64.
    typeHex(dlg, "00ff00");
    EXPECT_EQ(rgba(dlg->getSelectedColor()), (std::vector<int>{0, 255, 0, 128}));
    EXPECT_EQ(dlg->getGreenSlider()->getValue(), 255);
    typeHex(dlg, "#00FF0040");
    EXPECT_EQ(rgba(dlg->getSelectedColor()), (std::vector<int>{0, 255, 0, 64}));
    // Text that does not parse leaves the colour at its last good value, and the field is not
    // rewritten while it has the focus; otherwise a user could not type past an incomplete colour.
    typeHex(dlg, "xyz");
    EXPECT_EQ(rgba(dlg->getSelectedColor()), (std::vector<int>{0, 255, 0, 64}));
    EXPECT_EQ(dlg->getHexCtrl()->getText(), "xyz");
    EXPECT_EQ(valueLabels(dlg), (std::vector<std::string>{"0", "255", "0", "64"}));
    // Focus elsewhere: the field shows the canonical form again.
    click(windowOf(dlg), dlg->getRedSlider());
    // The click on the slider may itself change red, so the expected text is computed from the
    // selected colour and not written as a constant.
    dlg->setFocus(nullptr);
    dlg->update(SDL_GetTicks());
    EXPECT_EQ(dlg->getHexCtrl()->getText(), ColorToHex(dlg->getSelectedColor()));
}

// Accepted are exactly six or eight hex digits in either case, after at most one leading #. On
// failure the output colour must stay as it was, and with six digits its alpha stays, which is why
// each case starts from 1, 2, 3, 4.
TEST_F(ColorPickerTest, HexParsingTable)
{
    struct {
        const char* text;
        bool ok;
        std::vector<int> color;  // from (1, 2, 3, 4)
    } cases[] = {
        {"#0a0B0c", true, {10, 11, 12, 4}}, {"0A0B0C0D", true, {10, 11, 12, 13}}, {"#12345", false, {1, 2, 3, 4}},
        {"##123456", false, {1, 2, 3, 4}},  {"1234567", false, {1, 2, 3, 4}},     {"12345g", false, {1, 2, 3, 4}},
        {"", false, {1, 2, 3, 4}},          {"#", false, {1, 2, 3, 4}},           {" 123456", false, {1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        SDL_Color out{1, 2, 3, 4};
        EXPECT_EQ(ParseHexColor(c.text, out), c.ok) << c.text;
        EXPECT_EQ(rgba(out), c.color) << c.text;
    }
    EXPECT_EQ(ColorToHex(SDL_Color{30, 40, 90, 255}), "#1E285AFF");
}

TEST_F(ColorPickerTest, SwatchClickTakesItsColourAndAPressReleasedOutsideDoesNot)
{
    GuiColorPickerDialog* dlg = open(SDL_Color{255, 0, 0, 128});
    ASSERT_EQ(dlg->getPresetCount(), 16u);
    AppWindow* w = windowOf(dlg);
    const SDL_Rect navy = dlg->getPresetRect(15);
    send(w, makeButton(w->id, SDL_MOUSEBUTTONDOWN, navy.x + 5, navy.y + 5));
    // Swatch 15 is the last of the 16, so 40 pixels to the right of its left edge there is no
    // swatch any more. A press counts only if the release falls on the swatch too.
    send(w, makeButton(w->id, SDL_MOUSEBUTTONUP, navy.x + 40, navy.y + 5));
    dlg->update(SDL_GetTicks());
    EXPECT_EQ(rgba(dlg->getSelectedColor()), (std::vector<int>{255, 0, 0, 128}));
    send(w, makeButton(w->id, SDL_MOUSEBUTTONDOWN, navy.x + 5, navy.y + 5));
    send(w, makeButton(w->id, SDL_MOUSEBUTTONUP, navy.x + 6, navy.y + 6));
    dlg->update(SDL_GetTicks());
    // The swatch brings its own alpha: 128 becomes 255.
    EXPECT_EQ(rgba(dlg->getSelectedColor()), (std::vector<int>{30, 40, 90, 255}));
    EXPECT_EQ(engine->closedCount(), 0);
}

TEST_F(ColorPickerTest, BlackAndWhiteSwatchesNeitherCancelNorAccept)
{
    GuiColorPickerDialog* dlg = open(SDL_Color{255, 0, 0, 128});
    AppWindow* w = windowOf(dlg);
    // Indices 0 and 1 are the same numbers that the demo's test dialog uses as ids for Cancel and
    // OK. A swatch index mistaken for such an id would close the dialog here.
    for (size_t i : {size_t(0), size_t(1)}) {
        const SDL_Rect r = dlg->getPresetRect(i);
        send(w, makeButton(w->id, SDL_MOUSEBUTTONDOWN, r.x + 5, r.y + 5));
        send(w, makeButton(w->id, SDL_MOUSEBUTTONUP, r.x + 5, r.y + 5));
        dlg->update(SDL_GetTicks());
        EXPECT_EQ(engine->closedCount(), 0) << i;
        EXPECT_EQ(rgba(dlg->getSelectedColor()), rgba(dlg->getPresetColor(i))) << i;
    }
}

// Swatches start at x 10 and are 24 apart, so in a dialog 300 wide index 10 sits at 10 + 10 * 24 =
// 250. Index 11 would start at 274 and run into the right padding, so it opens the next row, 24
// lower. The first row lies below four slider rows of 30.
TEST_F(ColorPickerTest, SwatchesWrapBeforeTheRightPadding)
{
    GuiColorPickerDialog* dlg = open(SDL_Color{0, 0, 0, 255}, 300, 310);
    const SDL_Rect first = dlg->getPresetRect(0);
    EXPECT_EQ(dlg->getPresetRect(10).x, 250);
    EXPECT_EQ(dlg->getPresetRect(10).y, first.y);
    EXPECT_EQ(dlg->getPresetRect(11).x, 10);
    EXPECT_EQ(dlg->getPresetRect(11).y, first.y + 24);
    EXPECT_EQ(first.y, 62 + 4 * 30);
}

TEST_F(ColorPickerTest, OkAcceptsAndEscapeOrCancelDoNot)
{
    struct {
        SDL_Keycode key;
        const char* button;
        bool accepted;
    } cases[] = {{0, "ok", true}, {0, "cancel", false}, {SDLK_ESCAPE, nullptr, false}};
    for (const auto& c : cases) {
        // Starts as the opposite of what is expected, so a close callback that never runs fails
        // the check.
        bool accepted = !c.accepted;
        std::vector<int> color;
        engine->onClosed = [&](const GuiEvent& ge) {
            auto* d = static_cast<GuiColorPickerDialog*>(ge.cmd.source);
            accepted = d->wasAccepted();
            color = rgba(d->getSelectedColor());
        };
        GuiColorPickerDialog* dlg = open(SDL_Color{40, 90, 220, 255});
        // The fraction must not reach the colour: 100.4 is read back as 100. The cancelled cases
        // expect the changed red as well, so cancelling does not restore the start colour; callers
        // have to look at wasAccepted.
        dlg->getRedSlider()->setValue(100.4);
        dlg->update(SDL_GetTicks());
        if (c.key)
            key(windowOf(dlg), c.key);
        else
            click(windowOf(dlg), dlg->findByName(c.button));
        EXPECT_EQ(accepted, c.accepted);
        EXPECT_EQ(color, (std::vector<int>{100, 90, 220, 255}));
    }
}

TEST_F(ColorPickerTest, PreviewShowsTheColourOverACheckerboard)
{
    GuiColorPickerDialog* dlg = open(SDL_Color{0, 0, 255, 128});
    SDL_Renderer* r = windowOf(dlg)->renderer;
    dlg->render(r);
    const SDL_Color outline = readPixel(r, 10, 10);
    EXPECT_EQ(rgba(outline), (std::vector<int>{80, 80, 80, 255}));
    // Cell (0, 0) is even: grey under half-transparent blue; cell (1, 0) white.
    const SDL_Color onGrey = readPixel(r, 13, 13), onWhite = readPixel(r, 21, 13);
    // With alpha 128 the background keeps 127/255 of its value. The expected numbers fit a grey of
    // 200: red is 200 * 127 / 255, about 100, and blue is 128 + 100, about 227. White leaves 127
    // in red and the full 255 in blue. The tolerance of 2 absorbs rounding in the blend.
    EXPECT_NEAR(onGrey.r, 100, 2);
    EXPECT_NEAR(onGrey.b, 227, 2);
    EXPECT_NEAR(onWhite.r, 127, 2);
    EXPECT_NEAR(onWhite.b, 255, 2);
}

} // namespace
