#pragma once
// What an input method is composing in a text field: shown at the caret,
// underlined, and no part of the field's text until the input method
// commits it with SDL_TEXTINPUT.
#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

class GuiComposition {
public:
    bool active() const { return !mText.empty(); }
    const std::string& text() const { return mText; }
    // The input method's cursor, in code points into the composed text.
    int cursor() const { return mCursor; }

    // Takes the input method's latest state; true when what shows changed.
    bool update(const SDL_TextEditingEvent& e);
    // The same from a composition too long for that event.
    bool update(const SDL_TextEditingExtEvent& e);
    // Forgets the composition (committed or cancelled by the field).
    bool clear();
    // Forgets it and tells the input method to drop it as well.
    bool cancel();

    int width(TTF_Font* font) const;
    // Covers what lies under it on the line from `left`, draws the composed
    // text underlined and the input method's cursor inside it.
    void render(SDL_Renderer* r, TTF_Font* font, int left, int top, int lineH, int baseline, bool caret) const;

    // Where the input method opens its window: beside `caret` (window
    // coordinates); SDL is told only when the place changed.
    static void placeInputMethodWindow(const SDL_Rect& caret);
    // The place last given to SDL.
    static SDL_Rect inputMethodWindowPlace();

private:
    std::string mText;
    bool take(const std::string& text, int start);
    int mCursor = 0;
};
