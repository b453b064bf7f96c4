// Picture checks on both renderers (window surface and accelerated): the
// control's pixels of the frame that shows the current state, without the
// pointer and carets, compared with a stored PNG within a tolerance.
#include <gtest/gtest.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "ScreenplayFixture.h"
#include "TempPath.h"
#include "core/GuiWindow.h"
#include "screenplay/GuiPictureCheck.h"
#include "text/GuiTextCtrl.h"

using Runner = GuiDemoRunner;
namespace fs = std::filesystem;

namespace {

// A box in one colour with one pixel of another, both changeable.
class Box : public GuiObject {
public:
    // Both colours start equal, so the first stored picture is uniform. Changing only the dot then
    // gives a difference of exactly one pixel.
    SDL_Color fill{40, 90, 160, 255}, dot{40, 90, 160, 255};
    Box(int x, int y, int w, int h) : GuiObject(nullptr, -1, x, y, w, h, SDL_Color{0, 0, 0, 255}) { setName("box"); }
    void render(SDL_Renderer* r) override
    {
        SDL_SetRenderDrawColor(r, fill.r, fill.g, fill.b, fill.a);
        const SDL_Rect area = rect();
        SDL_RenderFillRect(r, &area);
        // The dot is drawn after the fill, which would cover it otherwise. It lies at (3, 2)
        // within the control, the position the tests read in the pictures.
        SDL_SetRenderDrawColor(r, dot.r, dot.g, dot.b, dot.a);
        SDL_RenderDrawPoint(r, mX + 3, mY + 2);
    }
    void handleEvent(GuiEvent&) override {}
};

// The parameter chooses the renderer: true for accelerated, false for the window surface. Every
// test in the class runs once for each.
class PictureTest : public ScreenplayTest, public ::testing::WithParamInterface<bool> {
protected:
    std::string folder = uniqueTempPath("pictures");
    Box* box = nullptr;

    void SetUp() override
    {
        accelerated = GetParam();
        ScreenplayTest::SetUp();
        if (accelerated)
            skipWithoutAcceleratedRenderer(aw->renderer);
#ifdef TINDRAL_GL_DRIVER
        // In the sanitizer build the leak checker's tracer now and then
        // crashes at exit among the GL driver's threads after these read-backs;
        // the process test checks the accelerated renderer there.
        if (accelerated)
            GTEST_SKIP() << "accelerated read-back: plain build only";
#endif
        // Comes after the skip above, which returns from SetUp, so a test skipped there creates
        // neither folder nor box.
        fs::create_directories(folder);
        // Under the pointer, which starts at the window's centre.
        box = root->add(new Box(180, 130, 40, 30));
    }
    void TearDown() override
    {
        // The setting is static and outlives the test. Resetting it keeps a run that ended in the
        // middle of a picture check from hiding carets in later tests.
        GuiTextCtrl::setCaretsHidden(false);
        ScreenplayTest::TearDown();
        // With an error code, remove_all reports a failure there instead of throwing out of
        // TearDown.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    std::string file(const std::string& name) const { return folder + "/" + name; }
    // Plays with a frame after every turn, as the main loop does.
    void playFramed(const std::string& text, bool update = false)
    {
        // Each call plays on a new runner, so the state and error of an earlier run cannot pass
        // for those of this one. The engine drops a runner that is deleted.
        delete runner;
        runner = new Runner(engine);
        runner->setUpdatePictures(update);
        play(text);
        // At most 500 turns of 10 ms, 5 seconds of test time. A screenplay that hangs is left in
        // the Running state, and the caller's check of state or error then fails.
        for (int i = 0; i < 500 && runner->state() == Runner::Running; ++i) {
            turn(now + 10);
            // The check takes its pixels from a rendered frame, so turns alone would not get it
            // past expect_picture.
            root->update(now);
            root->renderDamage(aw->renderer);
            root->presentDamage();
        }
    }
    GuiSurfacePtr stored(const std::string& name) { return GuiPictureCheck::load(file(name)); }
};

// Expects four bytes per pixel in the order red, green, blue, alpha, and a position inside the
// surface. Rows are found through the pitch, which may be larger than the width times 4.
SDL_Color pixelOf(SDL_Surface* s, int x, int y)
{
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return SDL_Color{p[0], p[1], p[2], p[3]};
}

TEST_P(PictureTest, UpdateWritesTheControlWithoutThePointerAndTheCheckThenPasses)
{
    playFramed("expect_picture box " + file("box.png") + "\nfinish", true);
    ASSERT_EQ(runner->state(), Runner::Finished) << runner->error();
    GuiSurfacePtr picture = stored("box.png");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->w, 40);
    EXPECT_EQ(picture->h, 30);
    // The box covers x 180 to 219 and y 130 to 159, with the pointer at (200, 150) on top of it.
    // One pixel of the pointer in the picture would break the uniform blue.
    for (int y = 0; y < picture->h; ++y)
        for (int x = 0; x < picture->w; ++x)
            ASSERT_EQ(pixelOf(picture.get(), x, y).b, 160) << x << "," << y;
    EXPECT_TRUE(logged("Demo: Bild " + file("box.png") + " geschrieben"));

