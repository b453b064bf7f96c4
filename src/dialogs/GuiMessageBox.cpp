/*
 * Turns a message and a style word into a finished modal box. GuiMessageBoxLayout::compute picks
 * the buttons, wraps the text and derives the sizes without touching a window; the window is then
 * created at that size, filled with labels and buttons from the same layout, and opened. Focus
 * goes to the default button last. The callback overload opens a centred box the same way and
 * forwards the closing result.
 */
#include "dialogs/GuiMessageBox.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "controls/GuiButton.h"
#include "controls/GuiLabel.h"
#include "core/GuiEngine.h"
#include "dialogs/GuiDialogFactory.h"
#include "i18n/GuiTranslation.h"
#include "kestrim/debug.h"

namespace {

constexpr int paddingLeft = 16;
constexpr int paddingRight = 16;
constexpr int paddingTop = 16;
constexpr int paddingBottom = 16;
constexpr int contentToButtonsGap = 18;
constexpr int buttonWidth = 100;
constexpr int buttonHeight = 25;
constexpr int buttonGap = 12;
constexpr int minDialogWidth = 320;
constexpr int maxTextWidth = 420;
constexpr int minDialogHeight = 130;
constexpr std::size_t maxCharsPerLine = 40;
constexpr int charWidth = 8;
constexpr int lineHeight = 20;
constexpr SDL_Color labelColor{80, 180, 80, 255};
constexpr SDL_Color buttonColor = GuiPalette::kButtonFace;
constexpr int iconGap = 12;

// The list order is the order on screen from left to right. OK steps in when neither Yes nor No is
// asked for, and this is tested before Cancel is added, so Cancel alone gives OK and Cancel. The
// list is never empty, which escapeResultFor and fillMessageBox rely on.
std::vector<GuiMessageBoxLayout::ButtonInfo> buttonsFor(long style)
{
    std::vector<GuiMessageBoxLayout::ButtonInfo> list;
    if (style & GUI_MB_YES)
        list.push_back({GUI_ID_MODAL_YES, GuiTr("&Yes")});
    if (style & GUI_MB_NO)
        list.push_back({GUI_ID_MODAL_NO, GuiTr("&No")});
    if (list.empty())
        list.push_back({GUI_ID_MODAL_OK, GuiTr("OK")});
    if (style & GUI_MB_CANCEL)
        list.push_back({GUI_ID_MODAL_CANCEL, GuiTr("&Cancel")});
    return list;
}

// A flag that points past the last button is ignored and leaves the index in range. With both
// flags set, three buttons give index 2 and two buttons give index 1.
int defaultIndexFor(long style, std::size_t count)
{
    int index = 0;
    if ((style & GUI_MB_DEFAULT_BUTTON_2) && count > 1)
        index = 1;
    if ((style & GUI_MB_DEFAULT_BUTTON_3) && count > 2)
        index = 2;
    return index;
}

// Escape prefers Cancel, then No. With neither, it gives the result of the first button, which is
// then Yes or OK.
ModalResult escapeResultFor(long style, const std::vector<GuiMessageBoxLayout::ButtonInfo>& buttons)
{
    if (style & GUI_MB_CANCEL)
        return ModalResult::Cancel;
    if (style & GUI_MB_NO)
        return ModalResult::No;
    return GuiMessageBoxLayout::resultOf(buttons.front().id);
}

// Fills lines greedily, counting bytes and not characters, so text with multi-byte UTF-8 wraps
// earlier. With a limit of 10, "open the file" gives "open the" (4 + 1 + 3 = 8) and "file", since
// 8 + 1 + 4 = 13 is too long. An empty paragraph adds one blank line; one of white space alone
// adds none.
void wrapParagraph(const std::string& paragraph, std::size_t limit, std::vector<std::string>& lines)
{
    if (paragraph.empty()) {
        lines.emplace_back();
        return;
    }
    std::string line;
    bool started = false;
    std::size_t i = 0;
    while (i < paragraph.size()) {
        // A run of white space collapses to the single space added when words are joined. The cast
        // matters because isspace is undefined for negative values, which UTF-8 bytes can be in a
        // signed char.
        while (i < paragraph.size() && std::isspace((unsigned char)paragraph[i]))
            ++i;
        std::size_t start = i;
        while (i < paragraph.size() && !std::isspace((unsigned char)paragraph[i]))
            ++i;
        // No word was left, only trailing white space.
        if (start == i)
            break;
        std::string word = paragraph.substr(start, i - start);
        if (!started) {
            line = word;
            started = true;
        } else if (line.size() + 1 + word.size() <= limit) {
            line += ' ';
            line += word;
        } else {
            lines.push_back(line);
            line = word;
        }
    }
    if (started)
        lines.push_back(line);
}

// Falls back to display 0 when there is no main window yet or SDL cannot tell which display it is
// on.
int mainDisplayIndex()
{
    if (!MainAppWindow || !MainAppWindow->window)
        return 0;
    int index = SDL_GetWindowDisplayIndex(MainAppWindow->window);
    return index < 0 ? 0 : index;
}

// Centred stays a centred value for the engine to resolve over the main
// window; other values are taken within the display's usable area.
void requestedPosition(long style, int& x, int& y)
{
    if (style & GUI_MB_CENTER) {
        x = y = SDL_WINDOWPOS_CENTERED;
        return;
    }
    // A non-negative coordinate is relative to the usable area: 10 on a display whose area starts
    // at 1920 becomes 1930. If the bounds cannot be read, it is used unchanged. Each axis is
    // centred on its own when negative.
    SDL_Rect usable{0, 0, 0, 0};
    const bool known = SDL_GetDisplayUsableBounds(mainDisplayIndex(), &usable) == 0;
    x = x < 0 ? SDL_WINDOWPOS_CENTERED : (known ? x + usable.x : x);
    y = y < 0 ? SDL_WINDOWPOS_CENTERED : (known ? y + usable.y : y);
}

void logRealPosition(const char* what, AppWindow* aw, const int* requested)
{
    int rx = 0, ry = 0;
    SDL_GetWindowPosition(aw->window, &rx, &ry);
    if (requested)
        KS_INFO("%s: requested=(%d,%d), real=(%d,%d)", what, requested[0], requested[1], rx, ry);
    else
        KS_INFO("%s: real=(%d,%d)", what, rx, ry);
}

void fillMessageBox(GuiMessageBoxDialog* dlg, const GuiMessageBoxLayout& layout)
{
    dlg->setEscapeResult(layout.escapeResult);
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        SDL_Rect r = layout.labelRect(int(i));
        dlg->addChild(new GuiLabel(nullptr, 1000 + int(i), r.x, r.y, r.w, r.h, labelColor, layout.lines[i],
                                   GuiDefaultFont, 0));
    }
    std::vector<GuiButton*> buttons;
    for (std::size_t i = 0; i < layout.buttons.size(); ++i) {
        const auto& info = layout.buttons[i];
        SDL_Rect r = layout.buttonRect(int(i));
        auto* b = new GuiButton(nullptr, info.id, r.x, r.y, r.w, r.h, buttonColor, info.text, GuiDefaultFont, 0);
        b->setName(info.id == GUI_ID_MODAL_OK    ? "ok"
                   : info.id == GUI_ID_MODAL_YES ? "yes"
                   : info.id == GUI_ID_MODAL_NO  ? "no"
                                                 : "cancel");
        buttons.push_back(dlg->add(b));
    }
    // The index was computed from this same button list, so it is within range. The default is
    // marked visually only when there is another button to tell it from.
    GuiButton* def = buttons[std::size_t(layout.defaultIndex)];
    dlg->setDefaultButton(def, GuiMessageBoxLayout::resultOf(def->mId), buttons.size() > 1);
}

}  // namespace

