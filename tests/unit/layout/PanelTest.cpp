#include "LayoutFixture.h"
#include "layout/GuiBoxSizer.h"
#include "layout/GuiPanel.h"

namespace {
const SDL_Color kRed{255, 0, 0, 255};
const SDL_Color kBlue{0, 0, 255, 255};
const SDL_Color kGreen{0, 255, 0, 255};
const SDL_Color kBackground{200, 200, 200, 255};
const SDL_Color kFrame{120, 120, 120, 255};
}  // namespace

class PanelTest : public LayoutTest {};

TEST_F(PanelTest, TitleSitsInTheFrameLineAndTheSizerStartsBelowIt)
{
    ASSERT_NE(GuiDefaultFont, nullptr);
    const int h = TTF_FontHeight(GuiDefaultFont);
    auto* panel = root->add(new GuiPanel(nullptr, -1, 20, 30, 200, 100, kRed, "Titel", GuiDefaultFont));
    EXPECT_EQ(panel->contentTop(), 30 + h + 4);

    Box* inner = panel->add(box(0, 0, 10, 10));
    auto* sizer = new GuiBoxSizer(GUI_SIZER_VERTICAL, 0);
    sizer->add(inner, 1, GUI_SIZER_EXPAND, 0);
    panel->setSizer(sizer);
    EXPECT_EQ(inner->mY, 30 + h + 4);
    EXPECT_EQ(inner->mHeight, 100 - h - 4);
    EXPECT_EQ(inner->mWidth, 200);

    inner->mColor = kRed;  // keep the frame readable under the child
    inner->mWidth = 1;
    inner->mX = 300;
    frame();
    const int lineY = 30 + h / 2;
    EXPECT_COLOR(pixel(150, lineY), kFrame);      // top line through the middle of the title
    EXPECT_COLOR(pixel(150, lineY - 1), kRed);
    EXPECT_COLOR(pixel(20, lineY + 20), kFrame);  // left line
    EXPECT_COLOR(pixel(219, lineY + 20), kFrame); // right line
    EXPECT_COLOR(pixel(150, 129), kFrame);        // bottom line
    EXPECT_COLOR(pixel(25, lineY), kRed);         // the line is cut behind the title
    EXPECT_COLOR(pixel(20, 30), kRed);            // the frame starts at the line
}

TEST_F(PanelTest, UntitledPanelHasNoFrame)
{
    auto* panel = root->add(new GuiPanel(nullptr, -1, 20, 30, 100, 60, kRed));
    EXPECT_EQ(panel->contentTop(), 30);
    frame();
    EXPECT_COLOR(pixel(20, 40), kRed);
    EXPECT_COLOR(pixel(119, 89), kRed);
    EXPECT_COLOR(pixel(120, 89), kBackground);
}

// A child that says it paints all of its rectangle, and paints nothing: what
// lies under it shows whether the panel filled there.
class OpaqueClaim : public GuiObject {
public:
    OpaqueClaim(int x, int y, int w, int h) : GuiObject(nullptr, -1, x, y, w, h, SDL_Color{0, 0, 0, 255}) {}
    bool isOpaque() const override { return true; }
    void render(SDL_Renderer*) override {}
};

TEST_F(PanelTest, ThePanelFillsAroundOpaqueChildrenOnly)
{
    auto* panel = root->add(new GuiPanel(nullptr, -1, 20, 20, 200, 100, kRed));
    panel->add(new OpaqueClaim(10, 10, 60, 40));    // window 30..90 x 30..70
    panel->add(new OpaqueClaim(50, 30, 60, 40));    // overlaps it: 70..130 x 50..90
    panel->add(new OpaqueClaim(180, 80, 60, 60));   // reaches out of the panel: 200..220 x 100..120 in it
    Box* plain = panel->add(box(150, 10, 20, 20));  // not opaque: filled under it
    plain->mColor = SDL_Color{0, 0, 0, 0};
    SDL_SetRenderDrawColor(aw->renderer, 0, 255, 0, 255);
    SDL_RenderClear(aw->renderer);
    frame();
    const struct {
        int x, y;
        SDL_Color want;
    } cases[] = {
        // under the claims, around them, the plain box, the cut claim, outside the panel
        {31, 31, kGreen},   {89, 69, kGreen}, {100, 60, kGreen},       {129, 89, kGreen}, {25, 25, kRed},
        {100, 40, kRed},    {40, 80, kRed},   {135, 60, kRed},         {175, 35, kRed},   {205, 105, kGreen},
        {219, 119, kGreen}, {195, 105, kRed}, {225, 110, kBackground},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_COLOR(pixel(c.x, c.y), c.want);
    }
}

