// BlockPool: free lists of small memory blocks, one list per size in steps of 16 bytes up to
// 1 KiB, for what the game makes and drops every few frames: bodies' coroutine frames, routines,
// the engine's body entries and the bus's records. A released block waits on the list of its
// size for the next request of that size, so a game in its steady state asks the heap for
// nothing. Blocks come from ::operator new and are never handed back: a list holds at most as
// many blocks as were ever alive at once. Larger requests go to the heap as they are.
// The lists serve the thread that first used them (the game's); on any other thread (a strategy
// thinking on its worker) requests and releases go to the heap, so the lists need no lock.
// With AddressSanitizer a block on a list is poisoned past its link to the next: a use after its
// release is reported.
#pragma once

#include <atomic>
#include <cstddef>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define TARNEEB_POOL_POISON 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARNEEB_POOL_POISON 1
#endif
#endif
#if TARNEEB_POOL_POISON
#include <sanitizer/asan_interface.h>
#endif

namespace BlockPool {

inline constexpr std::size_t kStep = 16;
inline constexpr std::size_t kLargest = 1024;

namespace detail {
inline constexpr std::size_t kSizes = kLargest / kStep;

struct FreeBlock {
    FreeBlock* next;
};

struct Lists {
    FreeBlock* head[kSizes] = {};
    std::atomic<const void*> owner{nullptr};  // the address of the owning thread's mark
};

inline constinit Lists lists{};
inline thread_local char threadMark = 0;

// A block on a list keeps its first step readable: the leak checker follows the list's links
// only through memory that is not poisoned.
inline void Poison([[maybe_unused]] void* block, [[maybe_unused]] std::size_t bytes) {
#if TARNEEB_POOL_POISON
    if (bytes > kStep) ASAN_POISON_MEMORY_REGION(static_cast<char*>(block) + kStep, bytes - kStep);
#endif
}
inline void Unpoison([[maybe_unused]] void* block, [[maybe_unused]] std::size_t bytes) {
#if TARNEEB_POOL_POISON
    ASAN_UNPOISON_MEMORY_REGION(block, bytes);
#endif
}

/// Whether the calling thread is the one the lists serve; the first caller becomes it.
inline bool OnOwnerThread() {
    const void* mark = &threadMark;
    const void* owner = lists.owner.load(std::memory_order_relaxed);
    if (owner == mark) return true;
    if (owner) return false;
    return lists.owner.compare_exchange_strong(owner, mark) || owner == mark;
}
}  // namespace detail

/// A block of at least `bytes` bytes, aligned as ::operator new aligns.
inline void* Allocate(std::size_t bytes) {
    if (bytes > kLargest) return ::operator new(bytes);
    const std::size_t size = bytes ? (bytes + kStep - 1) / kStep : 1;
    // Every block of a list's size is made whole, whichever thread asks: any may join a list.
    if (!detail::OnOwnerThread()) return ::operator new(size * kStep);
    detail::FreeBlock*& head = detail::lists.head[size - 1];
    if (detail::FreeBlock* block = head) {
        detail::Unpoison(block, size * kStep);
        head = block->next;
        return block;
    }
    return ::operator new(size * kStep);
}

/// Gives back a block that Allocate(bytes) returned, with the same `bytes`.
inline void Release(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    if (bytes > kLargest || !detail::OnOwnerThread()) {
        ::operator delete(block);
        return;
    }
    const std::size_t size = bytes ? (bytes + kStep - 1) / kStep : 1;
    detail::FreeBlock*& head = detail::lists.head[size - 1];
    auto* freed = static_cast<detail::FreeBlock*>(block);
    freed->next = head;
    head = freed;
    detail::Poison(block, size * kStep);
}

/// A standard allocator over the pool, for std::allocate_shared and containers.
template <class T>
struct Allocator {
    using value_type = T;
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "the pool aligns as ::operator new does");

    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept {}

    T* allocate(std::size_t n) { return static_cast<T*>(Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { Release(p, n * sizeof(T)); }
    /// An object an allocator made is of the very type it was made as: its destructor is named,
    /// not looked up, so a record of the bus (whose destructor is virtual) goes without a call
    /// through its table at every release.
    template <class U>
    void destroy(U* p) noexcept {
        p->U::~U();
    }
    template <class U>
    bool operator==(const Allocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace BlockPool