    playFramed("expect_picture box " + file("box.png") + "\nfinish");
    EXPECT_EQ(runner->state(), Runner::Finished) << runner->error();
    // A check that passes leaves no picture of the actual state behind.
    EXPECT_FALSE(fs::exists(file("box.actual.png")));
}

TEST_P(PictureTest, ADifferenceWithinTheToleranceOnlyPasses)
{
    playFramed("expect_picture box " + file("box.png") + "\nfinish", true);
    box->dot = SDL_Color{40, 100, 160, 255};
    // Only damaged areas are drawn again, so without this the frame would still show the old dot.
    box->invalidate();
    struct Case {
        const char* tolerance;
        bool passes;
    };
    // The dot differs by 100 - 90 = 10 in green. A tolerance of 10 still passes, 9 fails, and with
    // none given any difference fails.
    for (const Case& c : {Case{" 10", true}, Case{" 9", false}, Case{"", false}}) {
        // Removes what an earlier case left, so the file read below must come from this run. A
        // file that is not there is no error.
        fs::remove(file("box.actual.png"));
        playFramed("expect_picture box " + file("box.png") + c.tolerance + "\nfinish");
        if (c.passes) {
            EXPECT_EQ(runner->state(), Runner::Finished) << c.tolerance << runner->error();
            continue;
        }
        EXPECT_EQ(runner->state(), Runner::Failed) << c.tolerance;
        // The message counts the differing pixels and gives the largest difference in a channel,
        // here one pixel and 10.
        EXPECT_EQ(runner->error(), "Zeile 1: Bild von \"box\" weicht ab: 1 Pixel verschieden, größte Abweichung 10 (" +
                                       file("box.actual.png") + ", " + file("box.diff.png") + ")");
        GuiSurfacePtr actual = stored("box.actual.png"), diff = stored("box.diff.png");
        ASSERT_TRUE(actual && diff);
        EXPECT_EQ(pixelOf(actual.get(), 3, 2).g, 100);
        // The difference picture marks the changed pixel in red; a pixel that agrees is grey, so
        // its red and green are equal.
        const SDL_Color red = pixelOf(diff.get(), 3, 2), calm = pixelOf(diff.get(), 0, 0);
        EXPECT_EQ(red.r, 255);
        EXPECT_EQ(red.g, 0);
        EXPECT_EQ(calm.r, calm.g) << "the rest faded to grey";
    }
}

TEST_P(PictureTest, AMissingPictureFailsAndLeavesTheActualOne)
{
    // Without update mode a missing picture is a failure and is not created. The actual one goes
    // beside it, with "actual" put before the extension.
    playFramed("expect_picture box " + file("none.png") + "\nfinish");
    EXPECT_EQ(runner->state(), Runner::Failed);
    EXPECT_EQ(runner->error(), "Zeile 1: Bild \"" + file("none.png") + "\" fehlt (--update-pictures legt es an)");
    EXPECT_TRUE(fs::exists(file("none.actual.png")));
}

TEST_P(PictureTest, APictureOfAnotherSizeFailsWithBothSizes)
{
    playFramed("expect_picture box " + file("box.png") + "\nfinish", true);
    box->mWidth = 41;
    playFramed("expect_picture box " + file("box.png") + "\nfinish");
    // The actual size comes first and the stored one second. Both pictures are written here too,
    // although their sizes differ.
    EXPECT_EQ(runner->error(), "Zeile 1: Bild von \"box\" ist 41x30 statt 40x30 (" + file("box.actual.png") + ", " +
                                   file("box.diff.png") + ")");
}

TEST_P(PictureTest, WindowIsTheWholeWindowAndFilesAreRelativeToTheScreenplay)
{
    const std::string screenplay = file("shot.demo");
    // The path in the screenplay is relative, and the picture is later found under the test
    // folder. The folder "sub" is not made by the test, so writing the picture has to create it.
    std::ofstream(screenplay) << "expect_picture window sub/whole.png\nfinish\n";
    delete runner;
    runner = new Runner(engine);
    runner->setUpdatePictures(true);
    // Loads from a file instead of using playFramed, because only a file gives the relative path a
    // folder to start from.
    ASSERT_TRUE(runner->load(screenplay)) << runner->error();
    engine->setDemoRunner(runner);
    // The first update comes before the loop, whose condition already expects a running
    // screenplay.
    runner->update(now);
    for (int i = 0; i < 100 && runner->state() == Runner::Running; ++i) {
        turn(now + 10);
        root->renderDamage(aw->renderer);
    }
    ASSERT_EQ(runner->state(), Runner::Finished) << runner->error();
    GuiSurfacePtr whole = stored("sub/whole.png");
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->w, 400);
    EXPECT_EQ(whole->h, 300);
    // The box starts at (180, 130) in the window, so (190, 140) lies inside it.
    EXPECT_EQ(pixelOf(whole.get(), 190, 140).b, 160) << "the box in its place";
}