TEST_F(PanelTest, ChildrenAreClippedAndNestedPanelsKeepTheOuterClip)
{
    auto* outer = root->add(new GuiPanel(nullptr, -1, 50, 50, 100, 100, kRed));
    auto* inner = outer->add(new GuiPanel(nullptr, -1, 0, 0, 40, 40, kGreen));
    Box* deep = inner->add(box(30, 30, 100, 100));  // reaches out of both panels
    deep->mColor = kBlue;
    Box* later = outer->add(box(80, 80, 50, 50));  // drawn after the inner panel
    later->mColor = kBlue;
    frame();
    EXPECT_COLOR(pixel(85, 85), kBlue);        // inside the inner panel
    EXPECT_COLOR(pixel(95, 60), kRed);         // deep is clipped to the inner panel
    EXPECT_COLOR(pixel(140, 140), kBlue);      // later draws inside the outer panel
    EXPECT_COLOR(pixel(160, 160), kBackground);// ... and is still clipped there
    EXPECT_COLOR(pixel(149, 149), kBlue);
    EXPECT_COLOR(pixel(150, 140), kBackground);
    EXPECT_FALSE(SDL_RenderIsClipEnabled(aw->renderer));
}

TEST_F(PanelTest, PressFocusesTheChildAndCapturesItUntilRelease)
{
    auto* panel = root->add(new GuiPanel(nullptr, -1, 10, 10, 200, 100, kRed));
    Box* a = panel->add(box(10, 10, 50, 40, "a"));
    Box* b = panel->add(box(100, 10, 50, 40, "b"));
    press(30, 30);
    EXPECT_EQ(root->mFocused, a);
    EXPECT_TRUE(a->mHasFocus);
    EXPECT_EQ(panel->mMouseCaptureChild, a);
    ASSERT_EQ(a->count(SDL_MOUSEBUTTONDOWN), 1);
    EXPECT_EQ(a->local.back().x, 10);
    EXPECT_EQ(a->local.back().y, 10);

    moveTo(130, 30);  // over b, but a holds the capture
    EXPECT_EQ(a->count(SDL_MOUSEMOTION), 1);
    EXPECT_EQ(b->count(SDL_MOUSEMOTION), 0);
    release(130, 30);
    EXPECT_EQ(a->count(SDL_MOUSEBUTTONUP), 1);
    EXPECT_EQ(panel->mMouseCaptureChild, nullptr);

    moveTo(131, 30);
    EXPECT_EQ(b->count(SDL_MOUSEMOTION), 1);
    EXPECT_EQ(b->local.back().x, 21);

    // A press on the panel's empty area focuses the panel, no child.
    press(80, 90);
    EXPECT_EQ(root->mFocused, panel);
    EXPECT_EQ(panel->mMouseCaptureChild, nullptr);
    release(80, 90);
}

