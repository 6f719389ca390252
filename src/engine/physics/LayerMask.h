#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Named object layers (0..31) and masks of them. A GameObject's layer is an index; physics
// filters contacts by the collision matrix (Physics2D) and queries by masks.
//
// Predefined names: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI",
// 8 "Characters", 9 "Obstacle". The game may name the other user layers (8..31) at start-up.
class LayerMask {
public:
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int mask) : value(mask) {}    // NOLINT: implicit, as masks are ints
    constexpr operator int() const { return value; }  // NOLINT

    // -1 (and a warning) for a name no layer has.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names are skipped with a warning.
    static int GetMask(std::initializer_list<std::string_view> names);
    static int GetMask(const std::vector<std::string>& names);
    // Names a user layer (8..31); built-in layers and out-of-range indices are refused (logged).
    static bool SetLayerName(int layer, std::string name);

    // Back to the predefined names (the physics world's reset calls it).
    static void ResetForTests();
};

}  // namespace engine
