#pragma once
// Creating a dialog window for a toolkit dialog: the engine that owns the
// main window makes it, and a window that cannot be made is logged and
// answered with null instead of an exception.
#include <stdexcept>
#include <string>
#include <utility>

#include "core/GuiEngine.h"
#include "kestrim/debug.h"

// The engine of the main window (or of any window), null when none runs.
GuiEngine* GuiDialogEngine();

// A new dialog window of root type T with the title, place and size given
// (negative or centred positions are resolved over the main window), or null.
template <class T, class... Extra>
T* GuiCreateDialog(const std::string& title, int x, int y, int w, int h, Extra&&... extra)
{
    GuiEngine* engine = GuiDialogEngine();
    if (!engine) {
        KS_ERROR("No engine to open the dialog \"%s\"", title.c_str());
        return nullptr;
    }
    AppWindow* aw = nullptr;
    try {
        aw = engine->createAppDialogAs<T>(engine, title, x, y, w, h, std::forward<Extra>(extra)...);
    } catch (const std::runtime_error& e) {
        KS_ERROR("Dialog window \"%s\" could not be created: %s", title.c_str(), e.what());
    }
    return aw ? static_cast<T*>(aw->main_window) : nullptr;
}
