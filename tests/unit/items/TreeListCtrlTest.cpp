/*
 * Exercises a tree list with columns through clicks, the shifted wheel and direct calls, and
 * checks its visible rows, scrolling, drawn pixels and commands. Three numbers name an entry and
 * are easy to mix up: the item index from addItem, the caller's id, and the visible row, which
 * changes as branches open and close. Commands carry the id: 1016 reports a selection and 1017 an
 * expansion or collapse. Tests either call demoTree() for a fixed set of nine items or build their
 * own.
 */
#include <string>
#include <vector>

#include "ItemsFixture.h"
#include "items/GuiTreeListCtrl.h"

namespace {

const SDL_Color kLight{240, 240, 240, 255};

// The demo's tree: 640 x 260 at (1250, 53) in a window wide enough for it.
class TreeList : public ItemsTest {
protected:
    GuiTreeListCtrl* tree = nullptr;
    // Item indexes filled in by demoTree(). "Archiv", for example, is index 4, id 13 and row 3
    // while everything is expanded.
    int docs = -1, pictures = -1, archive = -1, invoice = -1, old = -1;

    void SetUp() override
    {
        open(1900, 600);
        tree = root->add(new GuiTreeListCtrl(nullptr, 4001, 1250, 53, 640, 260, kLight, GuiDefaultFont));
    }
    void demoTree(bool columns = true)
    {
        if (columns) {
            tree->addColumn("Name", 300);
            tree->addColumn("Typ", 150);
            // The literal is split because a hex escape takes every hex digit that follows:
            // "\x9Fe" would be read as one escape.
            tree->addColumn("Gr\xC3\xB6\xC3\x9F" "e", 120);
        }
        docs = tree->addItem(-1, 1, {"Dokumente", "Ordner", ""});
        pictures = tree->addItem(-1, 2, {"Bilder", "Ordner", ""});
        tree->addItem(docs, 11, {"Bericht.docx", "Word-Dokument", "128 KB"});
        invoice = tree->addItem(docs, 12, {"Rechnung.pdf", "PDF-Dokument", "64 KB"});
        archive = tree->addItem(docs, 13, {"Archiv", "Ordner", ""});
        old = tree->addItem(archive, 131, {"alt.docx", "Word-Dokument", "32 KB"});
        tree->addItem(pictures, 21, {"urlaub.png", "PNG-Bild", "2,1 MB"});
        tree->addItem(pictures, 22, {"profil.jpg", "JPEG-Bild", "512 KB"});
        tree->addItem(-1, 3, {"readme.txt", "Textdatei", "2 KB"});
        frame();
    }
    int lh() const { return tree->getLineHeight(); }
    // The middle of a row in window coordinates: 53 is the top of the tree, then comes the header.
    // Holds only while the tree is not scrolled vertically.
    int rowY(int row) const { return 53 + tree->getHeaderHeight() + row * lh() + lh() / 2; }
    std::vector<int> rows() const
    {
        std::vector<int> out;
        for (int r = 0; r < tree->getVisibleRowCount(); ++r)
            out.push_back(tree->getItem(tree->getItemIndexAtRow(r))->id);
        return out;
    }
    std::string value() const
    {
        std::string v = "?";
        EXPECT_TRUE(tree->getValueText(v));
        return v;
    }
    std::vector<std::pair<int, gui_param>> commands() const
    {
        std::vector<std::pair<int, gui_param>> out;
        for (const GuiEvent& ge : engine->commands)
            out.emplace_back(ge.cmd.cmd_id, ge.cmd.param);
        return out;
    }
};

using Commands = std::vector<std::pair<int, gui_param>>;

TEST_F(TreeList, EveryAddedItemStartsExpandedAndVisible)
{
    demoTree();
    EXPECT_EQ(rows(), (std::vector<int>{1, 11, 12, 13, 131, 2, 21, 22, 3}));
    EXPECT_EQ(tree->getItem(old)->depth, 2);
    EXPECT_EQ(tree->getHeaderHeight(), lh());
    EXPECT_FALSE(tree->isVScrollVisible() || tree->isHScrollVisible());
}

TEST_F(TreeList, TwistyCollapsesAndTheRowSelects)
{
    demoTree();
    // The 8 pixel box starts 4 pixels from the tree's left edge, so 3 more is inside it.
    click(1250 + 4 + 3, rowY(0));  // the twisty of "Dokumente"
    EXPECT_EQ(rows(), (std::vector<int>{1, 2, 21, 22, 3}));
    EXPECT_FALSE(tree->isExpanded(docs));
    click(1250 + 4 + 3, rowY(0));
    EXPECT_EQ(tree->getVisibleRowCount(), 9);
    click(1250 + 100, rowY(3));  // the row of "Archiv", beside its twisty
    EXPECT_EQ(tree->getSelectedIndex(), archive);
    // The twisty clicks sent only expansion commands and left the selection alone. The last pair
    // carries the id 13, not the index 4.
    EXPECT_EQ(commands(), (Commands{{1017, 1}, {1017, 1}, {1016, 13}}));
    for (const GuiEvent& ge : engine->commands)
        EXPECT_EQ(ge.cmd.source_id, 4001);
}

// A double click beside the twisty opens or closes a row with children (the
// first click selects); on a leaf it only selects. SDL counts the clicks.
TEST_F(TreeList, DoubleClickOnARowWithChildrenTogglesIt)
{
    demoTree();
    auto doubleClick = [&](int y) {
        // The click count is set by hand, because made-up events do not pass through SDL's own
        // counting.
        for (Uint8 clicks : {1, 2}) {
            SDL_Event down = makeButton(aw->id, SDL_MOUSEBUTTONDOWN, 1250 + 100, y);
            down.button.clicks = clicks;
            send(down);
            SDL_Event up = makeButton(aw->id, SDL_MOUSEBUTTONUP, 1250 + 100, y);
            up.button.clicks = clicks;
            send(up);
        }
    };
    doubleClick(rowY(0));  // "Dokumente"
    EXPECT_FALSE(tree->isExpanded(docs));
    EXPECT_EQ(rows(), (std::vector<int>{1, 2, 21, 22, 3}));
    EXPECT_EQ(tree->getSelectedIndex(), docs);
    doubleClick(rowY(0));
    EXPECT_TRUE(tree->isExpanded(docs));
    EXPECT_EQ(tree->getVisibleRowCount(), 9);
    doubleClick(rowY(8));  // "readme.txt", a leaf
    EXPECT_EQ(tree->getVisibleRowCount(), 9);
    EXPECT_EQ(value(), "readme.txt");
    EXPECT_EQ(commandCount(1017), 2);  // one expansion command per toggle
}

TEST_F(TreeList, PathsEscapeSlashesAndBackslashes)
{
    demoTree();
    const int slash = tree->addItem(docs, 14, {"a/b"});
    const int back = tree->addItem(slash, 15, {"c\\d"});
    const int noText = tree->addItem(-1, 16, {});
    struct Case {
        int item;
        const char* path;
    } cases[] = {{invoice, "Dokumente/Rechnung.pdf"}, {old, "Dokumente/Archiv/alt.docx"},
                 {slash, "Dokumente/a\\/b"},         {back, "Dokumente/a\\/b/c\\\\d"},
                 {noText, ""}};
    // In a path, a slash inside a name becomes \/ and a backslash becomes \\. The C++ literals
    // double each backslash once more.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(tree->itemPath(c.item), c.path);
        // An empty path clears the selection, so the item without text cannot be selected this way
        // and is left out of the round trip.
        if (*c.path) {
            EXPECT_TRUE(tree->setValueText(c.path));
            EXPECT_EQ(tree->getSelectedIndex(), c.item);
            EXPECT_EQ(value(), c.path);
        }
    }
    for (const char* wrong : {"Dokumente/a/b", "Rechnung.pdf", "Dokumente/Rechnung.pdf/", "Dokumente\\"})
        EXPECT_FALSE(tree->setValueText(wrong)) << wrong;
}

