#pragma once
// Undo history of a text field: each step is one replacement of bytes with
// the caret and selection as they were before it. Typing joins one step per
// word, Backspace and Delete runs one step each; the memory it holds is
// bounded.
#include <SDL.h>

#include <cstddef>
#include <deque>
#include <string>

class GuiUndoHistory {
public:
    // How an edit joins the step before it.
    enum Kind {
        kTyping,    // characters typed at the caret: one step per word
        kDeleting,  // Backspace or Delete of one character: a run is one step
        kWhole      // anything else (paste, cut, Return, a replaced selection): a step of its own
    };
    struct Caret {
        long cursor = 0;
        int selStart = -1, selEnd = -1;
    };
    struct Step {
        size_t from = 0;       // byte offset of the edit
        std::string removed;   // the bytes it took out
        std::string inserted;  // the bytes it put in
        Caret before;          // caret and selection before the step
        Kind kind = kWhole;
        Uint32 time = 0;       // tick of the step's last edit
    };

    // The history holds at most this many bytes of text (the newest step is
    // kept even when it alone is larger) and at most this many steps.
    static constexpr size_t kMaxBytes = size_t(4) << 20;
    static constexpr size_t kMaxSteps = 1000;
    // A pause this long while typing starts a new step.
    static constexpr Uint32 kPauseMs = 1000;

    // An edit replacing `removed` at byte `from` by `inserted`; it joins the
    // open step if its kind and place continue it. Undone steps are dropped.
    void record(size_t from, const std::string& removed, const std::string& inserted, const Caret& before, Kind kind,
                Uint32 now);
    // The next edit starts a step of its own (the caret moved).
    void closeStep() { mOpen = false; }
    void clear();

    bool canUndo() const { return mDone > 0; }
    bool canRedo() const { return mDone < mSteps.size(); }
    // The step to reverse or to do again; false when there is none.
    bool undo(Step& out);
    bool redo(Step& out);

    size_t stepCount() const { return mSteps.size(); }
    size_t bytes() const { return mBytes; }

private:
    bool joins(const Step& last, size_t from, const std::string& removed, const std::string& inserted, Kind kind,
               Uint32 now) const;
    void dropRedo();
    void trim();
    static size_t sizeOf(const Step& s) { return s.removed.size() + s.inserted.size(); }

    std::deque<Step> mSteps;
    size_t mDone = 0;  // steps done; the rest can be redone
    size_t mBytes = 0;
    bool mOpen = false;
};
