// Any byte sequence given to the HTML parser gives a document, with the
// shapes the layout relies on: text blocks have runs, headings a level of
// 1 to 6, list items a positive number, tables rows of cells whose pictures
// lie in order within their text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "html/GuiHtmlParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string html(reinterpret_cast<const char*>(data), size);
    const HtmlDocument doc = GuiParseHtml(html);
    size_t textBytes = 0;
    for (const HtmlBlock& block : doc) {
        switch (block.type) {
        case HtmlBlockType::Heading:
            if (block.headingLevel < 1 || block.headingLevel > 6)
                abort();
            [[fallthrough]];
        case HtmlBlockType::Paragraph:
        case HtmlBlockType::ListItem:
            if (block.runs.empty())
                abort();
            if (block.type == HtmlBlockType::ListItem && block.listIndex < 1)
                abort();
            break;
        case HtmlBlockType::Image:
        case HtmlBlockType::Table:
            if (!block.runs.empty())
                abort();
            break;
        }
        for (const HtmlTableRow& row : block.table().rows)
            for (const HtmlTableCell& cell : row.cells) {
                size_t before = 0;
                for (const HtmlCellImage& image : cell.images) {
                    if (image.src.empty() || image.beforeRun < before || image.beforeRun > cell.runs.size())
                        abort();  // a cell's pictures lie in its text, in order
                    before = image.beforeRun;
                }
            }
        for (const HtmlRun& run : block.runs) {
            const std::string_view text = block.textOf(run);
            if (text.empty() || text.find("  ") != std::string::npos || text.size() != run.textLength)
                abort();  // text is collapsed, never empty, and lies in its block's text
            textBytes += text.size();
        }
    }
    if (textBytes > size + 2 * static_cast<size_t>(std::count(html.begin(), html.end(), '\n')))
        abort();  // decoding and collapsing only shrink text; a blank line of a <pre> keeps a no-break space
    return 0;
}
