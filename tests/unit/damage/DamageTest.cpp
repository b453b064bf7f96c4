// The damage-driven window picture against a full redraw, pixel for pixel,
// on the demo's real main window: on the software renderer (window surface)
// and on the accelerated one (a picture texture, on X).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "DemoWindowFixture.h"
#include "controls/GuiGauge.h"
#include "controls/GuiImagePanel.h"
#include "controls/GuiLabel.h"
#include "dialogs/GuiMessageBox.h"
#include "menus/GuiMenuBar.h"
#include "text/GuiTextCtrl.h"

namespace {

// Time under the tests' control, in milliseconds. It is only ever moved forward and is not reset
// between tests, so no test sees the clock run backwards.
Uint32 sNow = 100000;
Uint32 testClock() { return sNow; }

// Runs each test with the renderer named by its parameter. SetUp() leaves a window that has been
// drawn and presented once, so damage found later comes from the test's own steps.
class DamageTest : public DemoWindowTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        // Set before the base class builds the window, so the text controls use the test clock
        // from the start; TearDown() takes it away only after they are gone.
        GuiTextCtrl::setClock(&testClock);
        accelerated = std::string(GetParam()) == "opengl";
        DemoWindowTest::SetUp();
        if (accelerated)
            skipWithoutAcceleratedRenderer(aw->renderer);
        // A skip or fatal failure inside a helper only returns from that helper, so it has to be
        // checked here before root is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        demo->mEngineFocus = true;
        root->update(sNow);
        root->render(aw->renderer);
        root->presentDamage();
    }
    void TearDown() override
    {
        DemoWindowTest::TearDown();
        GuiTextCtrl::setClock(nullptr);
    }

    static std::vector<Uint32> picture(AppWindow* w)
    {
        // Four bytes per pixel without padding make the row pitch w * 4. Rows follow one another
        // from the top, so pixel (x, y) is at y * w + x.
        std::vector<Uint32> pixels((size_t)w->w * (size_t)w->h);
        SDL_RenderReadPixels(w->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w->w * 4);
        return pixels;
    }

    // The largest difference among the three low bytes; alpha is left out. For 0xFF102030 and
    // 0xFF122033 the steps are 2, 0 and 3, so the result is 3.
    static int channelDistance(Uint32 a, Uint32 b)
    {
        int most = 0;
        for (int shift = 0; shift < 24; shift += 8)
            most = std::max(most, std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)));
        return most;
    }

    // An accelerated renderer's back buffer is undefined after a present;
    // the window surface keeps its picture.
    void spoilBackBuffer(AppWindow* w)
    {
        if (!accelerated)
            return;
        // In magenta, places that the next drawing misses stand out clearly from the window's own
        // picture.
        SDL_SetRenderDrawColor(w->renderer, 255, 0, 255, 255);
        SDL_RenderClear(w->renderer);
    }

    // One frame as the loop makes it, then the same picture drawn whole.
    void expectDamageDrawsAsAFullRedraw(const char* what, Uint32 advanceMs = 0, AppWindow* w = nullptr)
    {
        if (!w)
            w = aw;
        // Hides the fixture's root on purpose, so the same check works for a dialog's window.
        GuiWindow* root = w->main_window;
        sNow += advanceMs;
        // Update comes first, so that changes due to time are in the damage before it is drawn.
        // There is no second update before the full redraw, so both pictures show the same moment.
        root->update(sNow);
        // Has to be read before the back buffer is spoiled, because it stands in for the result
        // when nothing is presented.
        const std::vector<Uint32> shown = picture(w);
        spoilBackBuffer(w);
        root->renderDamage(w->renderer);
        std::vector<Uint32> damaged = picture(w);
        if (!root->presentDamage())
            damaged = shown;  // the window keeps what the last present showed
        spoilBackBuffer(w);
        root->render(w->renderer);
        const std::vector<Uint32> full = picture(w);
        // Presenting the full picture also leaves no damage behind, so calls can be chained and
        // each judges only its own change.
        root->presentDamage();
        size_t differing = 0, first = 0;
        int worst = 0;
        for (size_t i = 0; i < full.size(); ++i) {
            const int d = channelDistance(damaged[i], full[i]);
            // The counter goes up only for pixels that differ, and the first of them sets the
            // index. In a window 1200 wide, index 2405 is reported as x = 5, y = 2.
            if (d > 0 && differing++ == 0)
                first = i;
            worst = std::max(worst, d);
        }
        EXPECT_EQ(differing, 0u) << what << ": first at x=" << first % (size_t)w->w
                                 << " y=" << first / (size_t)w->w << ", worst channel step " << worst;
    }
    void moveTo(const char* name)
    {
        GuiObject* o = root->findByName(name);
        ASSERT_NE(o, nullptr) << name;
        // Widget positions are absolute within the window, so the centre needs no parent offset.
        send(makeMotion(aw->id, o->mX + o->mWidth / 2, o->mY + o->mHeight / 2));
    }
    void moveToPoint(int x, int y) { send(makeMotion(aw->id, x, y)); }
    // One widget shows something new: the counter beside the auto-repeat button.
    GuiObject* changeTheCounter()
    {
        autoRepeatCounterLabel->setValueText("7");
        return autoRepeatCounterLabel;
    }
};

