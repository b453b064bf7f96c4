#pragma once
// An allocator for large byte buffers that must start zeroed: memory comes
// from calloc, which hands out fresh zero pages for large blocks, and
// elements are left as they are when constructed, so untouched pages cost
// no resident memory (a window-sized canvas that nothing draws into).
#include <cstdlib>
#include <new>

template <class T>
struct GuiZeroPageAllocator {
    using value_type = T;

    GuiZeroPageAllocator() = default;
    template <class U>
    GuiZeroPageAllocator(const GuiZeroPageAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t n)
    {
        if (void* p = std::calloc(n, sizeof(T)))
            return static_cast<T*>(p);
        throw std::bad_alloc();
    }
    void deallocate(T* p, std::size_t) noexcept { std::free(p); }

    // Value-initialisation would write every byte; calloc already zeroed them.
    template <class U>
    void construct(U* p) noexcept
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }

    template <class U>
    bool operator==(const GuiZeroPageAllocator<U>&) const noexcept
    {
        return true;
    }
    template <class U>
    bool operator!=(const GuiZeroPageAllocator<U>&) const noexcept
    {
        return false;
    }
};
