#pragma once
// Engine-internal: the boxes of static colliders in a hashed uniform grid, where the physics
// world's movers look up the statics under their fat boxes for trigger pairs: built and emptied
// in time linear in the boxes, unlike a tree. A cell's first entries sit in its hash slot (one
// lookup, one cache line pair); boxes spanning too many cells sit in one list that every lookup
// walks.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

class Collider2D;

class ColliderGrid {
public:
    static constexpr float kCell = 2.0f;
    static constexpr std::int64_t kMaxCells = 64;  // per box, before it goes to the big list

    struct Entry {
        float box[4];  // min x, min y, max x, max y
        Collider2D* collider;
    };
    // Where an entry sits, kept by its owner for the removal.
    struct Place {
        std::int32_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // cell range; empty while not in the grid
        bool big = false;
    };

    void Insert(Collider2D* c, const float box[4], Place& place) {
        const Entry e{{box[0], box[1], box[2], box[3]}, c};
        place = PlaceOf(box);
        if (place.big) {
            big_.push_back(e);
            return;
        }
        for (std::int32_t y = place.y0; y <= place.y1; ++y)
            for (std::int32_t x = place.x0; x <= place.x1; ++x) Push(SlotAt(x, y), e);
    }

    void Remove(const Collider2D* c, Place& place) {
        if (place.big) {
            for (std::size_t i = 0; i < big_.size(); ++i)
                if (big_[i].collider == c) {
                    big_[i] = big_.back();
                    big_.pop_back();
                    break;
                }
        } else {
            for (std::int32_t y = place.y0; y <= place.y1; ++y)
                for (std::int32_t x = place.x0; x <= place.x1; ++x)
                    if (const std::size_t s = Find(x, y); s != kNoSlot) Drop(slots_[s], c);
        }
        place = Place{};
    }

    // Where a lookup of this box starts; prefetching it ahead hides the table's cache misses.
    const void* Home(const float box[4]) const {
        if (slots_.empty()) return nullptr;
        const Place q = PlaceOf(box);
        return q.big ? nullptr : &slots_[HomeOf(KeyOf(q.x0, q.y0))];
    }

    // Calls fn(entry) once for each entry whose box overlaps `box` (edges included).
    template <typename Fn>
    void Query(const float box[4], Fn&& fn) const {
        for (const Entry& e : big_)
            if (Overlaps(e.box, box)) fn(e);
        if (used_ == 0) return;
        const Place q = PlaceOf(box);
        // An entry in several cells that the query also covers reports from the first of them,
        // which its box's lower corner names; a query of one cell meets each entry once anyway.
        const bool oneCell = !q.big && q.x0 == q.x1 && q.y0 == q.y1;
        const auto visit = [&](const Slot& slot) {
            ForEach(slot, [&](const Entry& e) {
                if (!Overlaps(e.box, box)) return;
                if (oneCell || (slot.x == std::max(CellOf(e.box[0]), q.x0) &&
                                slot.y == std::max(CellOf(e.box[1]), q.y0)))
                    fn(e);
            });
        };
        if (q.big ||
            static_cast<std::uint64_t>(q.x1 - q.x0 + 1) * static_cast<std::uint64_t>(q.y1 - q.y0 + 1) >
                used_) {
            // Larger than the table: every cell once.
            for (const Slot& slot : slots_)
                if (slot.count != kUnused &&
                    (q.big || (slot.x >= q.x0 && slot.x <= q.x1 && slot.y >= q.y0 && slot.y <= q.y1)))
                    visit(slot);
            return;
        }
        for (std::int32_t y = q.y0; y <= q.y1; ++y)
            for (std::int32_t x = q.x0; x <= q.x1; ++x)
                if (const std::size_t s = Find(x, y); s != kNoSlot) visit(slots_[s]);
    }

    void Clear() {
        slots_.clear();
        spills_.clear();
        big_.clear();
        mask_ = 0;
        used_ = 0;
        emptied_ = 0;
    }

private:
    static constexpr std::uint32_t kUnused = 0xffffffffu;  // a slot's count while it holds no cell
    static constexpr std::uint32_t kNone = 0xffffffffu;
    static constexpr std::size_t kNoSlot = ~std::size_t{0};
    static constexpr std::uint32_t kInline = 4;

    struct alignas(64) Slot {
        std::int32_t x = 0, y = 0;
        std::uint32_t count = kUnused;  // entries in the cell
        std::uint32_t spill = kNone;    // its entries past the inline ones, in spills_
        Entry inline_[kInline];
    };

    static bool Overlaps(const float a[4], const float b[4]) {
        return a[0] <= b[2] && b[0] <= a[2] && a[1] <= b[3] && b[1] <= a[3];
    }