TEST_P(DamageTest, AFrameWithNoDamageDrawsAndPresentsNothing)
{
    root->renderDamage(aw->renderer);
    EXPECT_TRUE(root->drawnAreas().empty());
    EXPECT_FALSE(root->presentDamage());
}

TEST_P(DamageTest, AHoverThatShowsNothingNewDrawsNothingAndAChangeOnlyItsWidget)
{
    // Moving the pointer onto this button changes nothing visible, so it must not cause any
    // drawing. The counter's change then has to be the only area.
    moveTo("button1");
    root->update(sNow);
    root->renderDamage(aw->renderer);
    EXPECT_TRUE(root->drawnAreas().empty());
    EXPECT_FALSE(root->presentDamage());
    GuiObject* counter = changeTheCounter();
    root->renderDamage(aw->renderer);
    ASSERT_EQ(root->drawnAreas().size(), 1u);
    const SDL_Rect area = root->drawnAreas()[0];
    // Compared with drawnBounds() and not with the widget's position and size, as a widget may
    // paint outside its own rectangle.
    const SDL_Rect drawn = counter->drawnBounds();
    EXPECT_TRUE(SDL_RectEquals(&area, &drawn) == SDL_TRUE);
    EXPECT_FALSE(root->drewWhole());
    EXPECT_TRUE(root->presentDamage());
}

