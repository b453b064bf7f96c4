/*
 * Keeps the text an input method is composing and draws it over the field's line. Both kinds of
 * editing event end in take(), whose result says whether anything changed; clear() and cancel()
 * empty the state again. The place of the input method's window is held once for the whole
 * program, not per object.
 */
#include "text/GuiComposition.h"

#include <cstring>

#include "core/GuiScale.h"
#include "core/GuiStyle.h"
#include "text/GuiUtf8.h"

bool GuiComposition::update(const SDL_TextEditingEvent& e)
{
    // strnlen stops at the end of the array when no terminator comes before it.
    return take(std::string(e.text, strnlen(e.text, SDL_TEXTEDITINGEVENT_TEXT_SIZE)), e.start);
}

bool GuiComposition::update(const SDL_TextEditingExtEvent& e)
{
    // The text is copied; the event's own buffer is not freed here.
    return take(e.text ? std::string(e.text) : std::string(), e.start);
}

bool GuiComposition::take(const std::string& text, int start)
{
    const int cursor = start < 0 ? 0 : start;
    if (text == mText && cursor == mCursor)
        return false;
    mText = text;
    mCursor = cursor;
    return true;
}

bool GuiComposition::clear()
{
    const bool was = active();
    mText.clear();
    mCursor = 0;
    return was;
}

bool GuiComposition::cancel()
{
    if (!active())
        return false;
    SDL_ClearComposition();
    return clear();
}

int GuiComposition::width(TTF_Font* font) const
{
    return GuiTextWidth(font, mText);
}

// The prefix of the composed text before the input method's cursor.
static std::string beforeCursor(const std::string& text, int cursor)
{
    // The cursor counts code points but substr() counts bytes: for "éa" and cursor 1 the prefix is
    // 2 bytes long.
    return text.substr(0, utf8_char_index_to_byte_offset(text, cursor));
}

void GuiComposition::render(SDL_Renderer* r, TTF_Font* font, int left, int top, int lineH, int baseline,
                            bool caret) const
{
    if (!r || !font || !active())
        return;
    const int w = width(font);
    GuiFillRect(r, SDL_Rect{left, top, w, lineH}, GuiPalette::kFieldBackground);
    GuiDrawText(r, font, mText, GuiPalette::kText, [&](int, int) {
        // Baseline 20 and ascent 15 give a y of 5.
        return SDL_Point{left, baseline - TTF_FontAscent(font)};
    });
    GuiFillRect(r, SDL_Rect{left, baseline + 2, w, 1}, GuiPalette::kText);
    if (caret)
        GuiFillRect(r, SDL_Rect{left + GuiTextWidth(font, beforeCursor(mText, mCursor)), top, 1, lineH},
                    GuiPalette::kText);
}

// Starts as a rectangle no real caret has, so the first placement reaches SDL.
static SDL_Rect placed{-1, -1, -1, -1};

SDL_Rect GuiComposition::inputMethodWindowPlace()
{
    return placed;
}

void GuiComposition::placeInputMethodWindow(const SDL_Rect& caret)
{
    if (caret.x == placed.x && caret.y == placed.y && caret.w == placed.w && caret.h == placed.h)
        return;
    placed = caret;
    // SDL takes the place in the window's pixels.
    SDL_Rect rect = GuiDeviceRect(caret, GuiScaleFactor());
    SDL_SetTextInputRect(&rect);
}
