/*
 * Exercises the demo window's sliders, gauges, labels and status bar, and above all its animated
 * drawing panel. The control tests send mouse and key events or run frames, then read values, the
 * log and the debug output. The picture tests draw the animation at chosen times and compare the
 * panel's pixel buffer byte for byte, either with the same picture painted whole or with one
 * painted independently step by step. Every draw reuses that one buffer and may build on what is
 * in it, so a result must be copied or compared before the next draw.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include <string>
#include <vector>

#include "ControlsFixture.h"
#include "DemoWindowFixture.h"
#include "controls/GuiCairoPanel.h"
#include "controls/GuiGauge.h"
#include "controls/GuiLabel.h"
#include "controls/GuiSlider.h"
#include "controls/GuiSpinBox.h"
#include "controls/GuiStatusBar.h"
#include "text/GuiTextCtrl.h"

namespace {

class DemoValueControlsTest : public DemoWindowTest {
protected:
    // An absent widget and one of the wrong class both end as null with a recorded failure;
    // callers that go on to use the pointer assert it first.
    template <class T = GuiObject>
    T* named(const char* name)
    {
        auto* o = dynamic_cast<T*>(root->findByName(name));
        EXPECT_NE(o, nullptr) << name;
        return o;
    }
    // Empties the log, presses on the slider's left end and drags to the middle.
    GuiSlider* startSliderDrag()
    {
        auto* slider = named<GuiSlider>("slider");
        // Emptied before the press, so whatever the log holds later comes from this drag.
        eventLog->setText("");
        // The slider covers x 10 to 189 and y 378 to 401, so this is its left end at half height;
        // x = 100 is the middle, value 50. No release is sent: the drag is still running when the
        // caller gets the slider.
        send(makeButton(aw->id, SDL_MOUSEBUTTONDOWN, 10, 390));
        send(makeMotion(aw->id, 100, 390));
        return slider;
    }
    std::string value(const char* name)
    {
        std::string v;
        if (GuiObject* o = named(name)) {
            EXPECT_TRUE(o->getValueText(v)) << name;
        }
        return v;
    }
};

TEST_F(DemoValueControlsTest, ValueControlsSitWhereScreenplaysExpectThem)
{
    // Ids are not unique here: both sliders have 2001 and both gauges 1001. That is why everything
    // is looked up by name.
    struct Placement {
        const char* name;
        const char* cls;
        int id;
        SDL_Rect rect;
        const char* tooltip;
    } expected[] = {
        {"slider", "GuiSlider", 2001, {10, 378, 180, 24}, "Horizontaler Regler (0-100)"},
        {"slider_vertical", "GuiSlider", 2001, {10, 406, 24, 150}, "Vertikaler Regler (0-100)"},
        {"spin", "GuiSpinBox", 3001, {50, 406, 60, 24}, "Wert per Pfeil oder Eingabe ändern"},
        {"gauge", "GuiGauge", 1001, {10, 584, 280, 24}, "Horizontale Gauge"},
        {"gauge_vertical", "GuiGauge", 1001, {10, 612, 40, 90}, "Vertikale Gauge"},
        {"label1", "GuiLabel", 1002, {70, 612, 120, 25}, "Ein einfaches Label"},
        {"label2", "GuiLabel", 1003, {70, 641, 120, 25}, "Noch ein Label"},
        {"statusbar", "GuiStatusBar", -1, {0, 938, 1900, 22}, "Statusleiste"},
    };
    for (const Placement& p : expected) {
        GuiObject* o = named(p.name);
        // The failure is already recorded, so the remaining rows are still checked.
        if (!o)
            continue;
        EXPECT_STREQ(o->className(), p.cls) << p.name;
        EXPECT_EQ(o->mId, p.id) << p.name;
        EXPECT_EQ(o->mX, p.rect.x) << p.name;
        EXPECT_EQ(o->mY, p.rect.y) << p.name;
        EXPECT_EQ(o->mWidth, p.rect.w) << p.name;
        EXPECT_EQ(o->mHeight, p.rect.h) << p.name;
        EXPECT_EQ(o->mTooltipText, p.tooltip) << p.name;
    }
    EXPECT_EQ(value("slider"), "25");
    EXPECT_EQ(value("slider_vertical"), "25");
    EXPECT_EQ(value("spin"), "42");
    EXPECT_EQ(value("label1"), "Testlabel1");
    EXPECT_EQ(value("label2"), "Testlabel2");
    EXPECT_EQ(named<GuiSlider>("slider_vertical")->getOrientation(), GUI_SLIDER_VERTICAL);
    EXPECT_EQ(named<GuiGauge>("gauge_vertical")->mOrientation, GUI_GAUGE_VERTICAL);
    // The window's own pointers must lead to the same objects that a lookup by name finds.
    EXPECT_EQ(demo->mGauge, named("gauge"));
    EXPECT_EQ(demo->mGauge2, named("gauge_vertical"));
    // Checked outside the table because its position is left open; only id, value, tooltip and
    // width are fixed.
    auto* threshold = named<GuiSlider>("threshold");
    ASSERT_NE(threshold, nullptr);
    EXPECT_EQ(threshold->mId, 2002);
    EXPECT_EQ(value("threshold"), "50");
    EXPECT_EQ(threshold->mTooltipText, "Grenzwert einstellen (0-100)");
    EXPECT_EQ(threshold->mWidth, 200);
}

TEST_F(DemoValueControlsTest, CaptionsOfColumnOne)
{
    struct Caption {
        const char* text;
        int y;
    } captions[] = {{"ComboBox", 308}, {"Slider & SpinBox", 360}, {"Gauges & Labels", 566}};
    for (const Caption& c : captions) {
        // Reset for each caption, so a missing one cannot pass on the label found before it.
        const GuiLabel* found = nullptr;
        for (GuiObject* child : root->mChildren)
            if (auto* l = dynamic_cast<GuiLabel*>(child))
                if (l->mLabel == c.text)
                    found = l;
        ASSERT_NE(found, nullptr) << c.text;
        EXPECT_EQ(found->mX, 10) << c.text;
        EXPECT_EQ(found->mY, c.y) << c.text;
        EXPECT_EQ(found->mWidth, 280) << c.text;
    }
}

TEST_F(DemoValueControlsTest, StatusBarShowsReadyAndTheProgramName)
{
    ASSERT_NE(statusbar1, nullptr);
    EXPECT_EQ(named("statusbar"), statusbar1);
    ASSERT_EQ(statusbar1->mFields.size(), 2u);
    EXPECT_EQ(statusbar1->getText(0), "Bereit");
    EXPECT_EQ(statusbar1->getText(1), "tindral Demo");
    // Of the 1900 pixels the second field keeps 200 at the right and the first takes the rest.
    EXPECT_EQ(statusbar1->mFields[0].w, 1700);
    EXPECT_EQ(statusbar1->mFields[1].x, 1700);
    EXPECT_EQ(root->mChildren.back(), statusbar1) << "added last";
    // The bar stays at the bottom, 700 - 22 = 678, and only the first field shrinks: 1200 - 200 =
    // 1000.
    root->resize(aw->renderer, 1200, 700);
    EXPECT_EQ(statusbar1->mY, 678);
    EXPECT_EQ(statusbar1->mFields[0].w, 1000);
}

TEST_F(DemoValueControlsTest, SliderDragLogsOneLineAtTheEnd)
{
    GuiSlider* slider = startSliderDrag();
    ASSERT_NE(slider, nullptr);
    // Beyond the slider's right end at 190, so the value stops at 100. Nothing may be logged while
    // the mouse is still moving.
    send(makeMotion(aw->id, 250, 390));
    EXPECT_EQ(logText(), "");
    // The release is sent inside the capture because it is the event that reports the change, to
    // the log and to the debug output.
    std::string lines = captureDebugLines([&] { send(makeButton(aw->id, SDL_MOUSEBUTTONUP, 250, 390)); });
    EXPECT_EQ(logText(), "slider = 100");
    EXPECT_NE(lines.find("info: Slider 2001 changed -> value=100.00\n"), std::string::npos) << lines;
    // A value set as text is logged at once, without a drag, and keeps its fraction.
    EXPECT_TRUE(named("slider")->setValueText("12.5"));
    EXPECT_EQ(lastLogLine(), "slider = 12.5");
}

TEST_F(DemoValueControlsTest, ADialogOpeningDuringADragEndsIt)
{
    GuiSlider* slider = startSliderDrag();
    ASSERT_NE(slider, nullptr);
    ASSERT_TRUE(slider->mDragging);
    key(SDLK_F3);  // the test dialog, modal
    // The checks below mean nothing unless the dialog is really open and modal.
    ASSERT_TRUE(demo->hasModal());
    EXPECT_FALSE(slider->mDragging);
    // The drag had reached the middle. Had the release position been followed, a point left of the
    // slider would have pulled the value down.
    EXPECT_EQ(slider->getValue(), 50) << "the release at (-1, -1) keeps the value";
    EXPECT_EQ(logText(), "") << "the main window's command is dropped while the dialog is modal";
}

TEST_F(DemoValueControlsTest, GaugesCountUpEveryFrameAndStartOver)
{
    auto* gauge = named<GuiGauge>("gauge");
    auto* vertical = named<GuiGauge>("gauge_vertical");
    ASSERT_TRUE(gauge && vertical);
    // The first frame shows 0, so the frame number equals the value and 43 calls end at 42.
    for (int frame = 0; frame <= 42; ++frame)
        demo->onFrame(aw);
    EXPECT_EQ(gauge->getValue(), 42);
    EXPECT_EQ(vertical->getValue(), 42);
    for (int frame = 43; frame <= 100; ++frame)
        demo->onFrame(aw);
    EXPECT_EQ(gauge->getValue(), 100) << "the frame that shows 100";
    // A full round is therefore 101 frames, 0 to 100.
    demo->onFrame(aw);
    EXPECT_EQ(gauge->getValue(), 0) << "then it starts over";
}

TEST_F(DemoValueControlsTest, DrawingPanelFillsColumnThreeToTheContentBottom)
{
    auto* panel = named<GuiCairoPanel>("cairo");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel, cairo_panel);
    EXPECT_EQ(panel->mTooltipText, "Live-Animation (Cairo)");
    // One combined check, so a failure prints the whole rectangle. The bottom edge, 641 + 287 =
    // 928, is 10 above the status bar.
    EXPECT_TRUE(panel->mX == 610 && panel->mY == 641 && panel->mWidth == 620 && panel->mHeight == 287)
        << panel->mX << "," << panel->mY << " " << panel->mWidth << "x" << panel->mHeight;
    bool captioned = false;
    // The caption is 18 high like the others, so starting at 623 it ends exactly where the panel
    // begins.
    for (GuiObject* child : root->mChildren)
        if (auto* l = dynamic_cast<GuiLabel*>(child))
            captioned = captioned || (l->mLabel == "GuiCairoPanel (Custom Drawing)" && l->mY == 623 && l->mX == 610);
    EXPECT_TRUE(captioned);
    // The window becomes 100 taller than its 960, and the panel grows by just that: 287 + 100 =
    // 387.
    root->resize(aw->renderer, 1700, 1060);
    EXPECT_EQ(panel->mWidth, 620) << "not the width";
    EXPECT_EQ(panel->mHeight, 387) << "the height follows the window";
}

TEST_F(DemoValueControlsTest, EveryFrameDrawsTheAnimationIntoThePanel)
{
    ASSERT_NE(cairo_panel, nullptr);
    // Rows are a stride apart in bytes and a pixel takes four; read as one number it is alpha,
    // red, green, blue from the top. Nothing checks the bounds, so x and y must lie inside the
    // panel.
    const auto pixel = [](int x, int y) {
        return *reinterpret_cast<const Uint32*>(&cairo_panel->mPixels[size_t(y) * cairo_panel->mStride + x * 4]);
    };
    // At t = 0 the circle is centred at (300, 200) and the line runs up to (300, 30).
    GuiGlobalStartTime = SDL_GetTicks();
    demo->onFrame(aw);
    EXPECT_EQ(pixel(10, 10), 0xFFFF0000u) << "red square";
    EXPECT_EQ(pixel(100, 100), 0xFFFFFFFFu) << "white ground";
    EXPECT_EQ(pixel(300, 100), 0xFF0000FFu) << "blue line";
    // The point is 30 right and 20 above the centre, a distance of about 36, so inside the radius
    // of 40. Half of white remains in red and blue, 255 / 2 or about 128, while green stays full.
    const Uint32 green = pixel(330, 180);  // half-transparent green on white
    // The mask keeps alpha and green, the two that must be exact.
    EXPECT_EQ(green & 0xFF00FF00u, 0xFF00FF00u);
    EXPECT_NEAR(int((green >> 16) & 0xFF), 128, 1);
    EXPECT_NEAR(int(green & 0xFF), 128, 1);
    bool text = false;
    // Looks for one dark pixel just above the text's baseline. The circle starts at x = 260 and
    // the red square ends at y = 50, so only the text can be dark here.
    for (int x = 0; x < 200 && !text; ++x)
        text = (pixel(x, 205) & 0xFFu) < 0x80u;
    EXPECT_TRUE(text) << "the text field's state at y = 210";
    EXPECT_FALSE(cairo_panel->mContentChanged) << "uploaded in the same frame";
}

// Each picture paints only where the circle, the line or the text may have
// changed; the result must be the picture painted whole.
TEST_F(DemoValueControlsTest, TheAnimationPaintsOnlyWhatMovesAndMatchesAWholePicture)
{
    ASSERT_NE(cairo_panel, nullptr);
    ASSERT_NE(text2, nullptr);
    // Gives the first partial picture something to build on.
    drawCairoAnimation(0);
    // Mixes long jumps with tiny steps; 1.6 and 4.7 lie close to the ends of the swing, where the
    // circle turns back.
    std::vector<double> times{0.05, 0.4, 1.6, 1.65, 3.0, 4.7, 4.71, 8.0};
    // Starts at 8.0 again, so one picture is also drawn twice at the same time.
    for (int k = 0; k < 24; ++k)
        times.push_back(8.0 + 0.27 * k);  // frame-sized and larger steps round the swing
    for (size_t i = 0; i < times.size(); ++i) {
        // Falls on the small step from 1.6 to 1.65, where the circle barely moves and the new text
        // has to be noticed by itself.
        if (i == 3)
            text2->setText("anders");  // the text lines change
        drawCairoAnimation(times[i]);
        // A copy, because the whole repaint below overwrites the same buffer.
        const std::vector<unsigned char> painted = cairo_panel->mPixels;
        cairo_panel->mContentChanged = true;  // as after a resize: painted whole
        drawCairoAnimation(times[i]);
        // Counting the bytes gives a failure a size instead of a dump of two buffers.
        size_t differing = 0;
        for (size_t b = 0; b < painted.size(); ++b)
            differing += painted[b] != cairo_panel->mPixels[b];
        EXPECT_EQ(differing, 0u) << "t = " << times[i];
    }
}

// The demo's picture painted the plain way, step by step, onto a surface of that size.
std::vector<unsigned char> paintedPicture(int w, int h, double t, const char* const* lines)
{
    // Kept independent of the demo's drawing code, so it can serve as the measure for it. The line
    // array must hold at least two strings.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    // Blending is needed from here on: with the source operator the half-transparent circle would
    // replace what lies under it.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_rectangle(cr, 0, 0, 50, 50);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_select_font_face(cr, "Monospace", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 15);
    // The position is the text's baseline, so the letters stand above y = 210 and 230.
    cairo_move_to(cr, 0, 210);
    cairo_show_text(cr, lines[0]);
    cairo_move_to(cr, 0, 230);
    cairo_show_text(cr, lines[1]);
    // The centre swings between x 200 and 400. The square lifts both ends alike: (300, 200) in the
    // middle, (400, 170) and (200, 170) at the turns.
    const double s = std::sin(t), cx = 300 + 100 * s, cy = 200 - 30 * s * s;
    cairo_set_source_rgba(cr, 0, 1, 0, 0.5);
    cairo_new_path(cr);  // the text left a current point
    cairo_arc(cr, cx, cy, 40, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 1);
    // The line joins the moving centre to a fixed point at the top and is drawn last, so it lies
    // over the circle.
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, 300, 30);
    cairo_stroke(cr);
    cairo_destroy(cr);
    // Pending drawing must be finished before the pixels are read directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Copied while the surface still exists, because the data belongs to it.
    std::vector<unsigned char> pixels(data, data + size_t(cairo_image_surface_get_stride(surface)) * size_t(h));
    cairo_surface_destroy(surface);
    return pixels;
}

// What the animation keeps to save drawing (the backdrop under the shapes)
// must not show: every picture is the one painted step by step.
TEST_F(DemoValueControlsTest, TheAnimationShowsThePicturePaintedStepByStep)
{
    ASSERT_NE(cairo_panel, nullptr);
    ASSERT_NE(text2, nullptr);
    const int w = cairo_panel->mWidth, h = cairo_panel->mHeight;
    // The buffers are compared whole, so the panel's rows must have no padding, just like the
    // surface's.
    ASSERT_EQ(cairo_panel->mStride, w * 4);
    // A null text leaves the text field as it was, so "anders" stays in place for all later steps.
    std::vector<std::pair<double, const char*>> steps{{0, nullptr}, {0.7, nullptr}, {2.1, "anders"}, {4.4, nullptr}};
    for (int k = 1; k <= 40; ++k)
        steps.push_back({4.4 + 0.0533 * k, nullptr});  // a frame apart each, the circle at every subpixel offset
    for (const auto& [t, text] : steps) {
        if (text)
            text2->setText(text);
        drawCairoAnimation(t);
        // Read from the same text field after the draw, with no change in between, so both
        // pictures show the same lines.
        const char** lines = text2->debugString();
        // A plain truth check, because printing two buffers of about 700,000 bytes would bury the
        // time that failed.
        EXPECT_TRUE(paintedPicture(w, h, t, lines) == cairo_panel->mPixels) << "t = " << t;
    }
}

// A panel too small for the swing cuts the circle at its bottom or right edge.
TEST_F(DemoValueControlsTest, ThePictureOnASmallPanelIsTheOnePaintedStepByStep)
{
    ASSERT_NE(cairo_panel, nullptr);
    ASSERT_NE(text2, nullptr);
    // At height 215 the circle, reaching down to 240 at rest, is cut at the bottom. At width 330
    // it is cut at the right and, once its left edge passes 330, leaves the panel altogether.
    for (const SDL_Point size : {SDL_Point{cairo_panel->mWidth, 215}, SDL_Point{330, 300}}) {
        cairo_panel->resize(aw->renderer, size.x, size.y);
        for (int k = 0; k < 40; ++k) {
            const double t = 0.0533 * k;
            drawCairoAnimation(t);
            EXPECT_TRUE(paintedPicture(size.x, size.y, t, text2->debugString()) == cairo_panel->mPixels)
                << size.x << " x " << size.y << ", t = " << t;
        }
    }
}

TEST_F(DemoValueControlsTest, TheAnimationRedrawsAFractionOfThePanel)
{
    ASSERT_NE(cairo_panel, nullptr);
    drawCairoAnimation(1.0);
    // Two rounds of drawing and presenting use up what earlier pictures left to redraw, so the
    // last round measures a single step.
    root->renderDamage(aw->renderer);
    root->presentDamage();
    root->renderDamage(aw->renderer);
    root->presentDamage();
    // In this step the circle moves less than three pixels.
    drawCairoAnimation(1.05);
    root->renderDamage(aw->renderer);
    // Overlapping areas count twice, so the sum can only overstate what was drawn.
    long area = 0;
    for (const SDL_Rect& r : root->drawnAreas())
        area += long(r.w) * r.h;
    // Without this a step that redrew nothing would pass the upper limit as well.
    EXPECT_GT(area, 0);
    // An eighth of 620 x 287 is about 22,200 pixels; the box around the circle takes roughly
    // 6,800.
    EXPECT_LT(area, long(cairo_panel->mWidth) * cairo_panel->mHeight / 8);
}

}  // namespace
