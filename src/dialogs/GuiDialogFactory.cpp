/*
 * Finds a running engine, preferring the main window's over that of the first other window with
 * one.
 */
#include "dialogs/GuiDialogFactory.h"

GuiEngine* GuiDialogEngine()
{
    if (MainAppWindow && MainAppWindow->gui_engine)
        return MainAppWindow->gui_engine;
    for (AppWindow* aw : GuiGlobalWindowList)
        if (aw->gui_engine)
            return aw->gui_engine;
    return nullptr;
}