TEST_F(TreeList, ValueTextBelowACollapsedAncestorExpandsItFirst)
{
    demoTree();
    tree->setExpanded(archive, false, false);
    tree->setExpanded(docs, false, false);
    EXPECT_TRUE(tree->setValueText("Dokumente/Archiv/alt.docx"));
    // Ancestors open from the outside in, id 1 before 13, and the selection is reported last.
    EXPECT_EQ(commands(), (Commands{{1017, 1}, {1017, 13}, {1016, 131}}));
    EXPECT_EQ(tree->getVisibleRowCount(), 9);
    engine->commands.clear();
    EXPECT_FALSE(tree->setValueText("Dokumente/nichts"));
    EXPECT_EQ(tree->getSelectedIndex(), old);
    EXPECT_TRUE(tree->setValueText(""));
    EXPECT_EQ(tree->getSelectedIndex(), -1);
    EXPECT_TRUE(engine->commands.empty());
}

TEST_F(TreeList, CollapsingTheParentKeepsTheHiddenSelection)
{
    demoTree();
    tree->setSelectedIndex(invoice, false);
    frame();
    EXPECT_TRUE(sameRgb(pixel(1250 + 200, rowY(2)), SDL_Color{0, 120, 215, 255}));
    // Five rows are left after this, and none of them may show the highlight, since the selection
    // stays on a hidden item.
    tree->setExpanded(docs, false, true);
    frame();
    EXPECT_EQ(tree->getSelectedIndex(), invoice);
    EXPECT_EQ(tree->getRowOfItem(invoice), -1);
    for (int row = 0; row < 5; ++row)
        EXPECT_FALSE(sameRgb(pixel(1250 + 200, rowY(row)), SDL_Color{0, 120, 215, 255})) << row;
    tree->setExpanded(docs, false, true);  // no change, no command
    EXPECT_EQ(commandCount(1017), 1);
}