std::vector<std::string> GuiMessageBoxLayout::wrapText(const std::string& message, std::size_t limit)
{
    std::vector<std::string> lines;
    std::istringstream in(message);
    std::string paragraph;
    // getline drops the newline and yields nothing after a final one, so "a\n" gives one line
    // while "a\n\nb" keeps the blank line between. An empty message yields no paragraph, and the
    // check below then supplies one empty line.
    while (std::getline(in, paragraph))
        wrapParagraph(paragraph, limit, lines);
    if (lines.empty())
        lines.emplace_back();
    return lines;
}

ModalResult GuiMessageBoxLayout::resultOf(int buttonId)
{
    switch (buttonId) {
    case GUI_ID_MODAL_CANCEL:
        return ModalResult::Cancel;
    case GUI_ID_MODAL_YES:
        return ModalResult::Yes;
    case GUI_ID_MODAL_NO:
        return ModalResult::No;
    default:
        return ModalResult::Ok;
    }
}

GuiMessageBoxLayout GuiMessageBoxLayout::compute(const std::string& message, long style)
{
    GuiMessageBoxLayout l;
    l.buttons = buttonsFor(style);
    l.lines = wrapText(message, maxCharsPerLine);
    std::size_t longest = 0;
    for (const auto& line : l.lines)
        longest = std::max(longest, line.size());
    // A full line of 40 bytes is taken as 320 pixels. An unbroken word of 60 bytes would need 480
    // and is capped at 420; the cap is applied before narrowing to int.
    l.textWidth = int(std::min<std::size_t>(longest * charWidth, maxTextWidth));
    l.textHeight = int(l.lines.size()) * lineHeight;
    const int n = int(l.buttons.size());
    // Three buttons need 3 * 100 + 2 * 12 = 324 pixels; with the side padding that is 356, which
    // exceeds the minimum width of 320.
    l.buttonAreaWidth = n * buttonWidth + (n - 1) * buttonGap;
    l.hasIcon = (style & GuiMessageBoxDialog::ICON_STYLES) != 0;
    l.iconSpace = l.hasIcon ? GuiMessageBoxDialog::ICON_SIZE + iconGap : 0;
    l.dialogWidth = std::max({minDialogWidth, l.textWidth + l.iconSpace + paddingLeft + paddingRight,
                              l.buttonAreaWidth + paddingLeft + paddingRight});
    // Text and icon stand side by side, so the taller one counts. One line with an icon needs 32 +
    // 16 + 18 + 25 + 16 = 107 and is raised to 130; five lines need 175.
    const int content = std::max(l.textHeight, l.hasIcon ? GuiMessageBoxDialog::ICON_SIZE : 0);
    l.dialogHeight = std::max(minDialogHeight,
                              content + paddingTop + contentToButtonsGap + buttonHeight + paddingBottom);
    l.defaultIndex = defaultIndexFor(style, l.buttons.size());
    l.escapeResult = escapeResultFor(style, l.buttons);
    return l;
}

