#pragma once
// Engine-internal: where a collider keeps the places of its pairs in one of the physics world's
// pair tables (see ColliderPairs.h). Most colliders have a few pairs: those sit in the collider
// itself, so building and tearing down a scene costs no allocation for them; more go to the
// object pools.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/core/ObjectPool.h"

namespace engine::detail {

class ColliderLinks {
public:
    static constexpr std::uint32_t kInline = 4;

    ColliderLinks() = default;
    ColliderLinks(const ColliderLinks&) = delete;
    ColliderLinks& operator=(const ColliderLinks&) = delete;
    ~ColliderLinks() {
        if (onHeap()) PoolGive(heap_, capacity_ * sizeof(std::uint32_t));
    }

    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }
    std::uint32_t& operator[](std::size_t i) { return data()[i]; }
    std::uint32_t operator[](std::size_t i) const { return data()[i]; }
    std::uint32_t back() const { return data()[size_ - 1]; }
    void push_back(std::uint32_t v) {
        if (size_ == capacity_) Grow();
        data()[size_++] = v;
    }
    void pop_back() { --size_; }
    void clear() { size_ = 0; }  // keeps its room, as a vector does

    std::uint32_t* data() { return onHeap() ? heap_ : local_; }
    const std::uint32_t* data() const { return onHeap() ? heap_ : local_; }

private:
    bool onHeap() const { return capacity_ > kInline; }
    void Grow() {
        const std::uint32_t capacity = capacity_ * 2;
        auto* grown = static_cast<std::uint32_t*>(PoolTake(capacity * sizeof(std::uint32_t)));
        std::memcpy(grown, data(), size_ * sizeof(std::uint32_t));
        if (onHeap()) PoolGive(heap_, capacity_ * sizeof(std::uint32_t));
        heap_ = grown;
        capacity_ = capacity;
    }

    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = kInline;
    union {
        std::uint32_t local_[kInline];
        std::uint32_t* heap_;
    };
};

}  // namespace engine::detail