TEST_P(PictureTest, AFocusedTextFieldIsTakenWithoutItsCaret)
{
    auto* text = root->add(new GuiTextCtrl(nullptr, -1, 20, 20, 120, 24, SDL_Color{255, 255, 255, 255},
                                           GuiDefaultFace, GUI_TEXTCTRL_NONE));
    text->setName("field");
    root->setFocus(text);
    engine->mEngineFocus = true;  // carets show only in the focused program
    engine->getCaretManager().activate(text);
    // Shown and solid (just typed) for the next half second of real time.
    text->mCaretShown = true;
    text->cursorLastActionTime = SDL_GetTicks();
    // Update mode only stores the picture; the test then looks for the caret in it.
    playFramed("expect_picture field " + file("field.png") + "\nfinish", true);
    ASSERT_EQ(runner->state(), Runner::Finished) << runner->error();
    GuiSurfacePtr picture = stored("field.png");
    ASSERT_TRUE(picture);
    // Searches for the darkest red value in columns 4 to 19, where the caret of an empty field
    // stands. The outer 4 pixels are left out so that a border does not count.
    int darkest = 255;
    for (int y = 4; y < picture->h - 4; ++y)
        for (int x = 4; x < 20; ++x)
            darkest = std::min<int>(darkest, pixelOf(picture.get(), x, y).r);
    EXPECT_GT(darkest, 200) << "no caret";
}

TEST_P(PictureTest, AnUnknownControlFails)
{
    // An unknown name ends the run with an error that gives the line and the name.
    playFramed("expect_picture nobody " + file("x.png") + "\nfinish");
    EXPECT_EQ(runner->error(), "Zeile 1: Control \"nobody\" nicht gefunden");
}

INSTANTIATE_TEST_SUITE_P(Renderers, PictureTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // Gives the two runs readable names in place of the indices 0 and 1.
                             // Such names must be unique and may hold no spaces.
                             return info.param ? "Accelerated" : "WindowSurface";
                         });

}  // namespace
