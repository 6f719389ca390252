#pragma once
// The free lists behind Object::operator new (see Object.h), also open to the small blocks that
// objects keep beside them (a component list, a kept matrix): a teardown gives each back with a
// push, not a free. Main thread only, like the objects. Sanitizer builds use the plain heap, so
// that a use after free is still caught.
//
// Memory comes in chunks of 2 MB (on large pages where the system has them), kept for the run.
// Each size cuts runs of 64 KB of its own from them, so cells of one size lie together: a walk
// over every GameObject, or every collider, reads only their memory.
#include <cstddef>
#include <vector>

namespace engine::detail {

// A block of `bytes` (16-byte aligned); blocks above 1 KB come from the plain heap.
void* PoolTake(std::size_t bytes);
// Gives back a block taken with the same size.
void PoolGive(void* p, std::size_t bytes) noexcept;

// Bytes of the cells now handed out to living objects, components and their blocks (0 in
// sanitizer builds, which use the plain heap).
std::size_t PooledObjectBytes();

// For the containers objects keep: their room comes from the same free lists.
template <typename T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <typename U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}  // NOLINT: rebinding is implicit
    T* allocate(std::size_t n) { return static_cast<T*>(PoolTake(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { PoolGive(p, n * sizeof(T)); }
    template <typename U>
    bool operator==(const PoolAllocator<U>&) const noexcept {
        return true;
    }
};
template <typename T>
using PooledVector = std::vector<T, PoolAllocator<T>>;

}  // namespace engine::detail
