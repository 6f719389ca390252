#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

// Where a drawable sits in the draw order.
struct DrawKey {
    int layer = 0;               // sorting layer index, back to front
    int order = 0;               // order within the layer
    float z = 0;                 // world z: farther (larger z) draws first
    std::uint64_t sequence = 0;  // hierarchy order, the last tie-break
};

// Back-to-front order of drawables: sorting layer, then order in layer, then depth, then the
// order they were collected in.
struct DrawOrder {
    static bool Before(const DrawKey& a, const DrawKey& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        return a.sequence < b.sequence;
    }
    template <class T, class KeyOf>
    static void Sort(std::vector<T>& items, KeyOf keyOf) {
        std::stable_sort(items.begin(), items.end(),
                         [&](const T& a, const T& b) { return Before(keyOf(a), keyOf(b)); });
    }
};

}  // namespace engine
