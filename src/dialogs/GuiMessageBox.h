#pragma once
// GuiMessageBox builds a message box from a text and a style word
// (GUI_MB_* flags), opens it modally and returns at once; the result
// arrives as GUI_CMD_MODAL_CLOSED.
#include <SDL.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/GuiMessageBoxDialog.h"

// Where everything of a message box goes. Text metrics are estimated
// (fixed character width and line height), not measured.
struct GuiMessageBoxLayout {
    struct ButtonInfo {
        int id;            // GUI_ID_MODAL_*
        std::string text;  // translated caption
    };

    std::vector<std::string> lines;
    std::vector<ButtonInfo> buttons;
    bool hasIcon = false;
    int iconSpace = 0;
    int textWidth = 0;
    int textHeight = 0;
    int buttonAreaWidth = 0;
    int dialogWidth = 0;
    int dialogHeight = 0;
    int defaultIndex = 0;
    ModalResult escapeResult = ModalResult::Cancel;

    static GuiMessageBoxLayout compute(const std::string& message, long style);

    // Splits at '\n' into paragraphs and fills lines of at most `limit`
    // bytes greedily at white space; a longer word keeps a line of its own.
    static std::vector<std::string> wrapText(const std::string& message, std::size_t limit);
    static ModalResult resultOf(int buttonId);

    SDL_Rect labelRect(int line) const;
    SDL_Rect buttonRect(int index) const;
};

// message: UTF-8, '\n' separates paragraphs; caption: the window title;
// x, y: position within the usable area of the main window's display,
// negative for centred. Returns the open dialog (not owned by the caller),
// or null when its window could not be made.
GuiMessageBoxDialog* GuiMessageBox(std::string message, std::string caption, long style, int x = -1, int y = -1);

// The same, with the answer handed to `done` when the box closes.
GuiMessageBoxDialog* GuiMessageBox(std::string message, std::string caption, long style,
                                   std::function<void(ModalResult result)> done);
