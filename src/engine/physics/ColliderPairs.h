#pragma once
// Engine-internal: a table of collider pairs for the physics world. Pairs sit densely in one array
// (a step walks them all), are found by their two colliders through an open-addressing index
// (without reading the colliders), and each collider lists the slots of its own pairs, so
// removing a collider touches only its pairs.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/physics/ColliderLinks.h"

namespace engine {

class Collider2D;

template <typename Data>
class ColliderPairs {
public:
    static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
    // Where a collider keeps the positions of its pairs in this table.
    using Links = detail::ColliderLinks Collider2D::*;

    struct Pair {
        Collider2D* a = nullptr;  // the lower address
        Collider2D* b = nullptr;
        std::uint32_t linkA = 0;  // its place in a's links
        std::uint32_t linkB = 0;
        Data data{};
    };

    explicit ColliderPairs(Links links) : links_(links) {}

    std::size_t size() const { return pairs_.size(); }
    Pair& operator[](std::uint32_t i) { return pairs_[i]; }

    std::uint32_t Find(Collider2D* x, Collider2D* y) const {
        if (slots_.empty()) return kNone;
        const Key key = KeyOf(x, y);
        for (std::size_t s = Home(key);; s = (s + 1) & mask_) {
            if (slots_[s].index == kNone) return kNone;
            if (slots_[s].key == key) return slots_[s].index;
        }
    }

    // Where a lookup of x and y starts, for prefetching; null while the table is empty.
    const void* SlotOf(Collider2D* x, Collider2D* y) const {
        return slots_.empty() ? nullptr : &slots_[Home(KeyOf(x, y))];
    }

    // The pair of x and y (either order), added with default data when missing.
    std::uint32_t Insert(Collider2D* x, Collider2D* y, bool& inserted) {
        if ((pairs_.size() + 1) * 2 > slots_.size()) Grow();
        const Key key = KeyOf(x, y);
        std::size_t s = Home(key);
        for (; slots_[s].index != kNone; s = (s + 1) & mask_)
            if (slots_[s].key == key) {
                inserted = false;
                return slots_[s].index;
            }
        inserted = true;
        const auto index = static_cast<std::uint32_t>(pairs_.size());
        slots_[s] = {key, index};
        Pair p;
        p.a = key.a;
        p.b = key.b;
        p.linkA = Link(key.a, index);
        p.linkB = Link(key.b, index);
        pairs_.push_back(p);
        return index;
    }

    // The last pair moves into the freed place: walk backwards, or stay on `i` after erasing it.
    void Erase(std::uint32_t i) {
        Pair& p = pairs_[i];
        Unlink(p.a, p.linkA);
        Unlink(p.b, p.linkB);
        RemoveSlot(Key{p.a, p.b});
        const auto last = static_cast<std::uint32_t>(pairs_.size() - 1);
        if (i != last) {
            pairs_[i] = pairs_[last];
            Moved(i);
        }
        pairs_.pop_back();
    }

    // Calls fn(pair) for each pair of c, then removes them.
    template <typename Fn>
    void EraseAllOf(Collider2D* c, Fn&& fn) {
        detail::ColliderLinks& links = c->*links_;
        while (!links.empty()) {
            const std::uint32_t i = links.back();
            fn(pairs_[i]);
            Erase(i);
        }
    }

    // Removes the pairs of c that `keep` turns down.
    template <typename Keep>
    void EraseOf(Collider2D* c, Keep&& keep) {
        detail::ColliderLinks& links = c->*links_;
        // An erase swaps c's last link into the freed place, one already seen: walk backwards.
        for (std::size_t j = links.size(); j-- > 0;)
            if (!keep(pairs_[links[j]])) Erase(links[j]);
    }

    void Clear() {
        for (Pair& p : pairs_) {
            (p.a->*links_).clear();
            (p.b->*links_).clear();
        }
        pairs_.clear();
        slots_.clear();
        mask_ = 0;
    }

private:
    struct Key {
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
        bool operator==(const Key&) const = default;
    };
    struct Slot {
        Key key;
        std::uint32_t index = kNone;
    };

    static Key KeyOf(Collider2D* x, Collider2D* y) { return x < y ? Key{x, y} : Key{y, x}; }

    std::size_t Home(const Key& key) const {
        const auto a = reinterpret_cast<std::uintptr_t>(key.a), b = reinterpret_cast<std::uintptr_t>(key.b);
        const std::uint64_t h = (a ^ (b * 0x9E3779B97F4A7C15ull)) * 0xBF58476D1CE4E5B9ull;
        return static_cast<std::size_t>(h >> 32) & mask_;
    }

    std::uint32_t Link(Collider2D* c, std::uint32_t index) {
        detail::ColliderLinks& links = c->*links_;
        links.push_back(index);
        return static_cast<std::uint32_t>(links.size() - 1);
    }

    // Swap-removes a link; the pair whose link moved learns its new place.
    void Unlink(Collider2D* c, std::uint32_t link) {
        detail::ColliderLinks& links = c->*links_;
        const std::uint32_t moved = links.back();
        links[link] = moved;
        links.pop_back();
        if (link == links.size()) return;
        Pair& q = pairs_[moved];
        (q.a == c ? q.linkA : q.linkB) = link;
    }

    // pairs_[i] now holds the pair that was last: point its slot and links at i.
    void Moved(std::uint32_t i) {
        const auto old = static_cast<std::uint32_t>(pairs_.size() - 1);
        Pair& p = pairs_[i];
        for (std::size_t s = Home(Key{p.a, p.b});; s = (s + 1) & mask_)
            if (slots_[s].index == old) {
                slots_[s].index = i;
                break;
            }
        (p.a->*links_)[p.linkA] = i;
        (p.b->*links_)[p.linkB] = i;
    }

    // Linear probing with backward-shift deletion: no tombstones, lookups stay short.
    void RemoveSlot(const Key& key) {
        std::size_t s = Home(key);
        while (slots_[s].key != key || slots_[s].index == kNone) s = (s + 1) & mask_;
        for (std::size_t next = (s + 1) & mask_;; next = (next + 1) & mask_) {
            if (slots_[next].index == kNone) break;
            const std::size_t home = Home(slots_[next].key);
            // The entry at `next` may fill the hole unless its home lies in (s, next].
            const bool stays = s <= next ? (home > s && home <= next) : (home > s || home <= next);
            if (stays) continue;
            slots_[s] = slots_[next];
            s = next;
        }
        slots_[s] = Slot{};
    }

    void Grow() {
        const std::size_t capacity = slots_.empty() ? 64 : slots_.size() * 2;
        slots_.assign(capacity, Slot{});
        mask_ = capacity - 1;
        for (std::uint32_t i = 0; i < pairs_.size(); ++i) {
            const Key key{pairs_[i].a, pairs_[i].b};
            std::size_t s = Home(key);
            while (slots_[s].index != kNone) s = (s + 1) & mask_;
            slots_[s] = {key, i};
        }
    }

    Links links_;
    std::vector<Pair> pairs_;
    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
};

}  // namespace engine
