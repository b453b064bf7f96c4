#pragma once
// The message box: a dialog with one to three buttons, an optional icon,
// a result for the Return key and one for Escape and the Cancel button.
#include "dialogs/GuiDialog.h"

class GuiMessageBoxDialog : public GuiDialog {
public:
    static constexpr int ICON_SIZE = 32;
    // The style bits that ask for an icon.
    static constexpr long ICON_STYLES =
        GUI_MB_ICON_INFO | GUI_MB_ICON_WARNING | GUI_MB_ICON_ERROR | GUI_MB_ICON_QUESTION;

    long mStyle;
    ModalResult mResult;
    ModalResult mDefaultResult;
    ModalResult mEscapeResult;
    GuiObject* mDefaultButton;
    bool mMarkDefault;
    bool mInHandleEvent;
    SDL_Texture* mIconTexture;
    unsigned mIconGeneration = 0;  // the theme the icon was drawn in

    GuiMessageBoxDialog(AppWindow* aw, int id, int x, int y, int width, int height, SDL_Color color, long style);
    ~GuiMessageBoxDialog() override;

    void renderDecorations(SDL_Renderer* renderer) override;
    void handleEvent(GuiEvent& ge) override;
    const char* className() const override { return "GuiMessageBoxDialog"; }
    void onAccept() override;
    void onCancel() override;
    void onCommand(GuiEvent& ge) override;
    // Acts as Escape where there is Cancel or only OK; a Yes/No question
    // stays, so that a close never answers it with No.
    void onWindowCloseRequest() override;

    ModalResult getResult() const { return mResult; }
    ModalResult getDefaultResult() const { return mDefaultResult; }
    GuiObject* getDefaultButton() const { return mDefaultButton; }
    void setDefaultButton(GuiObject* button, ModalResult result, bool mark);
    void setEscapeResult(ModalResult result) { mEscapeResult = result; }

    // The 32 x 32 icon the style asks for, or null (no icon flag, or the
    // surface or texture could not be made).
    static SDL_Texture* createMessageBoxIcon(SDL_Renderer* renderer, long style);

protected:
    void onOkButton() override { closeWith(ModalResult::Ok); }

private:
    void closeWith(ModalResult result);
    void renderDefaultFrame(SDL_Renderer* renderer);
};