TEST_P(DamageTest, SequencesOfChangesDrawAsAFullRedraw)
{
    moveTo("button1");
    expectDamageDrawsAsAFullRedraw("hover");
    GuiObject* button = root->findByName("button1");
    send(makeButton(aw->id, SDL_MOUSEBUTTONDOWN, button->mX + 5, button->mY + 5));
    expectDamageDrawsAsAFullRedraw("press");
    send(makeButton(aw->id, SDL_MOUSEBUTTONUP, button->mX + 5, button->mY + 5));
    expectDamageDrawsAsAFullRedraw("release");
    // Only the clock moves: 600 ms without input bring up the tooltip of the button still under
    // the pointer.
    expectDamageDrawsAsAFullRedraw("tooltip shown", 600);
    moveTo("checkbox1");
    expectDamageDrawsAsAFullRedraw("tooltip gone, another hover");
    GuiObject* check = root->findByName("checkbox1");
    send(makeButton(aw->id, SDL_MOUSEBUTTONDOWN, check->mX + 5, check->mY + 5));
    send(makeButton(aw->id, SDL_MOUSEBUTTONUP, check->mX + 5, check->mY + 5));
    expectDamageDrawsAsAFullRedraw("check box ticked");
    moveTo("text_multiline");
    GuiObject* text = root->findByName("text_multiline");
    send(makeButton(aw->id, SDL_MOUSEBUTTONDOWN, text->mX + 20, text->mY + 10));
    send(makeButton(aw->id, SDL_MOUSEBUTTONUP, text->mX + 20, text->mY + 10));
    // GuiTextCtrl reads the test clock, so each step of 1100 ms passes at once and the blinking
    // needs no real waiting.
    for (int i = 0; i < 4; ++i)
        expectDamageDrawsAsAFullRedraw("caret blink", 1100);
    // A plain write to the position with no invalidate() call here. The frame itself has to notice
    // the move and repaint both the old place and the new one.
    image_panel->mX += 17;
    expectDamageDrawsAsAFullRedraw("image moved right");
    image_panel->mX -= 40;
    expectDamageDrawsAsAFullRedraw("image moved left");
    ASSERT_TRUE(image_panel->loadPNG(aw->renderer, "data/checkerboard.png"));
    expectDamageDrawsAsAFullRedraw("a square picture instead");
    // The new picture is smaller than the one before it, so the part it no longer covers has to be
    // repainted as well.
    ASSERT_TRUE(image_panel->loadPNG(aw->renderer, "pebble_small.png"));
    expectDamageDrawsAsAFullRedraw("the wide picture again, smaller than the square one");
    image_panel->clearImage();
    expectDamageDrawsAsAFullRedraw("no picture");
    ASSERT_TRUE(image_panel->loadPNG(aw->renderer, "pebble_small.png"));
    expectDamageDrawsAsAFullRedraw("the picture back");
    // The text is wider than its field, so the damage must reach past the label's edges. When it
    // shrinks again, the overhang must be cleared too.
    autoRepeatCounterLabel->setValueText("eine sehr lange Beschriftung, breiter als ihr Feld");
    expectDamageDrawsAsAFullRedraw("label grows past its edges");
    autoRepeatCounterLabel->setValueText("0");
    expectDamageDrawsAsAFullRedraw("label shrinks");
    ASSERT_TRUE(menubar1->openTopMenuLabel("&Datei"));
    expectDamageDrawsAsAFullRedraw("menu opened");
    moveToPoint(menubar1->mX + 40, menubar1->mY + menubar1->mHeight + 30);
    expectDamageDrawsAsAFullRedraw("menu entry hovered");
    root->closeAllPopups(true);
    // The closed popups are removed here, so the next frame is compared without them.
    root->processDestroyQueue();
    expectDamageDrawsAsAFullRedraw("menu closed");
}

TEST_P(DamageTest, TheAnimationDrawsAsAFullRedraw)
{
    auto* gauge = dynamic_cast<GuiGauge*>(root->findByName("gauge"));
    ASSERT_NE(gauge, nullptr);
    // The steps are uneven on purpose of coverage: from 0.9 to 2.5 the image jumps from 18 to 50
    // pixels off centre, while from 2.5 to 2.52 it stays at 50 and only the gauge goes from 75 to
    // 75.6.
    const double times[] = {0.0, 0.05, 0.1, 0.9, 2.5, 2.52};
    for (double t : times) {
        drawCairoAnimation(t);
        gauge->setProgress(t * 30);
        image_panel->mX = image_center_x + int(t * 20);
        expectDamageDrawsAsAFullRedraw("an animation step");
    }
}

TEST_P(DamageTest, ADialogOverTheWindowAndAResizeDrawTheWholeWindow)
{
    send(makeKey(aw->id, SDL_KEYDOWN, SDLK_F3));
    ASSERT_TRUE(demo->hasModal());
    demo->closeModal(demo->modalWindow(), 0);
    demo->processDestroyRequests();
    // The expose event is made by hand, so the test does not depend on the window system sending
    // one. Zeroing it first leaves no random values in the unused fields.
    SDL_Event exposed;
    SDL_zero(exposed);
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    exposed.window.windowID = aw->id;
    demo->injectEvent(exposed);
    demo->runTurn();
    // Either the turn drew the whole window, or no damage is left waiting; both are accepted.
    EXPECT_TRUE(root->drewWhole() || !root->hasDamage());
    expectDamageDrawsAsAFullRedraw("after the dialog");

    // Two steps: the first changes the application window's size, the second lays out the root for
    // it. Nothing drawn at the old size can be reused, so the next drawing must be whole.
    demo->resizeAppWindow(aw, 1200, 700);
    root->resize(aw->renderer, 1200, 700);
    root->renderDamage(aw->renderer);
    EXPECT_TRUE(root->drewWhole());
    root->presentDamage();
    moveTo("button2");
    expectDamageDrawsAsAFullRedraw("hover after the resize");
}

