/*
 * Places a search control in the fixture's window and drives it with real clicks, keys and text
 * events, then reads back its state or its pixels. A click moves the focus and the caret to the
 * inner text field, typed text lands there, and each change comes back through mOnSearchChanged,
 * which the fixture counts in searches. The click points follow from the control's box: x 310 to
 * 589, y 281 to 304.
 */
#include "TextFixture.h"
#include "text/GuiSearchCtrl.h"

namespace {

class Search : public TextTest {
protected:
    GuiSearchCtrl* s = nullptr;
    int searches = 0;
    void SetUp() override
    {
        TextTest::SetUp();
        s = root->add(new GuiSearchCtrl(nullptr, 5001, 310, 281, 280, 24, SDL_Color{240, 240, 240, 255},
                                        GuiDefaultFace));
        s->mOnSearchChanged = [this]() { ++searches; };
    }
    GuiTextCtrl* inner() const { return s->getInnerTextCtrl(); }
};

TEST_F(Search, InnerFieldSitsBetweenIconAndClearButton)
{
    // The icon and the clear button take 20 pixels each: 310 + 20 = 330 and 280 - 40 = 240. Two
    // pixels go above and below, so the height is 24 - 4 = 20.
    EXPECT_EQ(inner()->mX, 330);
    EXPECT_EQ(inner()->mY, 283);
    EXPECT_EQ(inner()->mWidth, 240);
    EXPECT_EQ(inner()->mHeight, 20);
    EXPECT_EQ(inner()->mOwner, root);
    EXPECT_EQ(inner()->mParent, s);
    const SDL_Rect c = s->clearButtonRect();
    EXPECT_TRUE(c.x == 570 && c.y == 281 && c.w == 20 && c.h == 24);
}

TEST_F(Search, TypingNotifiesOnceAndShowsTheClearButton)
{
    EXPECT_FALSE(s->hasClearButton());
    click(400, 290);
    EXPECT_EQ(root->mFocused, inner());
    EXPECT_EQ(engine->getCaretManager().getOwner(), static_cast<IEditable*>(inner()));
    type("a");
    EXPECT_EQ(searches, 1);
    EXPECT_TRUE(s->hasClearButton());
    std::string value;
    EXPECT_TRUE(s->getValueText(value));
    EXPECT_EQ(value, "a");
}

TEST_F(Search, ClearButtonEmptiesTheFieldAndKeepsTheCaret)
{
    click(400, 290);
    type("an");
    // Both letters arrive in one text event, so they count as one change.
    ASSERT_EQ(searches, 1);
    click(580, 290);
    EXPECT_EQ(s->getText(), "");
    EXPECT_EQ(searches, 2);
    EXPECT_FALSE(s->hasClearButton());
    EXPECT_EQ(root->mFocused, inner());
    EXPECT_EQ(engine->getCaretManager().getOwner(), static_cast<IEditable*>(inner()));
}

TEST_F(Search, ClearAreaOfAnEmptyFieldPassesTheClickOn)
{
    // The same point hits the clear button when there is text; here the inner field gets the click
    // and the focus.
    click(580, 290);
    EXPECT_EQ(searches, 0);
    EXPECT_EQ(root->mFocused, inner());
    EXPECT_TRUE(inner()->mHasFocus);
}

TEST_F(Search, ClickOnTheMagnifierPlacesTheCaret)
{
    s->setText("Mango");
    // Starts the caret away from 0, so the 0 below can only come from the click.
    inner()->mCursorIndex = 5;
    click(315, 290);
    EXPECT_EQ(inner()->getCursor(), 0);
}

TEST_F(Search, SetValueTextOfTheCurrentTextDoesNotNotify)
{
    EXPECT_TRUE(s->setValueText("Kiwi"));
    EXPECT_EQ(searches, 1);
    EXPECT_TRUE(s->setValueText("Kiwi"));
    EXPECT_EQ(searches, 1);
    s->clear();
    EXPECT_EQ(searches, 2);
}

TEST_F(Search, InnerChangesRenewTheCachedDrawing)
{
    // Both flags are lowered by hand so that the first update shows nothing raises them by itself.
    // After invalidate, the next update takes the inner flag down and raises the outer one.
    s->mCacheDirty = false;
    inner()->mCacheDirty = false;
    s->update(1000);
    EXPECT_FALSE(s->mCacheDirty);
    inner()->invalidate();
    s->update(1001);
    EXPECT_TRUE(s->mCacheDirty);
    EXPECT_FALSE(inner()->mCacheDirty);
}

bool same(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

TEST_F(Search, DrawsOutlineIconAndCross)
{
    root->render(aw->renderer);
    const SDL_Color outline{80, 80, 80, 255};
    const SDL_Color grey{100, 100, 100, 255};
    EXPECT_TRUE(same(readPixel(aw->renderer, 310, 281), outline));
    // The last pixel of the box: 310 + 280 - 1 and 281 + 24 - 1.
    EXPECT_TRUE(same(readPixel(aw->renderer, 589, 304), outline));
    EXPECT_TRUE(same(readPixel(aw->renderer, 310 + 15, 281 + 12), grey));  // start of the magnifier ring
    EXPECT_TRUE(same(readPixel(aw->renderer, 576, 287), SDL_Color{255, 255, 255, 255}));  // no cross yet
    s->setText("x");
    root->render(aw->renderer);
    EXPECT_TRUE(same(readPixel(aw->renderer, 576, 287), grey));
    EXPECT_TRUE(same(readPixel(aw->renderer, 576, 299), grey));
}

TEST_F(Search, DestroyedWhileItsFieldHasTheFocus)
{
    click(400, 290);
    ASSERT_EQ(root->mFocused, inner());
    s->requestDestroy();
    // The inner field goes with the control, so focus and caret owner must both be null before the
    // next key is sent.
    root->processDestroyQueue();
    EXPECT_EQ(root->mFocused, nullptr);
    EXPECT_EQ(engine->getCaretManager().getOwner(), nullptr);
    key(SDLK_a);  // nothing left to reach
}

}  // namespace
