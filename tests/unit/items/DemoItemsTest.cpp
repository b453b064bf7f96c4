/*
 * Checks the demo window's item views as a screenplay meets them: found by name, at fixed places,
 * with fixed ids, tooltips and starting content. Changes made through setValueText or clicks are
 * then followed to their effects elsewhere in the window, namely the filtered results, the status
 * bar and the log. Click positions combine the expected layout with sizes asked of the control, so
 * the layout test and the click test have to change together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DemoWindowFixture.h"
#include "controls/GuiLabel.h"
#include "controls/GuiStatusBar.h"
#include "items/GuiComboBox.h"
#include "items/GuiListCtrl.h"
#include "items/GuiTreeListCtrl.h"
#include "text/GuiSearchCtrl.h"

namespace {

class DemoItems : public DemoWindowTest {
protected:
    using DemoWindowTest::send;
    // The cast gives null when the name belongs to an object of another type, so a wrong type
    // looks the same as a missing object.
    template <class T>
    T* named(const char* name)
    {
        return dynamic_cast<T*>(root->findByName(name));
    }
    static bool at(const GuiObject* o, int x, int y, int w, int h)
    {
        // A null object counts as misplaced, which turns a failed lookup into a failed
        // expectation.
        return o && o->mX == x && o->mY == y && o->mWidth == w && o->mHeight == h;
    }
    void clickAt(int x, int y)
    {
        send(makeButton(aw->id, SDL_MOUSEBUTTONDOWN, x, y));
        send(makeButton(aw->id, SDL_MOUSEBUTTONUP, x, y));
    }
    // Keeps the list's order, so comparing the result checks the sequence as well as the content.
    std::vector<std::string> labels(const GuiListCtrl* list) const
    {
        std::vector<std::string> out;
        for (const GuiListCtrl::Item& item : list->mItems)
            out.push_back(item.label);
        return out;
    }
};

TEST_F(DemoItems, ItemViewsSitWhereScreenplaysExpectThem)
{
    auto* combo = named<GuiComboBox>("combo");
    auto* list = named<GuiListCtrl>("list");
    auto* results = named<GuiListCtrl>("search_results");
    auto* tree = named<GuiTreeListCtrl>("tree");
    EXPECT_TRUE(at(combo, 10, 326, 280, 24));
    EXPECT_TRUE(at(list, 310, 53, 280, 200));
    EXPECT_TRUE(at(results, 310, 309, 280, 130));
    EXPECT_TRUE(at(tree, 1250, 53, 640, 260));
    EXPECT_EQ(combo->mTooltipText, "Klicken zum Aufklappen");
    EXPECT_EQ(list->mTooltipText, "10001 Eintr\xC3\xA4ge");
    EXPECT_EQ(results->mTooltipText, "Suchergebnisse");
    EXPECT_EQ(tree->mTooltipText, "Explorer-artige Baumansicht");
    EXPECT_EQ(combo->mId, 100);
    EXPECT_EQ(list->mId, 42);
    EXPECT_EQ(results->mId, 5002);
    EXPECT_EQ(tree->mId, 4001);
    for (const char* caption : {"ComboBox", "Liste (GuiListCtrl)", "TreeListCtrl (GuiTreeListCtrl)"}) {
        bool found = false;
        // The captions are looked up by their text among the root's direct children.
        for (GuiObject* child : root->mChildren)
            if (auto* l = dynamic_cast<GuiLabel*>(child))
                found = found || l->mLabel == caption;
        EXPECT_TRUE(found) << caption;
    }
}

TEST_F(DemoItems, ContentAtStart)
{
    auto* combo = named<GuiComboBox>("combo");
    auto* list = named<GuiListCtrl>("list");
    auto* tree = named<GuiTreeListCtrl>("tree");
    std::string value;
    EXPECT_TRUE(combo->getValueText(value));
    EXPECT_EQ(value, "Eintrag 0");
    EXPECT_EQ(combo->getItemCount(), 1001);
    EXPECT_EQ(list->getItemCount(), 10001);
    // Indices start at 0, so 10000 is the last of the 10001 items.
    EXPECT_EQ(list->getItem(10000)->label, "Eintrag LAST");
    // Unlike the combo box, a plain list does not select its first item when it is filled.
    EXPECT_EQ(list->getSelectedIndex(), -1);
    EXPECT_EQ(tree->getColumnCount(), 3);
    // The literal is split because a hex escape swallows every hex digit after it: without the
    // gap, the "e" would become part of \x9F.
    EXPECT_EQ(tree->getColumn(2)->title, "Gr\xC3\xB6\xC3\x9F" "e");
    EXPECT_EQ(tree->getVisibleRowCount(), 9);
    EXPECT_EQ(labels(named<GuiListCtrl>("search_results")), kSearchDemoItems());
}

TEST_F(DemoItems, SearchFilterKeepsTheSelectionWhereTheLabelSurvives)
{
    auto* search = named<GuiSearchCtrl>("search");
    auto* results = named<GuiListCtrl>("search_results");
    struct Case {
        const char* text;
        std::vector<std::string> shown;
        const char* selected;  // after the filter, "" for none
    } cases[] = {
        {"an", {"Banane", "Mango", "Orange", "Ananas", "Granatapfel"}, "Mango"},
        {"AN", {"Banane", "Mango", "Orange", "Ananas", "Granatapfel"}, "Mango"},
        {"ang", {"Mango", "Orange"}, "Mango"},
        {"e", {"Apfel", "Banane", "Birne", "Erdbeere", "Himbeere", "Kirsche", "Orange", "Zitrone", "Aprikose",
               "Brombeere", "Heidelbeere", "Honigmelone", "Wassermelone", "Traube", "Feige", "Granatapfel"},
         ""},
        {"xyz", {}, ""},
        {"", kSearchDemoItems(), ""},
    };
    // The filter matches anywhere in a label and ignores case: "an" finds Banane as well as
    // Ananas, and "AN" gives the same rows. "e" drops Mango, which has none, and the selection
    // goes with it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Brings all rows back first. After a case such as "xyz" the list is empty and Mango could
        // not be selected.
        search->setText("");
        ASSERT_TRUE(results->setValueText("Mango"));
        search->setText(c.text);
        EXPECT_EQ(labels(results), c.shown);
        std::string value;
        results->getValueText(value);
        const bool mangoShown = std::find(c.shown.begin(), c.shown.end(), "Mango") != c.shown.end();
        // Whether Mango is still shown decides the expected value; the case's own column counts
        // only when it is not.
        EXPECT_EQ(value, mangoShown ? "Mango" : c.selected);
    }
    search->setText("an");
    ASSERT_NE(statusbar1, nullptr);
    EXPECT_EQ(statusbar1->getText(0), "Suche: an");
}

TEST_F(DemoItems, CommandsOfTheItemViewsAreLogged)
{
    auto* combo = named<GuiComboBox>("combo");
    auto* tree = named<GuiTreeListCtrl>("tree");
    combo->setValueText("Eintrag 5");
    EXPECT_EQ(lastLogLine(), "combo = Eintrag 5");
    // Middle of the first row: the tree's top, its header, then half a line.
    const int twistyY = 53 + tree->getHeaderHeight() + tree->getLineHeight() / 2;
    // x = 1257 is 7 pixels into the tree, on the first row's twisty. The same click again opens
    // the branch, which restores the starting state.
    clickAt(1250 + 4 + 3, twistyY);
    EXPECT_EQ(lastLogLine(), "Dokumente: eingeklappt");
    clickAt(1250 + 4 + 3, twistyY);
    EXPECT_EQ(lastLogLine(), "Dokumente: aufgeklappt");
    // A tree value is the path of labels joined by slashes, and the log repeats it in that form.
    tree->setValueText("Dokumente/Rechnung.pdf");
    EXPECT_EQ(lastLogLine(), "tree = Dokumente/Rechnung.pdf");
    // The plain list sends nothing.
    const std::string before = logText();
    clickAt(320, 60);
    EXPECT_EQ(named<GuiListCtrl>("list")->getSelectedIndex(), 0);
    // Compares the whole log, since an added line that equals the last one would escape a look at
    // the last line alone.
    EXPECT_EQ(logText(), before);
}

}  // namespace
