/*
 * Tests the demo window's property grid: its place under the caption, its starting rows and the
 * log line that an accepted change leaves. Changes go in by property name as well as through
 * clicks and typed text, and the number of log lines shows that refused or unchanged input stays
 * silent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "DemoWindowFixture.h"
#include "controls/GuiLabel.h"
#include "items/GuiPropertyGrid.h"

namespace {

class DemoProperties : public DemoWindowTest {
protected:
    using DemoWindowTest::send;
    GuiPropertyGrid* grid = nullptr;

    void SetUp() override
    {
        // A fatal assertion only leaves the function it stands in. The wrapper makes this SetUp
        // return as well, before root is used.
        ASSERT_NO_FATAL_FAILURE(DemoWindowTest::SetUp());
        grid = dynamic_cast<GuiPropertyGrid*>(root->findByName("properties"));
        ASSERT_NE(grid, nullptr);
    }
    int logLines() const
    {
        const std::string text = logText();
        // Newlines separate the lines and do not end the last one: "a\nb" has one newline and
        // counts as 2. Empty text needs its own case, or it would count as 1.
        return text.empty() ? 0 : 1 + (int)std::count(text.begin(), text.end(), '\n');
    }
    void clickAt(int x, int y, Uint8 button = SDL_BUTTON_LEFT)
    {
        send(makeButton(aw->id, SDL_MOUSEBUTTONDOWN, x, y, button));
        send(makeButton(aw->id, SDL_MOUSEBUTTONUP, x, y, button));
    }
    // Used as the y of a click; half a row keeps it away from the row's borders.
    int midY(int row) const { return grid->rowRect(row).y + grid->getRowHeight() / 2; }
};

TEST_F(DemoProperties, GridSitsUnderItsCaptionWithTheDemoRows)
{
    EXPECT_EQ(grid->mX, 1250);
    EXPECT_EQ(grid->mY, 341);
    EXPECT_EQ(grid->mWidth, 640);
    EXPECT_EQ(grid->mHeight, 300);
    EXPECT_EQ(grid->mTooltipText, "Eigenschaften");
    bool captioned = false;
    for (GuiObject* child : root->mChildren) {
        std::string text;
        // The cast comes first, so only labels are asked for their text. The caption ends at 323 +
        // 18 = 341, exactly where the grid begins.
        if (dynamic_cast<GuiLabel*>(child) && child->getValueText(text) && text == "PropertyGrid")
            captioned = child->mX == 1250 && child->mY == 323 && child->mWidth == 640 && child->mHeight == 18;
    }
    EXPECT_TRUE(captioned);

    // Five typed rows and a hundred fillers, so "Eintrag n" sits at index n + 5.
    ASSERT_EQ(grid->getRowCount(), 105);
    struct Row {
        int index;
        GuiPropertyGrid::RowType type;
        const char* name;
        const char* value;
    };
    const Row rows[] = {
        {0, GuiPropertyGrid::Section, "Shape", ""},          {1, GuiPropertyGrid::String, "Name", "PMASTER"},
        {2, GuiPropertyGrid::Int, "Width", "120"},           {3, GuiPropertyGrid::Bool, "Show Position", "true"},
        {4, GuiPropertyGrid::Choice, "Flow Type", "Constant"}, {5, GuiPropertyGrid::String, "Eintrag 0", "Dummy"},
        {104, GuiPropertyGrid::String, "Eintrag 99", "Dummy"},
    };
    for (const Row& r : rows) {
        const GuiPropertyGrid::PropertyRow* row = grid->getRow(r.index);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->type, r.type) << r.name;
        EXPECT_EQ(row->name, r.name);
        EXPECT_EQ(row->value, r.value) << r.name;
        EXPECT_EQ(row->readOnly, r.index == 0) << r.name;
    }
    EXPECT_EQ(grid->getRow(4)->options, (std::vector<std::string>{"None", "Constant", "Pulse"}));
    // The index points into options, and entry 1 is "Constant", the same text as the row's value.
    EXPECT_EQ(grid->getRow(4)->choiceIndex, 1);
}

TEST_F(DemoProperties, ChangesAreLoggedOncePerChange)
{
    std::string width;
    ASSERT_TRUE(grid->getValueTextOf("Width", width));
    EXPECT_EQ(width, "120");
    // An Int row refuses a fraction: the call returns false and logs nothing.
    EXPECT_FALSE(grid->setValueTextOf("Width", "12.5"));
    EXPECT_EQ(logLines(), 0);
    EXPECT_TRUE(grid->setValueTextOf("Width", "130"));
    EXPECT_EQ(lastLogLine(), "properties.Width = 130");

    // A right click on a Bool row flips its value at once, without an editor.
    clickAt(1500, midY(3), SDL_BUTTON_RIGHT);
    EXPECT_EQ(lastLogLine(), "properties.Show Position = false");

    clickAt(1500, midY(1));  // opens the editor on "Name"
    // Selects the old text so that the typing replaces "PMASTER" and is not added to it.
    key(SDLK_a, KMOD_CTRL);
    send(makeText(aw->id, "ROHR"));
    key(SDLK_RETURN);
    EXPECT_EQ(lastLogLine(), "properties.Name = ROHR");
    EXPECT_EQ(logLines(), 3);
    clickAt(1500, midY(1));
    key(SDLK_RETURN);  // unchanged: nothing logged
    EXPECT_EQ(logLines(), 3);
}

}  // namespace
