#include <cstring>
#include <vector>

#include "TextFixture.h"
#include "core/GuiStyle.h"
#include "text/GuiUtf8.h"

namespace {

// Input methods do not run under Xvfb: the events they send are made here.
SDL_Event makeEditing(Uint32 windowId, const char* text, int start)
{
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_TEXTEDITING;
    e.edit.windowID = windowId;
    std::strncpy(e.edit.text, text, sizeof e.edit.text - 1);
    e.edit.start = start;
    return e;
}

// A composition longer than SDL_TEXTEDITING holds: SDL allocates its text,
// and whoever takes the event frees it.
SDL_Event makeLongEditing(Uint32 windowId, const std::string& text, int start)
{
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_TEXTEDITING_EXT;
    e.editExt.windowID = windowId;
    e.editExt.text = SDL_strdup(text.c_str());
    e.editExt.start = start;
    return e;
}

class Composition : public TextTest {
protected:
    void compose(const char* text) { send(makeEditing(aw->id, text, (int)countCodepoints(text))); }
    SDL_Renderer* r() const { return aw->renderer; }
    std::vector<Uint32> grab(const SDL_Rect& rect)
    {
        std::vector<Uint32> px((size_t)rect.w * rect.h);
        SDL_RenderReadPixels(r(), &rect, SDL_PIXELFORMAT_ARGB8888, px.data(), rect.w * 4);
        return px;
    }
    int dark(const SDL_Rect& rect)
    {
        int n = 0;
        for (Uint32 p : grab(rect))
            n += ((p >> 16) & 0xFF) < 128 && ((p >> 8) & 0xFF) < 128 && (p & 0xFF) < 128;
        return n;
    }
    // Caret x and baseline of a field whose caret is at its end.
    static SDL_Point endOf(const GuiTextCtrl* t)
    {
        const CharMetrics& c = t->m_mCharMetrics.back();
        return SDL_Point{c.x + c.width - t->mScrollX, c.y - t->mScrollY};
    }
};

TEST_F(Composition, ComposedTextStaysOutOfTheTextUntilCommitted)
{
    GuiTextCtrl* t = field(0, "ab");
    t->mCursorIndex = 2;
    compose("n");
    compose("ni");
    EXPECT_EQ(t->getText(), "ab");
    EXPECT_EQ(t->composition().text(), "ni");
    EXPECT_EQ(t->composition().cursor(), 2);
    EXPECT_EQ(changes, 0);
    compose("");
    type("\xE4\xBD\xA0");  // 你
    EXPECT_EQ(t->getText(), "ab\xE4\xBD\xA0");
    EXPECT_FALSE(t->composition().active());
    EXPECT_EQ(t->getCursor(), 3);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(t->canUndo());
}

TEST_F(Composition, CommitWithoutEndingTheCompositionFirstEndsIt)
{
    GuiTextCtrl* t = field(0, "");
    compose("ka");
    type("\xE3\x81\x8B");  // か
    EXPECT_EQ(t->getText(), "\xE3\x81\x8B");
    EXPECT_FALSE(t->composition().active());
}

TEST_F(Composition, FocusLossCancelsTheComposition)
{
    GuiTextCtrl* t = field(0, "ab");
    GuiTextCtrl* other =
        new GuiTextCtrl(nullptr, -1, 10, 100, 100, 22, SDL_Color{255, 255, 255, 255}, GuiDefaultFace, 0);
    root->addChild(other);
    compose("zh");
    root->setFocus(other);
    EXPECT_FALSE(t->composition().active());
    EXPECT_EQ(t->getText(), "ab");
    compose("x");  // now the other field's
    EXPECT_FALSE(t->composition().active());
    EXPECT_TRUE(other->composition().active());
}

TEST_F(Composition, KeysWhileComposingLeaveTheTextAlone)
{
    GuiTextCtrl* t = field(0, "ab");
    t->mCursorIndex = 2;
    compose("ni");
    key(SDLK_BACKSPACE);
    key(SDLK_LEFT);
    EXPECT_EQ(t->getText(), "ab");
    EXPECT_EQ(t->getCursor(), 2);
}

TEST_F(Composition, ReadOnlyAndPasswordFieldsTakeNoComposition)
{
    for (uint32_t flags : {(uint32_t)GUI_TEXTCTRL_READONLY, (uint32_t)GUI_TEXTCTRL_PASSWORD}) {
        GuiTextCtrl* t = field(flags, "ab");
        compose("ni");
        EXPECT_FALSE(t->composition().active()) << flags;
    }
}

TEST_F(Composition, ComposedTextIsDrawnUnderlinedAtTheCaret)
{
    GuiTextCtrl* t = field(0, "ab", 20, 30, 200, 22);
    t->mCursorIndex = 2;
    const SDL_Point at = endOf(t);
    const int w = GuiTextWidth(GuiDefaultFont, "ni");
    ASSERT_GT(w, 4);
    const SDL_Rect before{20, 30, at.x - 20, 22};
    const SDL_Rect underline{at.x, at.y + 2, w, 1};
    const SDL_Rect glyphs{at.x, 30, w, at.y - 30};
    root->render(r());
    const std::vector<Uint32> typed = grab(before);
    EXPECT_EQ(dark(underline), 0);
    EXPECT_EQ(dark(glyphs), 0);
    compose("ni");
    root->render(r());
    EXPECT_EQ(dark(underline), w);
    EXPECT_GT(dark(glyphs), 4);
    EXPECT_EQ(grab(before), typed);  // the text before the caret as it was
    type("ni");
    root->render(r());
    EXPECT_EQ(dark(underline), 0);  // committed text is plain text
    EXPECT_GT(dark(glyphs), 4);
}

TEST_F(Composition, InputMethodWindowFollowsTheCaret)
{
    GuiTextCtrl* t = field(0, "abc", 20, 30, 200, 22);
    t->mCursorIndex = 0;
    root->render(aw->renderer);
    const SDL_Rect first = GuiComposition::inputMethodWindowPlace();
    key(SDLK_END);
    root->render(aw->renderer);
    const SDL_Rect moved = GuiComposition::inputMethodWindowPlace();
    EXPECT_EQ(moved.x, endOf(t).x);
    EXPECT_GT(moved.x, first.x);
    EXPECT_EQ(moved.y, first.y);
    EXPECT_GT(moved.h, 0);
}

TEST_F(Composition, LongCompositionShowsWholeAndCommitsInPieces)
{
    GuiTextCtrl* t = field(0, "ab");
    t->mCursorIndex = 2;
    std::string text;
    for (int i = 0; i < 20; ++i)
        text += "\xE3\x81\x82";  // あ, 60 bytes in all
    SDL_Event e = makeLongEditing(aw->id, text, 5);
    send(e);
    SDL_free(e.editExt.text);  // delivered by hand: the test took it
    EXPECT_EQ(t->composition().text(), text);
    EXPECT_EQ(t->composition().cursor(), 5);
    EXPECT_EQ(t->getText(), "ab");
    // SDL commits a long text as several text events, cut between characters.
    type(text.substr(0, 30).c_str());
    type(text.substr(30).c_str());
    EXPECT_EQ(t->getText(), "ab" + text);
    EXPECT_FALSE(t->composition().active());
}

// Through the main loop: the engine frees the text of every such event it
// takes, routed or not, and of those still waiting when it ends.
TEST_F(Composition, TheEngineFreesTheTextOfLongCompositions)
{
    GuiTextCtrl* t = field(0, "");
    const std::string text(40, 'k');
    // The same composition shown once before: what SDL keeps for its frame
    // is allocated by then.
    SDL_Event shown = makeLongEditing(aw->id, text, 40);
    send(shown);
    SDL_free(shown.editExt.text);
    engine->runTurn();
    engine->injectEvent(makeEditing(aw->id, "", 0));
    engine->runTurn();
    const int before = SDL_GetNumAllocations();
    engine->injectEvent(makeLongEditing(aw->id, text, 40));
    engine->injectEvent(makeLongEditing(aw->id + 100, "nobody's", 0));  // no such window
    engine->runTurn();
    engine->runTurn();
    EXPECT_EQ(t->composition().text(), text);
    EXPECT_EQ(SDL_GetNumAllocations(), before);
    engine->injectEvent(makeLongEditing(aw->id, "left for the end of the engine", 0));
    SDL_Event queued = makeLongEditing(aw->id, "still in SDL's queue", 0);
    SDL_PushEvent(&queued);
}

}  // namespace