TEST_P(DamageTest, AMessageBoxsIconAndDefaultFrameDrawAsAFullRedraw)
{
    GuiMessageBoxDialog* box = GuiMessageBox("Weiter?", "Frage", GUI_MB_OK_CANCEL | GUI_MB_ICON_QUESTION);
    ASSERT_NE(box, nullptr);
    AppWindow* dw = box->mAppWindow;
    // Uses up the dialog's first damage, so the small rectangle added next is all that has to be
    // drawn.
    box->render(dw->renderer);
    box->presentDamage();
    // Only 20 by 20 pixels are damaged, so the icon is redrawn through a clip and must still match
    // its full drawing.
    box->addDamage(SDL_Rect{20, 20, 20, 20});
    expectDamageDrawsAsAFullRedraw("inside the icon", 0, dw);
    for (const char* name : {"ok", "cancel"}) {
        GuiObject* button = box->findByName(name);
        ASSERT_NE(button, nullptr) << name;
        // Each button is damaged alone, so a frame drawn around it must come out right without the
        // rest of the dialog being repainted.
        button->invalidate();
        expectDamageDrawsAsAFullRedraw(name, 0, dw);
    }
    demo->closeModal(box, 0);
    demo->processDestroyRequests();
}

// Where the damage is drawn: a marker painted into the picture texture shows
// through everywhere else.
class WindowPictureTest : public DamageTest {
protected:
    // The same magenta as ARGB, with full alpha, so that it can be compared directly with the
    // values from picture().
    static constexpr Uint32 kMarker = 0xFFFF00FF;

    void paintMarker()
    {
        SDL_Renderer* r = aw->renderer;
        ASSERT_NE(root->windowPicture(), nullptr);
        SDL_SetRenderTarget(r, root->windowPicture());
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, 255, 0, 255, 255);
        SDL_RenderClear(r);
        // Back to the window, as later drawing and picture() would otherwise work on the texture.
        SDL_SetRenderTarget(r, nullptr);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    }
    bool pictureHasMarkerAt(int x, int y)
    {
        const SDL_Color c = readTexturePixel(aw->renderer, root->windowPicture(), x, y);
        return c.r == 255 && c.g == 0 && c.b == 255;
    }
    void frameFromEngine(Uint32 type)
    {
        // An event with only its type set, passed through the engine's normal turn so that its own
        // handling and drawing respond.
        SDL_Event e;
        SDL_zero(e);
        e.type = type;
        demo->injectEvent(e);
        demo->runTurn();
    }
};

TEST_P(WindowPictureTest, AFrameWithoutDamageLeavesThePictureAndPresentsNothing)
{
    paintMarker();
    root->update(sNow);
    root->renderDamage(aw->renderer);
    EXPECT_TRUE(root->drawnAreas().empty());
    EXPECT_FALSE(root->presentDamage());
    EXPECT_TRUE(pictureHasMarkerAt(0, 0));
    EXPECT_TRUE(pictureHasMarkerAt(aw->w / 2, aw->h / 2));
    EXPECT_TRUE(pictureHasMarkerAt(aw->w - 1, aw->h - 1));
}

TEST_P(WindowPictureTest, AChangeDrawsOnlyItsWidgetIntoThePictureAndShowsItWhole)
{
    paintMarker();
    // The counter changes before its bounds are taken, so the area is that of the new text.
    const SDL_Rect area = changeTheCounter()->drawnBounds();
    root->renderDamage(aw->renderer);
    // Read before presenting, because an accelerated back buffer is undefined afterwards.
    const std::vector<Uint32> shown = picture(aw);
    EXPECT_TRUE(root->presentDamage());
    root->render(aw->renderer);
    const std::vector<Uint32> full = picture(aw);
    root->presentDamage();
    size_t wrong = 0, insideDrawn = 0;
    for (int y = 0; y < aw->h; ++y)
        for (int x = 0; x < aw->w; ++x) {
            const size_t i = (size_t)y * (size_t)aw->w + (size_t)x;
            const SDL_Point p{x, y};
            const bool inside = SDL_PointInRect(&p, &area) == SDL_TRUE;
            insideDrawn += inside && shown[i] == full[i];
            // Inside the area the pixels must equal the full redraw; outside it they must still be
            // the marker, which proves that the rest was copied from the picture and not drawn
            // again.
            wrong += inside ? shown[i] != full[i] : shown[i] != kMarker;
        }
    EXPECT_EQ(wrong, 0u);
    // Matching the full count shows that the whole area lies within the window, so the check above
    // did not pass on an empty or clipped rectangle.
    EXPECT_EQ(insideDrawn, (size_t)area.w * (size_t)area.h);
}

