/*
 * Keeps the steps in one deque split by mDone: those before it can be undone, those from it on can
 * be redone. Recording first drops the redo part, then extends the last step or appends one, then
 * trims from the old end. mBytes follows each of these changes.
 */
#include "text/GuiUndoHistory.h"

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n'; }

}  // namespace

void GuiUndoHistory::clear()
{
    mSteps.clear();
    mDone = 0;
    mBytes = 0;
    mOpen = false;
}

// A word ends with the blanks after it: the first letter after a blank
// starts the next step.
bool GuiUndoHistory::joins(const Step& last, size_t from, const std::string& removed, const std::string& inserted,
                           Kind kind, Uint32 now) const
{
    // The unsigned difference stays right when the tick counter wraps.
    if (!mOpen || kind != last.kind || kind == kWhole || now - last.time > kPauseMs)
        return false;
    if (kind == kTyping) {
        if (!removed.empty() || from != last.from + last.inserted.size() || inserted.empty())
            return false;
        // After "ab", a blank still joins; after "ab ", a "c" does not.
        return !(isSpace(last.inserted.back()) && !isSpace(inserted.front()));
    }
    if (!inserted.empty() || !last.inserted.empty())
        return false;
    // With last.from at 5, a Backspace of one byte comes at 4 (4 + 1 == 5), a Delete at 5 again.
    return from + removed.size() == last.from || from == last.from;
}

void GuiUndoHistory::record(size_t from, const std::string& removed, const std::string& inserted,
                            const Caret& before, Kind kind, Uint32 now)
{
    if (removed.empty() && inserted.empty())
        return;
    // Must come first, so that back() is the last step done.
    dropRedo();
    if (!mSteps.empty() && joins(mSteps.back(), from, removed, inserted, kind, now)) {
        Step& last = mSteps.back();
        if (kind == kTyping) {
            last.inserted += inserted;
        } else if (from == last.from) {
            last.removed += removed;  // Delete: the next character
        } else {
            last.removed.insert(0, removed);  // Backspace: the character before
            last.from = from;
        }
        last.time = now;
        mBytes += removed.size() + inserted.size();
    } else {
        Step step;
        step.from = from;
        step.removed = removed;
        step.inserted = inserted;
        step.before = before;
        step.kind = kind;
        step.time = now;
        mBytes += sizeOf(step);
        mSteps.push_back(std::move(step));
        ++mDone;
    }
    mOpen = kind != kWhole;
    trim();
}

void GuiUndoHistory::dropRedo()
{
    while (mSteps.size() > mDone) {
        mBytes -= sizeOf(mSteps.back());
        mSteps.pop_back();
    }
}

void GuiUndoHistory::trim()
{
    // No redo steps exist here, so mDone equals the step count and falls with it.
    while (mSteps.size() > 1 && (mBytes > kMaxBytes || mSteps.size() > kMaxSteps)) {
        mBytes -= sizeOf(mSteps.front());
        mSteps.pop_front();
        --mDone;
    }
}

bool GuiUndoHistory::undo(Step& out)
{
    // Typing after an undo must not extend an older step.
    mOpen = false;
    if (!canUndo())
        return false;
    // The step stays in the deque for redo; only mDone moves.
    out = mSteps[--mDone];
    return true;
}

bool GuiUndoHistory::redo(Step& out)
{
    mOpen = false;
    if (!canRedo())
        return false;
    out = mSteps[mDone++];
    return true;
}
