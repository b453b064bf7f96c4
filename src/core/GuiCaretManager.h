#pragma once
// At most one text caret in the whole application.

// Text-entry widgets derive from this besides GuiObject.
class IEditable {
public:
    virtual ~IEditable() = default;
};

class GuiCaretManager {
public:
    IEditable* m_owner = nullptr;

    void activate(IEditable* owner) { m_owner = owner; }
    void deactivate(IEditable* owner)
    {
        if (!owner || owner == m_owner)
            m_owner = nullptr;
    }
    bool allow(const IEditable* asker) const { return asker == m_owner; }
    IEditable* getOwner() const { return m_owner; }
};
