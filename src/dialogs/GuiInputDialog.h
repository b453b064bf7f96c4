#pragma once
// A modal dialog that asks for one text: a prompt, a single- or multi-line
// field pre-filled with a value, OK and Cancel. Read the text on
// GUI_CMD_MODAL_CLOSED with wasAccepted() and getValue().
#include <string>

#include "dialogs/GuiDialog.h"

class GuiButton;
class GuiTextCtrl;

enum { GUI_INPUT_NONE = 0, GUI_INPUT_MULTILINE = 1 };

class GuiInputDialog : public GuiDialog {
public:
    GuiInputDialog(AppWindow* aw, int id, int x, int y, int width, int height, SDL_Color color,
                   const std::string& message, const std::string& value, long style);

    const char* className() const override { return "GuiInputDialog"; }
    void handleEvent(GuiEvent& ge) override;
    void onAccept() override;
    void onCancel() override;

    bool wasAccepted() const { return mAccepted; }
    std::string getValue() const;
    GuiTextCtrl* getTextCtrl() const { return mTextCtrl; }
    GuiButton* getOkButton() const { return mOkButton; }
    GuiButton* getCancelButton() const { return mCancelButton; }

    static int defaultWidth() { return 420; }
    static int defaultHeight(long style);

private:
    long mStyle;
    bool mAccepted = false;
    bool mInHandleEvent = false;
    GuiTextCtrl* mTextCtrl = nullptr;
    GuiButton* mOkButton = nullptr;
    GuiButton* mCancelButton = nullptr;

    bool multiLine() const { return (mStyle & GUI_INPUT_MULTILINE) != 0; }
    void insertLineBreak();
};
