// The screenplay reference page agrees with the runner: its command table
// with the keyword table, its examples load, its load errors are the
// runner's messages. The page cannot drift from the code unnoticed.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "screenplay/GuiDemoRunner.h"

namespace {

using Runner = GuiDemoRunner;

// The page is read again for each test. If the file cannot be opened, this returns no lines
// instead of failing, and the tests notice it through their row counts or the missing examples.
std::vector<std::string> pageLines()
{
    // The path is joined by string literal concatenation, so the macro has to expand to a quoted
    // literal.
    std::ifstream in(TINDRAL_DOCS_DIR "/screenplays.md");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The cells of a table row, trimmed; empty for anything else.
std::vector<std::string> cells(const std::string& line)
{
    std::vector<std::string> out;
    if (line.size() < 2 || line[0] != '|')
        return out;
    std::string cell;
    for (size_t i = 1; i < line.size(); ++i) {
        // A pipe escaped for the table belongs to the cell.
        if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '|') {
            cell += '|';
            ++i;
        } else if (line[i] == '|') {
            // Both searches give npos together when a cell is blank, so checking the first is
            // enough. Only spaces are trimmed; a tab would stay in the cell.
            const size_t a = cell.find_first_not_of(' '), b = cell.find_last_not_of(' ');
            out.push_back(a == std::string::npos ? "" : cell.substr(a, b - a + 1));
            cell.clear();
        } else {
            cell += line[i];
        }
    }
    // A cell is stored only when its closing pipe is met, so text after the last pipe is dropped.
    // "| a | 1 |" gives "a" and "1".
    return out;
}

// A cell without the marks gives an empty string, so a name that lost its backticks on the page
// fails the comparison. The size check keeps a single mark from serving as both ends.
std::string unquote(const std::string& cell, char mark)
{
    if (cell.size() >= 2 && cell.front() == mark && cell.back() == mark)
        return cell.substr(1, cell.size() - 2);
    return "";
}

// The rows of the table that follows the heading.
std::vector<std::vector<std::string>> tableAfter(const std::vector<std::string>& lines, const std::string& heading)
{
    std::vector<std::vector<std::string>> rows;
    size_t i = 0;
    // The heading must match the whole line. If it is missing, the index stops at the end, the
    // later loops do nothing and the result is empty.
    while (i < lines.size() && lines[i] != heading)
        ++i;
    // Prose and blank lines between the heading and its table give no cells and are skipped.
    while (i < lines.size() && cells(lines[i]).empty())
        ++i;
    for (i += 2; i < lines.size(); ++i) {  // past the header and its rule
        std::vector<std::string> row = cells(lines[i]);
        // The first line that is not a table row ends the table, so later tables are not mixed in.
        if (row.empty())
            break;
        rows.push_back(row);
    }
    return rows;
}

struct Example {
    std::string section;
    std::string text;
};

// Collects the screenplay blocks, each with the text of the last "### " heading above it,
// backticks included. Blocks in other languages are ignored.
std::vector<Example> examples(const std::vector<std::string>& lines)
{
    std::vector<Example> out;
    std::string section;
    bool inBlock = false;
    for (const std::string& line : lines) {
        if (inBlock && line == "```") {
            inBlock = false;
        } else if (inBlock) {
            // Lines inside a block are handled before headings, so a screenplay comment that
            // starts with "### " stays part of the example. The back element exists because
            // inBlock is set only where an example is added.
            out.back().text += line + "\n";
        } else if (line == "```screenplay") {
            inBlock = true;
            out.push_back(Example{section, ""});
        } else if (line.rfind("### ", 0) == 0) {
            section = line.substr(4);
        }
    }
    return out;
}

TEST(ScreenplayReference, CommandTableListsEveryKeywordWithItsArgumentBounds)
{
    const auto rows = tableAfter(pageLines(), "## Commands");
    // This has to stop the test, since the loop uses the row number as an index into COMMANDS. It
    // also means that the page must list the commands in the order of the table.
    ASSERT_EQ(rows.size(), std::size(Runner::COMMANDS));
    for (size_t i = 0; i < rows.size(); ++i) {
        const Runner::CommandInfo& info = Runner::COMMANDS[i];
        ASSERT_GE(rows[i].size(), 4u);
        EXPECT_EQ(unquote(rows[i][0], '`'), info.name) << "row " << i;
        EXPECT_EQ(rows[i][2], std::to_string(info.minArgs)) << info.name;
        EXPECT_EQ(rows[i][3], std::to_string(info.maxArgs)) << info.name;
    }
}

TEST(ScreenplayReference, EveryCommandHasASectionWhoseExamplesLoadAndUseIt)
{
    const std::vector<Example> blocks = examples(pageLines());
    for (const Runner::CommandInfo& info : Runner::COMMANDS) {
        // The heading carries the name in backticks, so the key for wait is "`wait`".
        const std::string section = std::string("`") + info.name + "`";
        bool used = false;
        for (const Example& example : blocks) {
            if (example.section != section)
                continue;
            // Loading needs no engine. A new runner for each example keeps steps and errors of the
            // previous one out of the result.
            Runner runner(nullptr);
            ASSERT_TRUE(runner.loadFromString(example.text)) << info.name << ": " << runner.error();
            // Loading alone is not enough: at least one example in the section must contain a step
            // of the command it documents.
            for (const Runner::Step& step : runner.steps())
                used = used || step.command == info.command;
        }
        EXPECT_TRUE(used) << "no example of " << info.name;
    }
}

TEST(ScreenplayReference, LoadErrorTableGivesTheRunnersMessages)
{
    const auto rows = tableAfter(pageLines(), "## Load errors");
    ASSERT_FALSE(rows.empty());
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 2u);
        // A cell without its marks becomes an empty string, which would then be loaded or compared
        // in place of the page's text.
        const std::string line = unquote(row[0], '`'), message = unquote(row[1], '"');
        Runner runner(nullptr);
        EXPECT_FALSE(runner.loadFromString(line)) << line;
        EXPECT_EQ(runner.error(), message) << line;
    }
}

}  // namespace