    // Clamped so that the conversion stays defined far out. Floored by hand: without SSE4.1
    // std::floor is a library call, and a lookup makes four of these.
    static std::int32_t CellOf(float v) {
        const float c = std::clamp(v * (1.0f / kCell), -1e9f, 1e9f);
        if (c != c) return 0;  // NaN
        const auto i = static_cast<std::int32_t>(c);
        return i - (c < static_cast<float>(i) ? 1 : 0);
    }

    // Not finite, or spanning too many cells: big.
    static Place PlaceOf(const float box[4]) {
        Place p;
        if (!std::isfinite(box[0]) || !std::isfinite(box[1]) || !std::isfinite(box[2]) ||
            !std::isfinite(box[3])) {
            p.big = true;
            return p;
        }
        p.x0 = CellOf(box[0]);
        p.y0 = CellOf(box[1]);
        p.x1 = std::max(p.x0, CellOf(box[2]));
        p.y1 = std::max(p.y0, CellOf(box[3]));
        p.big = (static_cast<std::int64_t>(p.x1) - p.x0 + 1) * (static_cast<std::int64_t>(p.y1) - p.y0 + 1) >
                kMaxCells;
        return p;
    }

    template <typename Fn>
    void ForEach(const Slot& slot, Fn&& fn) const {
        const std::uint32_t n = std::min(slot.count, kInline);
        for (std::uint32_t i = 0; i < n; ++i) fn(slot.inline_[i]);
        if (slot.count > kInline)
            for (const Entry& e : spills_[slot.spill]) fn(e);
    }

    void Push(Slot& slot, const Entry& e) {
        if (slot.count < kInline) {
            if (slot.count == 0) --emptied_;
            slot.inline_[slot.count++] = e;
            return;
        }
        if (slot.spill == kNone) {
            slot.spill = static_cast<std::uint32_t>(spills_.size());
            spills_.emplace_back();
        }
        spills_[slot.spill].push_back(e);
        ++slot.count;
    }

    // The cell's last entry takes the removed one's place.
    void Drop(Slot& slot, const Collider2D* c) {
        const auto at = [&](std::uint32_t i) -> Entry& {
            return i < kInline ? slot.inline_[i] : spills_[slot.spill][i - kInline];
        };
        for (std::uint32_t i = 0; i < slot.count; ++i) {
            if (at(i).collider != c) continue;
            at(i) = at(slot.count - 1);
            if (slot.count > kInline) spills_[slot.spill].pop_back();
            if (--slot.count == 0) ++emptied_;
            return;
        }
    }

    static std::uint64_t KeyOf(std::int32_t x, std::int32_t y) {
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32 |
               static_cast<std::uint32_t>(y);
    }
    std::size_t HomeOf(std::uint64_t key) const {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask_;
    }

    std::size_t Find(std::int32_t x, std::int32_t y) const {
        if (slots_.empty()) return kNoSlot;
        for (std::size_t s = HomeOf(KeyOf(x, y));; s = (s + 1) & mask_) {
            const Slot& slot = slots_[s];
            if (slot.count == kUnused) return kNoSlot;
            if (slot.x == x && slot.y == y) return s;
        }
    }

    // The cell's slot, made when missing. Emptied cells stay until they are half the table.
    Slot& SlotAt(std::int32_t x, std::int32_t y) {
        if (const std::size_t s = Find(x, y); s != kNoSlot) return slots_[s];
        if ((used_ + 1) * 2 > slots_.size()) Rebuild();
        std::size_t s = HomeOf(KeyOf(x, y));
        while (slots_[s].count != kUnused) s = (s + 1) & mask_;
        Slot& slot = slots_[s];
        slot.x = x;
        slot.y = y;
        slot.count = 0;
        ++used_;
        ++emptied_;
        return slot;
    }

    // Drops the emptied cells and doubles the table when still half full.
    void Rebuild() {
        std::vector<Slot> old;
        old.swap(slots_);
        std::vector<std::vector<Entry>> oldSpills;
        oldSpills.swap(spills_);
        used_ -= emptied_;
        emptied_ = 0;
        std::size_t capacity = 256;
        while ((used_ + 1) * 2 > capacity) capacity *= 2;
        slots_.assign(capacity, Slot{});
        mask_ = capacity - 1;
        for (Slot& from : old) {
            if (from.count == kUnused || from.count == 0) continue;
            std::size_t s = HomeOf(KeyOf(from.x, from.y));
            while (slots_[s].count != kUnused) s = (s + 1) & mask_;
            Slot& to = slots_[s];
            to = from;
            if (from.spill != kNone) {
                if (from.count > kInline) {
                    to.spill = static_cast<std::uint32_t>(spills_.size());
                    spills_.push_back(std::move(oldSpills[from.spill]));
                } else {
                    to.spill = kNone;
                }
            }
        }
    }

    std::vector<Slot> slots_;
    std::vector<std::vector<Entry>> spills_;
    std::size_t mask_ = 0;
    std::size_t used_ = 0;     // slots holding a cell
    std::size_t emptied_ = 0;  // of them, cells with no entries
    std::vector<Entry> big_;
};

}  // namespace engine
