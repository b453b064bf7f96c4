#pragma once
// Base of every widget, the event record and the toolkit's fixed ids.
#include <SDL.h>
#include <string>
#include <vector>

#include "core/GuiStyle.h"
#include "core/GuiTypes.h"

class GuiObject;
class GuiWindow;

enum GuiEventType { GE_RawSDL = 0, GE_Command = 1 };

enum {
    GUI_CMD_BUTTON = 1000,
    GUI_CMD_MENU = 1001,
    GUI_CMD_IMAGE_PANEL = 1002,
    GUI_CMD_COMBOBOX_CHANGED = 1003,
    GUI_CMD_SLIDER_CHANGED = 1004,
    GUI_CMD_MODAL_CLOSED = 9999
};

enum { GUI_ID_MODAL_CANCEL = 0, GUI_ID_MODAL_OK = 1, GUI_ID_MODAL_YES = 2, GUI_ID_MODAL_NO = 3 };

// Standard edit commands: a menu item (or button) with one of these ids works
// on the focused field unless the program handles the command itself.
enum {
    GUI_ID_CUT = 65520,
    GUI_ID_COPY = 65521,
    GUI_ID_PASTE = 65522,
    GUI_ID_SELECT_ALL = 65523,
    GUI_ID_UNDO = 65524,
    GUI_ID_REDO = 65525
};

enum {
    GUI_MB_OK = 1,
    GUI_MB_CANCEL = 2,
    GUI_MB_YES = 4,
    GUI_MB_NO = 8,
    GUI_MB_OK_CANCEL = 3,
    GUI_MB_YES_NO = 12,
    GUI_MB_ICON_INFO = 256,
    GUI_MB_ICON_WARNING = 512,
    GUI_MB_ICON_ERROR = 1024,
    GUI_MB_ICON_QUESTION = 2048,
    GUI_MB_CENTER = 4096,
    GUI_MB_STAY_ON_TOP = 8192,
    GUI_MB_DEFAULT_BUTTON_1 = 65536,
    GUI_MB_DEFAULT_BUTTON_2 = 131072,
    GUI_MB_DEFAULT_BUTTON_3 = 262144
};

struct GuiCommandPayload {
    int cmd_id = 0;
    int source_id = 0;
    gui_param param = 0;
    GuiObject* source = nullptr;
};

struct GuiEvent {
    int type = 0;
    Uint32 window_id = 0;
    GuiCommandPayload cmd;
    const SDL_Event* raw = nullptr;
    int x = 0, y = 0;                   // mouse position local to the receiver
    GuiObject* mEventObject = nullptr;  // the receiver
    int mId = -1;                       // the receiver's id
    bool used = false;                  // the receiver's key handler took the key
};

class GuiObject {
public:
    int mX, mY;
    int mClientX, mClientY;  // position as constructed, relative to the parent
    int mWidth, mHeight;
    GuiObject* mParent;
    GuiWindow* mOwner;
    int mId;
    SDL_Color mColor;
    bool mHasFocus;
    std::string mTooltipText;
    std::string mName;
    SDL_Texture* mCacheTexture;
    bool mCacheDirty;
    int mTabStop = -1;  // -1: as acceptsFocus() says; 0: never; 1: always

    GuiObject(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color);
    GuiObject(const GuiObject&) = delete;
    GuiObject& operator=(const GuiObject&) = delete;