TEST_F(TreeList, WithoutColumnsThereIsNoHeaderAndTheTwistySelects)
{
    demoTree(false);
    EXPECT_EQ(tree->getHeaderHeight(), 0);
    const SDL_Color twisty{90, 90, 90, 255};
    const int boxTop = 53 + (lh() - 8) / 2;
    EXPECT_TRUE(sameRgb(pixel(1250 + 4, boxTop), twisty));  // drawn all the same
    // Without columns the same spot that toggles in the other tests selects, and the row stays
    // open.
    click(1250 + 4 + 3, rowY(0));
    EXPECT_EQ(tree->getSelectedIndex(), docs);
    EXPECT_TRUE(tree->isExpanded(docs));
}

TEST_F(TreeList, HeaderScrollsWithTheRows)
{
    demoTree();
    tree->setColumnWidth(0, 600);  // 870 in all, wider than 640
    frame();
    ASSERT_TRUE(tree->isHScrollVisible());
    const SDL_Color grid{210, 210, 210, 255};
    EXPECT_TRUE(sameRgb(pixel(1250 + 599, 53 + 3), grid));        // header line after "Name"
    EXPECT_TRUE(sameRgb(pixel(1250 + 599, rowY(1)), grid));       // and the grid below it
    SDL_SetModState(KMOD_LSHIFT);
    // One notch with Shift moves 40 pixels sideways, so the line at 599 must now be found at 559
    // in header and rows alike.
    wheelAt(1400, rowY(1), -1);
    EXPECT_EQ(tree->getScrollX(), 40);
    frame();
    EXPECT_TRUE(sameRgb(pixel(1250 + 559, 53 + 3), grid));
    EXPECT_TRUE(sameRgb(pixel(1250 + 559, rowY(1)), grid));
    EXPECT_TRUE(sameRgb(pixel(1250 + 599, 53 + 3), SDL_Color{225, 225, 225, 255}));
}

TEST_F(TreeList, ScrolledSidewaysTheFirstColumnStaysInItsCell)
{
    tree->addColumn("Name", 100);
    tree->addColumn("Typ", 700);
    tree->addItem(-1, 1, {std::string(40, 'W'), ""});
    frame();
    SDL_SetModState(KMOD_LSHIFT);
    wheelAt(1400, rowY(0), -1);
    SDL_SetModState(KMOD_NONE);
    ASSERT_EQ(tree->getScrollX(), 40);
    frame();
    const int boundary = 1250 + 100 - 40;  // the grid line at boundary - 1
    int spilled = 0;
    // The second column's text is empty, so a pixel other than the background right of the
    // boundary would be text that ran over.
    for (int x = boundary; x < boundary + 60; ++x)
        for (int y = rowY(0) - lh() / 2; y < rowY(0) + lh() / 2; ++y)
            spilled += !sameRgb(pixel(x, y), kLight);
    EXPECT_EQ(spilled, 0) << "no text of the first column right of its cell";
    EXPECT_FALSE(sameRgb(pixel(1250 + 30, rowY(0)), kLight) && sameRgb(pixel(1250 + 31, rowY(0)), kLight) &&
                 sameRgb(pixel(1250 + 33, rowY(0)), kLight))
        << "the visible part of the text is still drawn";
}

