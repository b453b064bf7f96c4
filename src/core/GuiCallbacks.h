#pragma once
// The callbacks a control calls directly when something happens to it,
// beside the command ids it sends through the window and the engine: one
// assigned (`field = fn`, the single listener, null for none) and any number
// added (`field(fn)`, or push_back), called in that order by call().
#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class GuiCallbacks {
public:
    using Callback = std::function<void(Args...)>;

    GuiCallbacks() = default;
    GuiCallbacks(const GuiCallbacks&) = delete;
    GuiCallbacks& operator=(const GuiCallbacks&) = delete;

    GuiCallbacks& operator=(Callback cb)
    {
        mAssigned = std::move(cb);
        return *this;
    }
    void operator()(Callback cb)
    {
        if (cb)
            mAdded.push_back(std::move(cb));
    }
    void push_back(Callback cb) { (*this)(std::move(cb)); }

    explicit operator bool() const { return mAssigned || !mAdded.empty(); }
    // A callback may add others or replace the assigned one: they count from
    // the next call on.
    void call(Args... args) const
    {
        if (Callback assigned = mAssigned)
            assigned(args...);
        for (size_t i = 0, n = mAdded.size(); i < n && i < mAdded.size(); ++i) {
            Callback cb = mAdded[i];
            cb(args...);
        }
    }

private:
    Callback mAssigned;
    std::vector<Callback> mAdded;
};
