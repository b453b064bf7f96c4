#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "menus/GuiMenu.h"
#include "menus/GuiMenuBar.h"

// Records, for every command, how many popups were still open.
class MenuTestEngine : public TestEngine {
public:
    using TestEngine::TestEngine;
    std::vector<size_t> popupsAtCommand;
    // Whether the window has the input focus, as the test sets it: a window
    // without a display never has it.
    bool inputFocus = false;
    bool windowHasInputFocus(const AppWindow*) const override { return inputFocus; }
    void onEvent(AppWindow* aw, GuiEvent& ge) override
    {
        if (ge.type == GE_Command && aw && aw->main_window)
            popupsAtCommand.push_back(aw->main_window->mPopupStack.size());
        TestEngine::onEvent(aw, ge);
    }
};

// A window with a menu bar and three top menus:
//   "&Datei": Neu, Zu&letzt verwendet (submenu recent1..3), Leer (empty submenu), Beenden
//   "&Bearbeiten": Rückgängig, Wiederholen
//   "&Hilfe": Info
class MenuTest : public EngineWindowTest<MenuTestEngine> {
protected:
    GuiMenuBar* bar = nullptr;
    GuiMenu* file = nullptr;
    GuiMenu* edit = nullptr;
    GuiMenu* help = nullptr;
    int recentBuilds = 0;

    static constexpr int kRecent = 1, kEmpty = 2, kQuit = 3;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(open(640, 400));
        bar = root->add(new GuiMenuBar(nullptr, -1, SDL_Color{192, 192, 192, 255}, "MenuBar", GuiDefaultFont));
        file = topMenu("Datei", "file");
        file->mMenuItems = {
            (new GuiMenuItem(257, "&Neu"))->setName("file_new"),
            (new GuiMenuItem(0, "Zu&letzt verwendet", true,
                             [this](GuiMenu& m) {
                                 ++recentBuilds;
                                 m.mMenuItems.push_back((new GuiMenuItem(1100, "Didel &1"))->setName("recent1"));
                                 m.mMenuItems.push_back((new GuiMenuItem(1101, "Didel &2"))->setName("recent2"));
                                 m.mMenuItems.push_back((new GuiMenuItem(1102, "Didel &3"))->setName("recent3"));
                             }))
                ->setName("file_recent"),
            (new GuiMenuItem(0, "Leer", true, [](GuiMenu&) {}))->setName("file_empty"),
            (new GuiMenuItem(65534, "Beenden"))->setName("file_quit")};
        edit = topMenu("Bearbeiten", "edit");
        edit->mMenuItems = {new GuiMenuItem(2001, "Rückgängig"), new GuiMenuItem(2002, "Wiederholen")};
        help = topMenu("Help", "help");
        help->mMenuItems = {new GuiMenuItem(2003, "Info")};
        bar->addTopMenu("&Datei", file);
        bar->addTopMenu("&Bearbeiten", edit);
        bar->addTopMenu("&Hilfe", help);
    }
    // The bar owns its menus: nothing to free here.
    void TearDown() override { closeEngine(); }
    GuiMenu* topMenu(const char* label, const char* name)
    {
        auto* m = new GuiMenu(nullptr, -1, 0, 0, 220, 0, SDL_Color{255, 255, 255, 255}, label, GuiDefaultFont);
        m->mPersistent = true;
        m->setName(name);
        return m;
    }

    // frame(): menus size themselves to their entries when drawn.
    // Centre of a named part (menu entry or bar title).
    SDL_Point centreOf(const std::string& part)
    {
        GuiObject* owner = nullptr;
        SDL_Rect r{0, 0, 0, 0};
        EXPECT_TRUE(root->findPart(part, owner, r)) << part;
        return SDL_Point{r.x + r.w / 2, r.y + r.h / 2};
    }
    void hover(const std::string& part)
    {
        SDL_Point p = centreOf(part);
        moveTo(p.x, p.y);
        frame();
    }
    void openFile()
    {
        ASSERT_TRUE(bar->openTopMenuIndex(0));
        frame();
    }
    GuiMenu* topPopup() const
    {
        return root->mPopupStack.empty() ? nullptr : dynamic_cast<GuiMenu*>(root->mPopupStack.back());
    }
    int childCount(const GuiObject* obj) const
    {
        return int(std::count(root->mChildren.begin(), root->mChildren.end(), obj));
    }
    int lh() const { return std::max(1, file->lineHeight()); }
};