TEST_F(TreeList, DrawsHeaderTwistyAndSelectedRow)
{
    demoTree();
    tree->setSelectedIndex(archive, false);
    tree->setExpanded(archive, false, false);
    frame();
    const SDL_Color twisty{90, 90, 90, 255};
    EXPECT_TRUE(sameRgb(pixel(1250 + 100, 53 + 1), SDL_Color{225, 225, 225, 255}));  // header
    EXPECT_TRUE(sameRgb(pixel(1250 + 100, 53 + lh() - 1), SDL_Color{210, 210, 210, 255}));
    // "Archiv" (row 3, depth 1) is collapsed: a plus; "Dokumente" expanded: a minus.
    const int x3 = 1250 + 4 + 16, top3 = 53 + lh() + 3 * lh() + (lh() - 8) / 2;
    // Each level indents by 16 pixels. The point (4, 2) in the box lies on the upright stroke, so
    // it is dark for a plus and background for a minus.
    EXPECT_TRUE(sameRgb(pixel(x3, top3), twisty));
    EXPECT_TRUE(sameRgb(pixel(x3 + 4, top3 + 2), twisty));
    const int x0 = 1250 + 4, top0 = 53 + lh() + (lh() - 8) / 2;
    EXPECT_TRUE(sameRgb(pixel(x0 + 4, top0 + 4), twisty));
    EXPECT_TRUE(sameRgb(pixel(x0 + 4, top0 + 2), kLight));
    EXPECT_TRUE(sameRgb(pixel(1250 + 250, top3 + 1), SDL_Color{0, 120, 215, 255}));
}

TEST_F(TreeList, SelectionScrollsItsRowIntoView)
{
    tree->addColumn("Name", 300);
    int parent = -1;
    // Builds ten chains of ten: every tenth item starts at the top level, the others hang below
    // the one before.
    for (int i = 0; i < 100; ++i)
        parent = tree->addItem(i % 10 == 0 ? -1 : parent, i, {"n" + std::to_string(i)});
    frame();
    ASSERT_TRUE(tree->isVScrollVisible());
    // The header takes one line of the 260 pixels. Item 99 is in the last row, so it ends up flush
    // with the lower edge.
    const int viewH = 260 - lh();
    tree->setSelectedIndex(99, true);
    EXPECT_EQ(tree->getScrollY(), 100 * lh() - viewH);
    tree->scrollToTop();
    EXPECT_EQ(tree->getScrollY(), 0);
    // An index past the end clears the selection and sends no command, so the count stays at 1.
    tree->setSelectedIndex(1000, true);
    EXPECT_EQ(tree->getSelectedIndex(), -1);
    EXPECT_EQ(commandCount(1016), 1);
}

TEST_F(TreeList, DeepChainNeedsNoRecursion)
{
    int parent = -1;
    // Each item is the child of the one before, 50000 levels deep. One call per level could
    // exhaust the stack.
    for (int i = 0; i < 50000; ++i)
        parent = tree->addItem(parent, i, {"x"});
    EXPECT_EQ(tree->getVisibleRowCount(), 50000);
    tree->setExpanded(0, false, false);
    EXPECT_EQ(tree->getVisibleRowCount(), 1);
    // Only item 0 was collapsed; the others kept their state, so reopening it brings all rows
    // back.
    tree->setExpanded(0, true, false);
    EXPECT_EQ(tree->getItemIndexAtRow(49999), 49999);
    tree->clear();
    EXPECT_EQ(tree->getVisibleRowCount(), 0);
    EXPECT_EQ(tree->getColumnCount(), 0);
}

}  // namespace