    virtual GuiObject* tooltipTarget();
    virtual GuiObject* findByName(const std::string& name);
    virtual bool partRect(const std::string& name, SDL_Rect& out) const;
    virtual bool findPart(const std::string& name, GuiObject*& owner, SDL_Rect& rect);
    // The name of the part at (x, y) in window coordinates, empty where none
    // (a recorded screenplay addresses it by that name, as partRect reads it).
    virtual std::string partAt(int x, int y) const;
    virtual bool getValueText(std::string& out) const;
    virtual bool setValueText(const std::string& text);
    virtual bool getValueTextOf(const std::string& key, std::string& out) const;
    virtual bool setValueTextOf(const std::string& key, const std::string& text);
    virtual GuiObject* objectAt(int x, int y);
    virtual bool wantsMouseWheel() const;
    virtual GuiObject* wheelTargetAt(int x, int y);
    virtual bool wantsRenderCache() const;
    // render() paints every pixel of rect() in opaque colours: what lies
    // under it is not filled first.
    virtual bool isOpaque() const { return false; }
    // A press gives the pressed widget the focus, except where the press must
    // leave the focused field as it is (menus act on its selection).
    virtual bool takesFocusOnPress() const { return true; }
    // The focused widget uses this key itself, so no menu accelerator takes
    // it (Ctrl+C in a text field is the field's).
    virtual bool ownsKey(const SDL_Keysym& key) const
    {
        (void)key;
        return false;
    }
    // Everything render() may touch, in window coordinates; more than rect()
    // where a widget draws past its edges (outlines, spilling captions).
    virtual SDL_Rect drawnBounds() const;
    virtual const char* className() const;
    virtual void update(Uint32 now);
    virtual void render(SDL_Renderer* renderer);
    virtual void resize(SDL_Renderer* renderer, int w, int h);
    // Raw SDL events go on to the typed handlers below; a widget overrides
    // handleEvent only to see other events or to wrap every one.
    virtual void handleEvent(GuiEvent& ge);
    // The typed handlers: the SDL record, and the event being delivered
    // (for passing it on). Nothing by default.
    virtual void onMouseDown(const SDL_MouseButtonEvent& e, GuiEvent& ge);
    virtual void onMouseUp(const SDL_MouseButtonEvent& e, GuiEvent& ge);
    virtual void onMotion(const SDL_MouseMotionEvent& e, GuiEvent& ge);
    virtual void onWheel(const SDL_MouseWheelEvent& e, GuiEvent& ge);
    // A key pressed while the widget has the focus: true when it used the
    // key, so that the window does not take it as one of its own (Tab, Alt,
    // F10, menu accelerators, mnemonics); handleEvent keeps it in ge.used.
    virtual bool onKeyDown(const SDL_KeyboardEvent& e, GuiEvent& ge);
    virtual void onKeyUp(const SDL_KeyboardEvent& e, GuiEvent& ge);
    virtual void onTextInput(const SDL_TextInputEvent& e, GuiEvent& ge);
    virtual void onWindowEvent(const SDL_WindowEvent& e, GuiEvent& ge);
    // The pointer came over the widget or left it (told by its container).
    // Nothing is drawn for it: a widget that shows hover invalidates itself.
    virtual void onMouseEnter(int x, int y);
    virtual void onMouseLeave();
    virtual void loseFocus();
    virtual void refreshLayout();

    // Keyboard focus. A control a user acts on says so in acceptsFocus();
    // a program may take it out of the Tab order or put a control in.
    virtual bool acceptsFocus() const;
    void setTabStop(bool on);
    bool isTabStop() const;
    // What gets the focus when Tab lands here (a compound control's inner field).
    virtual GuiObject* focusTarget();
    // Itself and everything it shows, in Tab order (depth first, in the order added).
    virtual void collectFocusOrder(std::vector<GuiObject*>& out);
    // A caption's "&" letter: the key that reaches this control from
    // anywhere in its window, and what it then does (a button clicks).
    virtual bool hasMnemonic(SDL_Keycode sym) const;
    virtual void activateByMnemonic();
    // The focused control draws its focus cue: the keyboard has been used in its window.
    bool showsFocusCue() const;
    virtual ~GuiObject();

    // A widget held, drawn and fed by another one instead of a container.
    void embedIn(GuiObject* holder, GuiWindow* owner)
    {
        mParent = holder;
        mOwner = owner;
    }
    // Moves and sizes the widget; it lays itself out when told (refreshLayout).
    void setRect(const SDL_Rect& r)
    {
        mX = r.x;
        mY = r.y;
        mWidth = r.w;
        mHeight = r.h;
    }
    // The smallest size a sizer gives the widget (negative: the size the
    // program gave it, when created or resized).
    void setMinSize(int w, int h)
    {
        mMinWidth = w;
        mMinHeight = h;
    }
    int mMinWidth = -1, mMinHeight = -1;

    void setTooltip(const std::string& text) { mTooltipText = text; }
    void setName(const std::string& name) { mName = name; }
    void invalidate();
    // A change inside `area` only (window coordinates): less to draw again.
    void invalidateArea(const SDL_Rect& area);
    void requestDestroy();

    bool containsPoint(int x, int y) const
    {
        return x >= mX && y >= mY && x < mX + mWidth && y < mY + mHeight;
    }
    SDL_Rect rect() const { return SDL_Rect{mX, mY, mWidth, mHeight}; }
    // The smallest rectangle holding both; an empty one adds nothing.
    static SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b);

    static std::string formatValue(double value);
    static bool parseValue(const std::string& text, double& out);
    static bool parseValue(const std::string& text, bool& out);
};
