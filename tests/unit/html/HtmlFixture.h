#pragma once
// A headless window with one HTML view, and helpers to read its layout and
// pixels back.
#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "html/GuiHtmlBox.h"
#include "kestrim/debug.h"

class HtmlTest : public EngineWindowTest<> {
protected:
    GuiHtmlBox* box = nullptr;
    static constexpr SDL_Color kWhite{255, 255, 255, 255};

    void SetUp() override
    {
        EngineWindowTest<>::SetUp();
        ksSetDebugFilter(0);
    }

    GuiHtmlBox* makeBox(int x, int y, int w, int h, const std::string& html)
    {
        box = new GuiHtmlBox(nullptr, -1, x, y, w, h, kWhite, aw->renderer);
        root->add(box);
        box->setHtml(html);
        return box;
    }

    const GuiHtmlLayout& layout() const { return box->getLayout(); }

    // Window point in the middle of code point ch of word run (at its left edge for ch = count).
    SDL_Point pointAt(int run, int ch) const
    {
        const auto word = layout().run(run);
        const std::vector<int>& cx = layout().charX(run);
        const int count = static_cast<int>(cx.size()) - 1;
        const int x = ch < count ? (cx[static_cast<size_t>(ch)] + cx[static_cast<size_t>(ch) + 1]) / 2 - 1
                                 : cx[static_cast<size_t>(count)] + 1;
        return SDL_Point{box->mX + word.rect.x + std::max(0, x), box->mY + word.rect.y - box->getScrollY() + word.rect.h / 2};
    }
    // Index of the first word whose text (without a leading space) is `text`.
    int wordIndex(const std::string& text) const
    {
        for (size_t i = 0; i < static_cast<size_t>(layout().runCount()); ++i) {
            const std::string_view t = layout().wordText(static_cast<int>(i));
            if (t == text || (t.size() == text.size() + 1 && t[0] == ' ' && t.compare(1, std::string::npos, text) == 0))
                return static_cast<int>(i);
        }
        ADD_FAILURE() << "no word " << text;
        return 0;
    }
    void drag(SDL_Point from, SDL_Point to)
    {
        press(from.x, from.y);
        moveTo(to.x, to.y);
        release(to.x, to.y);
    }
};
