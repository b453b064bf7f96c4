/*
 * Maps the ways a message box can be answered to one ModalResult, and draws its icon and
 * default-button frame. Clicks, Return, Escape and window closing arrive through separate
 * overrides that end in closeWith, which records the result and ends the modal state. The icon is
 * drawn with Cairo on first render, kept as a texture and redrawn after a theme change. The escape
 * result and default button are set from outside after construction.
 */
#include "dialogs/GuiMessageBoxDialog.h"

#include <cairo.h>

#include <cmath>

#include "core/GuiEngine.h"

GuiMessageBoxDialog::GuiMessageBoxDialog(AppWindow* aw, int id, int x, int y, int width, int height,
                                         SDL_Color color, long style)
    : GuiDialog(aw, id, x, y, width, height, color), mStyle(style), mResult(ModalResult::None),
      mDefaultResult(ModalResult::Ok), mEscapeResult(ModalResult::Cancel), mDefaultButton(nullptr),
      mMarkDefault(false), mInHandleEvent(false), mIconTexture(nullptr)
{
}

GuiMessageBoxDialog::~GuiMessageBoxDialog()
{
    // The renderer may still draw with it this frame.
    EnqueueTextureForDestruction(renderer(), mIconTexture);
}

void GuiMessageBoxDialog::setDefaultButton(GuiObject* button, ModalResult result, bool mark)
{
    mDefaultButton = button;
    mDefaultResult = result;
    mMarkDefault = mark;
}

// The previous flag value is restored rather than cleared, so a nested dispatch that ends does not
// make the outer one look finished to onAccept.
void GuiMessageBoxDialog::handleEvent(GuiEvent& ge)
{
    const bool outer = mInHandleEvent;
    mInHandleEvent = true;
    GuiDialog::handleEvent(ge);
    mInHandleEvent = outer;
}

// Inside handleEvent only a click on OK can accept; outside it is Return.
void GuiMessageBoxDialog::onAccept() { closeWith(mInHandleEvent ? ModalResult::Ok : mDefaultResult); }

void GuiMessageBoxDialog::onCancel() { closeWith(mEscapeResult); }

void GuiMessageBoxDialog::onWindowCloseRequest()
{
    // With Yes or No but no Cancel the request is ignored and the box stays open until it is
    // answered.
    const bool question = (mStyle & (GUI_MB_YES | GUI_MB_NO)) != 0;
    if ((mStyle & GUI_MB_CANCEL) || !question)
        onCancel();
}

// Handles only the Yes and No buttons; other button ids are left alone here, and OK has its own
// override in onOkButton.
void GuiMessageBoxDialog::onCommand(GuiEvent& ge)
{
    if (ge.cmd.cmd_id != GUI_CMD_BUTTON)
        return;
    if (ge.cmd.source_id == GUI_ID_MODAL_YES)
        closeWith(ModalResult::Yes);
    else if (ge.cmd.source_id == GUI_ID_MODAL_NO)
        closeWith(ModalResult::No);
}

void GuiMessageBoxDialog::closeWith(ModalResult result)
{
    // Stored before endModal, so code that runs during the close can already read it with
    // getResult().
    mResult = result;
    endModal(int(result));
}

void GuiMessageBoxDialog::renderDecorations(SDL_Renderer* renderer)
{
    // The colours are baked into the texture, so a new theme generation makes it stale. The old
    // one is queued rather than destroyed at once, since this frame may still use it. If no icon
    // results, creation is tried again at the next render.
    if (mIconTexture && mIconGeneration != GuiThemeGeneration()) {
        EnqueueTextureForDestruction(renderer, mIconTexture);
        mIconTexture = nullptr;
    }
    if (!mIconTexture) {
        mIconTexture = createMessageBoxIcon(renderer, mStyle);
        mIconGeneration = GuiThemeGeneration();
    }
    if (mIconTexture) {
        // The same 16 pixel offset as the layout's left and top padding, so the icon lines up with
        // the first label, which starts to its right.
        SDL_Rect dst{16, 16, ICON_SIZE, ICON_SIZE};
        SDL_RenderCopy(renderer, mIconTexture, nullptr, &dst);
    }
    if (mDefaultButton && mMarkDefault)
        renderDefaultFrame(renderer);
}

void GuiMessageBoxDialog::renderDefaultFrame(SDL_Renderer* renderer)
{
    GuiDrawFocusFrame(renderer, mDefaultButton->rect());
}

