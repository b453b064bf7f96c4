// The damage-driven window picture against a full redraw, pixel for pixel,
// on the demo's real main window (software renderer, window surface).
#include <gtest/gtest.h>

#include <vector>

#include "DemoWindowFixture.h"
#include "controls/GuiGauge.h"
#include "controls/GuiImagePanel.h"
#include "controls/GuiLabel.h"
#include "menus/GuiMenuBar.h"
#include "text/GuiTextCtrl.h"

namespace {

Uint32 sNow = 100000;
Uint32 testClock() { return sNow; }

class DamageTest : public DemoWindowTest {
protected:
    void SetUp() override
    {
        GuiTextCtrl::setClock(&testClock);
        DemoWindowTest::SetUp();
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

    std::vector<Uint32> picture()
    {
        std::vector<Uint32> pixels((size_t)aw->w * (size_t)aw->h);
        SDL_RenderReadPixels(aw->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), aw->w * 4);
        return pixels;
    }

    // One frame as the loop makes it, then the same picture drawn whole.
    void expectDamageDrawsAsAFullRedraw(const char* what, Uint32 advanceMs = 0)
    {
        sNow += advanceMs;
        root->update(sNow);
        root->renderDamage(aw->renderer);
        const std::vector<Uint32> damaged = picture();
        root->presentDamage();
        root->render(aw->renderer);
        const std::vector<Uint32> full = picture();
        root->presentDamage();
        size_t differing = 0, first = 0;
        for (size_t i = 0; i < full.size(); ++i)
            if (damaged[i] != full[i] && differing++ == 0)
                first = i;
        EXPECT_EQ(differing, 0u) << what << ": first at x=" << first % (size_t)aw->w
                                 << " y=" << first / (size_t)aw->w;
    }
    void moveTo(const char* name)
    {
        GuiObject* o = root->findByName(name);
        ASSERT_NE(o, nullptr) << name;
        send(makeMotion(aw->id, o->mX + o->mWidth / 2, o->mY + o->mHeight / 2));
    }
    void moveToPoint(int x, int y) { send(makeMotion(aw->id, x, y)); }
};

TEST_F(DamageTest, AFrameWithNoDamageDrawsAndPresentsNothing)
{
    root->renderDamage(aw->renderer);
    EXPECT_TRUE(root->drawnAreas().empty());
    EXPECT_FALSE(root->presentDamage());
}

TEST_F(DamageTest, AHoverChangeDrawsOnlyTheButton)
{
    moveTo("button1");
    root->renderDamage(aw->renderer);
    GuiObject* button = root->findByName("button1");
    ASSERT_EQ(root->drawnAreas().size(), 1u);
    const SDL_Rect area = root->drawnAreas()[0];
    const SDL_Rect drawn = button->drawnBounds();
    EXPECT_TRUE(SDL_RectEquals(&area, &drawn) == SDL_TRUE);
    EXPECT_FALSE(root->drewWhole());
    EXPECT_TRUE(root->presentDamage());
}

TEST_F(DamageTest, SequencesOfChangesDrawAsAFullRedraw)
{
    moveTo("button1");
    expectDamageDrawsAsAFullRedraw("hover");
    GuiObject* button = root->findByName("button1");
    send(makeButton(aw->id, SDL_MOUSEBUTTONDOWN, button->mX + 5, button->mY + 5));
    expectDamageDrawsAsAFullRedraw("press");
    send(makeButton(aw->id, SDL_MOUSEBUTTONUP, button->mX + 5, button->mY + 5));
    expectDamageDrawsAsAFullRedraw("release");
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
    for (int i = 0; i < 4; ++i)
        expectDamageDrawsAsAFullRedraw("caret blink", 1100);
    image_panel->mX += 17;
    expectDamageDrawsAsAFullRedraw("image moved right");
    image_panel->mX -= 40;
    expectDamageDrawsAsAFullRedraw("image moved left");
    autoRepeatCounterLabel->setValueText("eine sehr lange Beschriftung, breiter als ihr Feld");
    expectDamageDrawsAsAFullRedraw("label grows past its edges");
    autoRepeatCounterLabel->setValueText("0");
    expectDamageDrawsAsAFullRedraw("label shrinks");
    ASSERT_TRUE(menubar1->openTopMenuLabel("&Datei"));
    expectDamageDrawsAsAFullRedraw("menu opened");
    moveToPoint(menubar1->mX + 40, menubar1->mY + menubar1->mHeight + 30);
    expectDamageDrawsAsAFullRedraw("menu entry hovered");
    root->closeAllPopups(true);
    root->processDestroyQueue();
    expectDamageDrawsAsAFullRedraw("menu closed");
}

TEST_F(DamageTest, TheAnimationDrawsAsAFullRedraw)
{
    auto* gauge = dynamic_cast<GuiGauge*>(root->findByName("gauge"));
    ASSERT_NE(gauge, nullptr);
    const double times[] = {0.0, 0.05, 0.1, 0.9, 2.5, 2.52};
    for (double t : times) {
        drawCairoAnimation(t);
        gauge->setProgress(t * 30);
        image_panel->mX = image_center_x + int(t * 20);
        expectDamageDrawsAsAFullRedraw("an animation step");
    }
}

TEST_F(DamageTest, ADialogOverTheWindowAndAResizeDrawTheWholeWindow)
{
    send(makeKey(aw->id, SDL_KEYDOWN, SDLK_F3));
    ASSERT_TRUE(demo->hasModal());
    demo->closeModal(demo->modalWindow(), 0);
    demo->processDestroyRequests();
    SDL_Event exposed;
    SDL_zero(exposed);
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    exposed.window.windowID = aw->id;
    demo->injectEvent(exposed);
    demo->runTurn();
    EXPECT_TRUE(root->drewWhole() || !root->hasDamage());
    expectDamageDrawsAsAFullRedraw("after the dialog");

    demo->resizeAppWindow(aw, 1200, 700);
    root->resize(aw->renderer, 1200, 700);
    root->renderDamage(aw->renderer);
    EXPECT_TRUE(root->drewWhole());
    root->presentDamage();
    moveTo("button2");
    expectDamageDrawsAsAFullRedraw("hover after the resize");
}

}  // namespace