TEST_F(PanelTest, HoverLeavesTheOldChildBeforeEnteringTheNew)
{
    auto* panel = root->add(new GuiPanel(nullptr, -1, 10, 10, 200, 100, kRed));
    Box* a = panel->add(box(10, 10, 50, 40, "a"));
    panel->add(box(100, 10, 50, 40, "b"));
    moveTo(30, 30);
    moveTo(130, 30);
    moveTo(80, 80);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter a", "motion a", "leave a", "enter b", "motion b", "leave b"}));
    EXPECT_EQ(panel->getLastHoverChild(), nullptr);

    moveTo(30, 30);
    EXPECT_EQ(panel->tooltipTarget(), a);
    send(makeWindowEvent(aw->id, SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_EQ(panel->getLastHoverChild(), nullptr);
    EXPECT_EQ(journal.back(), "leave a");
    EXPECT_EQ(panel->tooltipTarget(), panel);
}

TEST_F(PanelTest, LookupsSearchDepthFirstAndReturnTheDeepestWidget)
{
    auto* outer = root->add(new GuiPanel(nullptr, -1, 10, 10, 200, 100, kRed));
    outer->setName("outer");
    auto* inner = outer->add(new GuiPanel(nullptr, -1, 10, 10, 100, 60, kGreen));
    Box* deep = inner->add(box(5, 5, 20, 20));
    deep->setName("twin");
    Box* later = outer->add(box(150, 10, 20, 20));
    later->setName("twin");
    later->wheel = true;

    EXPECT_EQ(root->findByName("outer"), outer);
    EXPECT_EQ(root->findByName("twin"), deep);
    EXPECT_EQ(root->findByName(""), nullptr);
    EXPECT_EQ(root->objectAt(30, 30), deep);
    EXPECT_EQ(root->objectAt(100, 60), inner);
    EXPECT_EQ(root->objectAt(200, 100), outer);
    EXPECT_EQ(outer->wheelTargetAt(165, 25), later);
    EXPECT_EQ(outer->wheelTargetAt(30, 30), nullptr);
    EXPECT_EQ(outer->wheelTargetAt(200, 100), nullptr);
}

TEST_F(PanelTest, MovedPanelTakesItsChildrenAlong)
{
    auto* outer = root->add(new GuiPanel(nullptr, -1, 10, 10, 200, 100, kRed));
    auto* inner = outer->add(new GuiPanel(nullptr, -1, 10, 10, 100, 60, kGreen));
    Box* deep = inner->add(box(5, 5, 20, 20));
    ASSERT_EQ(deep->mX, 25);
    outer->reposition(50, 40, 200, 100);
    EXPECT_EQ(inner->mX, 60);
    EXPECT_EQ(inner->mY, 50);
    EXPECT_EQ(deep->mX, 65);  // nested content follows, too
    EXPECT_EQ(deep->mY, 55);
    EXPECT_EQ(root->objectAt(70, 60), deep);
}

TEST_F(PanelTest, ChildrenGetThePanelsOwner)
{
    auto* panel = root->add(new GuiPanel(nullptr, -1, 0, 0, 100, 100, kRed));
    Box* child = panel->add(box(1, 2, 3, 4));
    EXPECT_EQ(child->mOwner, root);
    EXPECT_EQ(child->mParent, panel);

    GuiPanel loose(nullptr, -1, 0, 0, 10, 10, kRed);
    Box* orphan = loose.add(new Box(0, 0, 1, 1));
    EXPECT_EQ(orphan->mOwner, nullptr);  // a panel without owner passes none on
}

TEST_F(PanelTest, ADestroyedChildLeavesItsPanelAndThePanelForgetsIt)
{
    auto* panel = root->add(new GuiPanel(nullptr, -1, 10, 10, 200, 100, kRed));
    Box* doomed = panel->add(box(10, 10, 50, 40, "d"));
    Box* kept = panel->add(box(100, 10, 50, 40, "k"));
    moveTo(30, 30);
    press(30, 30);
    ASSERT_EQ(panel->mMouseCaptureChild, doomed);
    ASSERT_EQ(panel->getLastHoverChild(), doomed);

    doomed->requestDestroy();
    root->processDestroyQueue();
    EXPECT_EQ(panel->mChildren, (std::vector<GuiObject*>{kept}));
    EXPECT_EQ(panel->mMouseCaptureChild, nullptr);
    EXPECT_EQ(panel->getLastHoverChild(), nullptr);
    EXPECT_EQ(root->mFocused, nullptr);
    release(30, 30);
    moveTo(130, 30);  // routing and drawing go on without the deleted child
    frame();
    EXPECT_EQ(kept->count(SDL_MOUSEMOTION), 1);
}

TEST_F(PanelTest, TheWindowKeepsOneCaptureAndOneHoverForNestedPanels)
{
    auto* outer = root->add(new GuiPanel(nullptr, -1, 10, 10, 200, 100, kRed));
    auto* inner = outer->add(new GuiPanel(nullptr, -1, 10, 10, 100, 60, kGreen));
    Box* deep = inner->add(box(5, 5, 20, 20, "deep"));
    Box* beside = root->add(box(300, 10, 50, 50, "beside"));
    moveTo(30, 30);
    press(30, 30);
    const GuiPointerState& pointer = root->pointerState();
    EXPECT_EQ(pointer.widget(GuiPointerState::Capture), deep);
    EXPECT_EQ(pointer.widget(GuiPointerState::Hover), deep);
    EXPECT_EQ(root->mMouseCapture, outer);  // each level sees its child on the way
    EXPECT_EQ(outer->mMouseCaptureChild, inner);
    EXPECT_EQ(inner->mMouseCaptureChild, deep);

    // Cancelled, the release reaches the pressed widget, and no level keeps it.
    root->cancelMouseCapture();
    EXPECT_EQ(deep->count(SDL_MOUSEBUTTONUP), 1);
    EXPECT_EQ(pointer.widget(GuiPointerState::Capture), nullptr);
    EXPECT_EQ(outer->mMouseCaptureChild, nullptr);
    EXPECT_EQ(inner->mMouseCaptureChild, nullptr);

    // Leaving the outer panel leaves the deep widget too, and coming back enters it again.
    moveTo(320, 30);
    EXPECT_EQ(inner->getLastHoverChild(), nullptr);
    EXPECT_EQ(pointer.widget(GuiPointerState::Hover), beside);
    moveTo(30, 30);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter deep", "motion deep", "leave deep", "enter beside",
                                                 "motion beside", "leave beside", "enter deep", "motion deep"}));

    // A destroyed panel takes the hover of what lies in it along.
    inner->requestDestroy();
    root->processDestroyQueue();
    EXPECT_EQ(pointer.widget(GuiPointerState::Hover), outer);
    EXPECT_EQ(outer->getLastHoverChild(), nullptr);
}
