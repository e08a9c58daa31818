/*
 * Lets a standard container keep its storage at a chosen alignment, through the aligned forms of
 * operator new and delete.
 */
#pragma once

#include <cstddef>
#include <new>

namespace volnaris {

/** A std::vector allocator whose storage starts on an `Alignment`-byte boundary. */
template <class T, std::size_t Alignment>
struct AlignedAllocator {
    using value_type = T;
    // Spelled out because the standard's automatic rebind works only for templates with type
    // parameters alone, and Alignment is a value.
    template <class U>
    struct rebind {
        using other = AlignedAllocator<U, Alignment>;
    };

    AlignedAllocator() = default;
    template <class U>
    constexpr AlignedAllocator(const AlignedAllocator<U, Alignment>&) noexcept {}

    T* allocate(std::size_t n) {
        return static_cast<T*>(::operator new (n * sizeof(T), std::align_val_t{Alignment}));
    }
    void deallocate(T* p, std::size_t) noexcept {
        ::operator delete (p, std::align_val_t{Alignment});
    }

    template <class U>
    bool operator==(const AlignedAllocator<U, Alignment>&) const noexcept {
        // There is no state, so one instance may free another's memory.
        return true;
    }
};

}  // namespace volnaris