// --- icon ------------------------------------------------------------------

namespace {

// Cairo keeps 16 bits a channel and draws with the upper 8: the middle of
// the byte's range comes out as that byte.
void setSource(cairo_t* cr, GuiRole role)
{
    const SDL_Color c = GuiCurrentTheme()[role];
    // For example, 255 becomes 65408 / 65535; as a 16-bit value, 65408 has the upper byte 255
    // again.
    auto channel = [](Uint8 v) { return (v * 256 + 128) / 65535.0; };
    cairo_set_source_rgb(cr, channel(c.r), channel(c.g), channel(c.b));
}

void dot(cairo_t* cr, double y)
{
    cairo_arc(cr, 16, y, 2.2, 0, 2 * M_PI);
    cairo_fill(cr);
}

void stem(cairo_t* cr, double y1, double y2)
{
    cairo_move_to(cr, 16, y1);
    cairo_line_to(cr, 16, y2);
    cairo_stroke(cr);
}

void drawWarning(cairo_t* cr)
{
    setSource(cr, GuiRole::IconWarning);
    cairo_move_to(cr, 16, 1);
    cairo_line_to(cr, 31, 30);
    cairo_line_to(cr, 1, 30);
    cairo_close_path(cr);
    cairo_fill(cr);
    setSource(cr, GuiRole::IconInk);
    stem(cr, 11, 20);
    dot(cr, 25);
}

void drawRoundIcon(cairo_t* cr, long style)
{
    const bool error = (style & GUI_MB_ICON_ERROR) != 0;
    if (error)
        setSource(cr, GuiRole::IconError);
    else
        setSource(cr, GuiRole::IconInfo);
    cairo_arc(cr, 16, 16, 15, 0, 2 * M_PI);
    cairo_fill(cr);
    setSource(cr, GuiRole::IconMark);
    if (error) {
        cairo_move_to(cr, 10, 10);
        cairo_line_to(cr, 22, 22);
        // A second move_to starts a separate subpath, so one stroke call draws both arms of the
        // cross.
        cairo_move_to(cr, 22, 10);
        cairo_line_to(cr, 10, 22);
        cairo_stroke(cr);
    } else if (style & GUI_MB_ICON_QUESTION) {
        // Angles grow clockwise on screen because y points down: the arc runs from the left over
        // the top to the lower right, and the line then leads back to the middle above the dot.
        cairo_arc(cr, 16, 12.5, 5, -M_PI, M_PI / 3);
        cairo_line_to(cr, 16, 20);
        cairo_stroke(cr);
        dot(cr, 25);
    } else {
        dot(cr, 9);
        stem(cr, 15, 24);
    }
}

SDL_Texture* textureFromCairo(SDL_Renderer* renderer, cairo_surface_t* s)
{
    // Pending drawing must reach the pixel memory before SDL reads it directly. The wrapping
    // surface borrows that memory without owning it, so the Cairo surface has to outlive it; the
    // texture has its own copy.
    cairo_surface_flush(s);
    SDL_Surface* wrap = SDL_CreateRGBSurfaceWithFormatFrom(
        cairo_image_surface_get_data(s), cairo_image_surface_get_width(s), cairo_image_surface_get_height(s), 32,
        cairo_image_surface_get_stride(s), SDL_PIXELFORMAT_ARGB8888);
    if (!wrap)
        return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, wrap);
    if (t)
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(wrap);
    return t;
}

}  // namespace

SDL_Texture* GuiMessageBoxDialog::createMessageBoxIcon(SDL_Renderer* renderer, long style)
{
    if (!renderer || !(style & ICON_STYLES))
        return nullptr;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, ICON_SIZE, ICON_SIZE);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        // Cairo reports failure through an error surface, not a null pointer, so it is checked by
        // status and still released.
        cairo_surface_destroy(s);
        return nullptr;
    }
    cairo_t* cr = cairo_create(s);
    cairo_set_line_width(cr, 3.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Error wins over warning, and warning wins over question and info when several icon bits are
    // set.
    if ((style & GUI_MB_ICON_WARNING) && !(style & GUI_MB_ICON_ERROR))
        drawWarning(cr);
    else
        drawRoundIcon(cr, style);
    cairo_destroy(cr);
    SDL_Texture* t = textureFromCairo(renderer, s);
    cairo_surface_destroy(s);
    return t;
}
