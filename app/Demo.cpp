#include "Demo.h"

#include "DemoWindow.h"

#include <algorithm>
#include <cmath>

#include "controls/GuiButton.h"
#include "controls/GuiImagePanel.h"
#include "controls/GuiLabel.h"
#include "kestrim/debug.h"
#include "menus/GuiMenu.h"
#include "menus/GuiMenuBar.h"

Demo::~Demo() { releaseDemoMenus(); }

void logEvent(const std::string& line)
{
    (void)line;
}

void logToggles(GuiButton* button)
{
    if (!button)
        return;
    button->onToggled.push_back(
        [](GuiButton* b, bool pressed) { logEvent(b->mName + (pressed ? ": an" : ": aus")); });
}

// The counter button (id 5001) counts every command, auto-repeats included.
static void countCounterClick(const GuiEvent& ge)
{
    if (ge.cmd.cmd_id != GUI_CMD_BUTTON || ge.cmd.source_id != 5001)
        return;
    ++g_autoRepeatCounter;
    if (autoRepeatCounterLabel)
        autoRepeatCounterLabel->setValueText(std::to_string(g_autoRepeatCounter));
}

// The name a command's source is logged under.
static std::string commandLabel(const GuiObject* source)
{
    return source->mName.empty() ? std::string(source->className()) : source->mName;
}

// "Menü: " and the activated item's label without its mnemonic markers.
static void logMenuCommand(const GuiEvent& ge)
{
    const auto* menu = dynamic_cast<const GuiMenu*>(ge.cmd.source);
    if (!menu)
        return;
    for (const GuiMenuItem* item : menu->mMenuItems) {
        if (!item || item->mId != ge.cmd.source_id)
            continue;
        std::string label = item->mLabel;
        label.erase(std::remove(label.begin(), label.end(), '&'), label.end());
        logEvent("Menü: " + label);
        return;
    }
}

void Demo::logCommand(const GuiEvent& ge)
{
    if (hasModal() || !ge.cmd.source)
        return;
    switch (ge.cmd.cmd_id) {
    case GUI_CMD_BUTTON:
        logEvent("Button: " + commandLabel(ge.cmd.source));
        break;
    case GUI_CMD_MENU:
        logMenuCommand(ge);
        break;
    default:
        break;
    }
}

bool Demo::openDemoDialog(AppWindow* aw, int menuId)
{
    (void)aw;
    (void)menuId;
    return false;
}

void Demo::openTestDialog(AppWindow* aw) { (void)aw; }
void Demo::openFileDialog(AppWindow* aw, const std::vector<std::string>& extensions)
{
    (void)aw;
    (void)extensions;
}
void Demo::openSaveDialog(AppWindow* aw) { (void)aw; }
void Demo::openColorDialog(AppWindow* aw) { (void)aw; }

// Focus tracking shared by every path; true when the event is a close
// notification, which the engine has already turned into a quit request.
bool Demo::trackWindowFocus(const GuiEvent& ge)
{
    const SDL_Event& e = *ge.raw;
    if (e.type == SDL_WINDOWEVENT) {
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            KS_INFO("Gained focus");
            setActive(e.window.windowID);
            mEngineFocus = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            KS_INFO("Lost focus");
            if (e.window.windowID == m_activeId) {
                m_activeId = 0;
                mEngineFocus = false;
            }
            break;
        case SDL_WINDOWEVENT_CLOSE:
            return true;
        default:
            break;
        }
    } else if (e.type == SDL_MOUSEBUTTONDOWN) {
        setActive(e.button.windowID);
    }
    return false;
}

void Demo::handleCommand(AppWindow* aw, GuiEvent& ge)
{
    logCommand(ge);
    countCounterClick(ge);
    if (ge.cmd.source)
        KS_INFO("EVENT FROM %s [%d] window-id:%d", ge.cmd.source->className(), ge.cmd.source->mId,
                (int)ge.window_id);
    else
        KS_INFO("EVENT FROM *NULL* !");
    if (ge.cmd.source_id == AppQuit) {
        if (ge.window_id == 1) {
            KS_INFO("Demo-app shutdown");
            shutdown();
        } else {
            KS_INFO("Closing window");
            requestDestroy(ge.window_id);
        }
    }
    KS_INFO("cmd-id:%d   source_id:%d   param: %d", ge.cmd.cmd_id, ge.cmd.source_id, (int)ge.cmd.param);
    (void)aw;
}

void Demo::handleFunctionKey(AppWindow* aw, const SDL_KeyboardEvent& key)
{
    if (key.keysym.sym == SDLK_f)
        KS_INFO("KEY PRESSED");
    if (key.keysym.sym == SDLK_d && (key.keysym.mod & KMOD_ALT) && menubar1)
        menubar1->openTopMenuLabel("&Datei");
    if (key.keysym.sym == SDLK_F6 && mBG) {
        if (GuiButton* selected = mBG->getSelected())
            KS_INFO("BUTTON %d", selected->mId);
    }
    (void)aw;
}

void Demo::handleRawEvent(AppWindow* aw, GuiEvent& ge)
{
    if (ge.raw->type == SDL_WINDOWEVENT)
        KS_INFO("SDL_WINDOWEVENT");
    if (trackWindowFocus(ge))
        return;
    if (ge.raw->type == SDL_KEYDOWN)
        handleFunctionKey(aw, ge.raw->key);
    if (aw && aw->main_window)
        aw->main_window->handleEvent(ge);
}

void Demo::onEvent(AppWindow* aw, GuiEvent& ge)
{
    if (ge.type == GE_Command) {
        handleCommand(aw, ge);
        return;
    }
    // Ctrl+C, SIGTERM or the session ending: leave like the window's close button.
    if (ge.raw && ge.raw->type == SDL_QUIT) {
        shutdown();
        return;
    }
    if (ge.raw)
        handleRawEvent(aw, ge);
}

// The image swings around its resting x, one radian per 300 ms.
static void swingImage()
{
    if (!image_panel)
        return;
    double t = double(SDL_GetTicks() - GuiGlobalStartTime) / 300.0;
    image_panel->mX = image_center_x + int(std::lround(-std::sin(t) * image_swing));
}

void Demo::animate(AppWindow* aw)
{
    (void)aw;
    swingImage();
}

void Demo::onFrame(AppWindow* aw)
{
    if (!aw || !aw->main_window)
        return;
    aw->main_window->update(SDL_GetTicks());
    animate(aw);
    aw->main_window->render(aw->renderer);
    SDL_RenderPresent(aw->renderer);
}