TEST_P(WindowPictureTest, ANewSizeOrLostTargetsDrawTheWholePictureAgain)
{
    demo->resizeAppWindow(aw, 1200, 700);
    root->resize(aw->renderer, 1200, 700);
    root->renderDamage(aw->renderer);
    EXPECT_TRUE(root->drewWhole());
    int w = 0, h = 0;
    ASSERT_EQ(SDL_QueryTexture(root->windowPicture(), nullptr, nullptr, &w, &h), 0);
    EXPECT_EQ(w, 1200);
    EXPECT_EQ(h, 700);
    root->presentDamage();

    for (Uint32 type : {Uint32(SDL_RENDER_TARGETS_RESET), Uint32(SDL_RENDER_DEVICE_RESET)}) {
        paintMarker();
        frameFromEngine(type);
        // The first pixel, the middle and the last pixel of the 1200 by 700 picture; a marker left
        // at one of them would mean it was not drawn whole.
        for (const SDL_Point p : {SDL_Point{0, 0}, SDL_Point{600, 350}, SDL_Point{1199, 699}})
            EXPECT_FALSE(pictureHasMarkerAt(p.x, p.y)) << type << " at " << p.x << "," << p.y;
        expectDamageDrawsAsAFullRedraw("hover after the targets were lost");
        // Each round goes to a different button, so the pointer really moves in the second one
        // too.
        moveTo(type == SDL_RENDER_TARGETS_RESET ? "button1" : "button2");
        expectDamageDrawsAsAFullRedraw("hover after the targets were lost");
    }
}

TEST_P(WindowPictureTest, WithoutThePictureAnyDamageDrawsTheWholeWindow)
{
    // Without the picture there are no kept pixels to add a small change to, so even one label
    // costs a whole redraw.
    root->mWindowPictureEnabled = false;
    changeTheCounter();
    root->renderDamage(aw->renderer);
    EXPECT_TRUE(root->drewWhole());
    EXPECT_EQ(root->windowPicture(), nullptr);
    root->presentDamage();
    moveTo("button2");
    expectDamageDrawsAsAFullRedraw("hover without the picture");
}

TEST_P(WindowPictureTest, AForcedFullRedrawGoesStraightToTheWindow)
{
    GuiWindow::sFullRedraw = true;
    moveTo("button1");
    root->renderDamage(aw->renderer);
    // The results are stored first so that the flag, which is static and so shared by all windows,
    // is off again before anything is checked.
    const bool forcedWhole = root->drewWhole();
    SDL_Texture* forcedPicture = root->windowPicture();
    root->presentDamage();
    GuiWindow::sFullRedraw = false;
    EXPECT_TRUE(forcedWhole);
    EXPECT_EQ(forcedPicture, nullptr);
    // The forced redraw left no picture, so the next frame starts a new one with nothing in it to
    // reuse.
    moveTo("button2");
    root->renderDamage(aw->renderer);
    EXPECT_TRUE(root->drewWhole()) << "a new picture is drawn whole";
    EXPECT_NE(root->windowPicture(), nullptr);
    root->presentDamage();
    moveTo("button1");
    expectDamageDrawsAsAFullRedraw("hover after forced full redraws");
}

// Only the accelerated renderer keeps a picture texture, so these tests have no software variant.
// The parameter also becomes the end of the test's name.
INSTANTIATE_TEST_SUITE_P(Accelerated, WindowPictureTest, ::testing::Values("opengl"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

INSTANTIATE_TEST_SUITE_P(Renderers, DamageTest, ::testing::Values("software", "opengl"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