SDL_Rect GuiMessageBoxLayout::labelRect(int line) const
{
    return SDL_Rect{iconSpace + paddingLeft, paddingTop + lineHeight * line,
                    dialogWidth - iconSpace - paddingLeft - paddingRight, lineHeight};
}

SDL_Rect GuiMessageBoxLayout::buttonRect(int index) const
{
    const int buttonsY = dialogHeight - paddingBottom - buttonHeight;
    // The row is centred as a block. Two buttons in a 320 wide box cover 212, so they start at 54
    // and 166.
    const int buttonsStartX = (dialogWidth - buttonAreaWidth) / 2;
    return SDL_Rect{buttonsStartX + index * (buttonWidth + buttonGap), buttonsY, buttonWidth, buttonHeight};
}

GuiMessageBoxDialog* GuiMessageBox(std::string message, std::string caption, long style, int x, int y)
{
    const GuiMessageBoxLayout layout = GuiMessageBoxLayout::compute(message, style);
    requestedPosition(style, x, y);
    auto* dlg = GuiCreateDialog<GuiMessageBoxDialog>(caption, x, y, layout.dialogWidth, layout.dialogHeight, style);
    if (!dlg)
        return nullptr;
    AppWindow* aw = dlg->mAppWindow;
    GuiEngine* engine = aw->gui_engine;
    if (style & GUI_MB_STAY_ON_TOP)
        SDL_SetWindowAlwaysOnTop(aw->window, SDL_TRUE);
    const int requested[2] = {x, y};
    logRealPosition("After create", aw, requested);
    // This also sets the default button, so it must come before the focus call below, which reads
    // it.
    fillMessageBox(dlg, layout);
    engine->openModal(dlg);
    // After openModal, which keeps the caret's owner for when the box closes.
    dlg->setFocus(dlg->getDefaultButton());
    logRealPosition("After openModal", aw, nullptr);
    return dlg;
}

GuiMessageBoxDialog* GuiMessageBox(std::string message, std::string caption, long style,
                                   std::function<void(ModalResult result)> done)
{
    GuiMessageBoxDialog* box = GuiMessageBox(std::move(message), std::move(caption), style, -1, -1);
    if (box && done)
        box->setOnClosed([done = std::move(done)](GuiDialog&, ModalResult result) { done(result); });
    return box;
}
