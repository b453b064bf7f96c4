#pragma once
// The one capture and the one hover of a window: the widget that took the
// last press and keeps the mouse until the release, and the deepest widget
// under the pointer. A container's capture or hover child is not kept by the
// container: it is its child on the way down to that widget.
class GuiObject;

class GuiPointerState {
public:
    enum Role { Capture = 0, Hover = 1 };

    explicit GuiPointerState(const GuiObject* root) : mRoot(root) {}

    GuiObject* widget(Role role) const { return mWidget[role]; }
    // The child of `container` on the way down to the role's widget; null
    // when that widget is not below the container.
    GuiObject* childOf(const GuiObject* container, Role role) const;
    // `child` becomes the container's one: the role's widget unless that
    // already lies within `child`; none (null) leaves the container itself.
    void setChildOf(GuiObject* container, Role role, GuiObject* child);
    // `obj` is going: a role's widget within it falls back to obj's parent.
    void forget(const GuiObject* obj);

private:
    static bool within(const GuiObject* w, const GuiObject* obj);
    const GuiObject* mRoot;
    GuiObject* mWidget[2] = {nullptr, nullptr};
};

// A container's capture or hover child under the field name it always had,
// read from and written to its window's pointer state.
template <class T, GuiPointerState::Role R, class C>
class GuiPointerChild {
public:
    explicit GuiPointerChild(C* container) : mContainer(container) {}
    GuiPointerChild(const GuiPointerChild&) = delete;
    GuiPointerChild& operator=(const GuiPointerChild&) = delete;

    operator T*() const { return static_cast<T*>(mContainer->pointerChild(R)); }
    T* operator->() const { return *this; }
    GuiPointerChild& operator=(T* child)
    {
        mContainer->setPointerChild(R, child);
        return *this;
    }

private:
    C* mContainer;
};
