// The demo's HTML view: its place, document and link logger.
#include <gtest/gtest.h>

#include <string>

#include "DemoWindowFixture.h"
#include "html/GuiHtmlBox.h"

namespace {

// Adds two lookups to the demo window's fixture. html() gives null when no widget named "html"
// exists or it is of another type, so each test asserts on it first; wordIndex() calls html()
// unchecked and needs that assertion before it.
class DemoHtml : public DemoWindowTest {
protected:
    GuiHtmlBox* html() { return dynamic_cast<GuiHtmlBox*>(root->findByName("html")); }
    int wordIndex(const std::string& text)
    {
        // The comparison is exact, so a run that carries a leading space does not match the bare
        // word; -1 means no run matched.
        for (int i = 0; i < html()->getLayoutRunCount(); ++i)
            if (html()->getLayoutRunText(i) == text)
                return i;
        return -1;
    }
};

TEST_F(DemoHtml, SitsInTheFourthColumnUnderItsCaption)
{
    GuiHtmlBox* box = html();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->mX, 1250);
    EXPECT_EQ(box->mY, 669);
    EXPECT_EQ(box->mWidth, 640);
    EXPECT_EQ(box->mHeight, 259);
    EXPECT_EQ(box->mTooltipText, "HTML-Subset-Anzeige");
}

TEST_F(DemoHtml, ShowsBothPicturesAndTheTable)
{
    GuiHtmlBox* box = html();
    ASSERT_NE(box, nullptr);
    const GuiHtmlLayout& layout = box->getLayout();
    ASSERT_EQ(layout.images.size(), 2u);
    EXPECT_EQ(layout.images[0].src, "pebble_small.png");
    EXPECT_EQ(layout.images[1].rect.w, 24);
    EXPECT_EQ(layout.images[1].rect.h, 24);
    EXPECT_EQ(layout.markers.size(), 4u);
    EXPECT_FALSE(layout.gridLines.empty());
    EXPECT_EQ(box->getDocument()[0].textOf(box->getDocument()[0].runs[0]), "Überschrift 1");
}

TEST_F(DemoHtml, AClickOnTheLinkIsLogged)
{
    GuiHtmlBox* box = html();
    ASSERT_NE(box, nullptr);
    const int link = wordIndex("Link");
    ASSERT_GE(link, 0);
    // The run's rectangle is relative to the view, so the view's position is added to get window
    // coordinates. The scroll offset is not subtracted, so this holds while the view is at the
    // top.
    const SDL_Rect r = box->getLayoutRunRect(link);
    const int x = box->mX + r.x + r.w / 2, y = box->mY + r.y + r.h / 2;
    send(makeButton(aw->id, SDL_MOUSEBUTTONDOWN, x, y));
    send(makeButton(aw->id, SDL_MOUSEBUTTONUP, x, y));
    EXPECT_EQ(lastLogLine(), std::string("Link: ") + kDemoLinkTarget);
}

}  // namespace
