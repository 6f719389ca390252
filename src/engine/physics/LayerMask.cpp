/*
 * Keeps one table of 32 layer names for the whole process and turns names into layer indices and
 * bit masks. Lookups go through Registry, which fills in the predefined names on its first call,
 * so a caller needs no setup step. SetLayerName refuses a name another layer holds, which keeps
 * each name pointing at one layer. ResetForTests puts the predefined table back and drops the
 * names set since.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/internal/PhysicsWorld.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

constexpr int kLayers = 32;
constexpr int kFirstUserLayer = 8;

// Allocated once and never freed, so the table stays usable even while other static objects are
// being destroyed at exit.
std::array<std::string, kLayers>& Names() {
    static auto* names = new std::array<std::string, kLayers>();
    return *names;
}

void Predefine() {
    auto& n = Names();
    // Clearing comes first so that names given to user layers do not survive a reset; 3, 6 and 7
    // stay unnamed.
    for (auto& s : n) s.clear();
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    n[8] = "Characters";
    n[9] = "Obstacle";
}

std::array<std::string, kLayers>& Registry() {
    // The comma expression runs Predefine as part of initialising a static, so it happens once,
    // before the first caller sees the table.
    static bool ready = (Predefine(), true);
    (void)ready;
    return Names();
}

// Exact, case-sensitive match.
int Find(std::string_view name) {
    // Unnamed layers hold empty strings, so without this check an empty name would match the first
    // of them, such as layer 3.
    if (name.empty()) return -1;
    const auto& n = Registry();
    for (int i = 0; i < kLayers; ++i)
        if (n[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

int MaskOf(std::string_view name) {
    int layer = Find(name);
    if (layer < 0) {
        Log::Warning("LayerMask.GetMask: no layer is named '" + std::string(name) + "'; skipped");
        return 0;
    }
    // "Water" is layer 4 and gives 16; "Characters" and "Obstacle" together give 256 | 512 = 768.
    // The shift is unsigned because layer 31 lands on the sign bit, which makes that mask a
    // negative int.
    return static_cast<int>(1u << layer);
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    int layer = Find(name);
    if (layer < 0) Log::Warning("LayerMask.NameToLayer: no layer is named '" + std::string(name) + "'");
    return layer;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayers) return {};
    return Registry()[static_cast<std::size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view n : names) mask |= MaskOf(n);
    return mask;
}

int LayerMask::GetMask(const std::vector<std::string>& names) {
    int mask = 0;
    for (const auto& n : names) mask |= MaskOf(n);
    return mask;
}

bool LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < kFirstUserLayer || layer >= kLayers) {
        Log::Error("LayerMask.SetLayerName: layer " + std::to_string(layer) + " is not a user layer (8..31)");
        return false;
    }
    // Giving a layer the name it already has passes. So does an empty name, which Find does not
    // match: it leaves the layer unnamed.
    int existing = Find(name);
    if (existing >= 0 && existing != layer) {
        Log::Error("LayerMask.SetLayerName: '" + name + "' already names layer " + std::to_string(existing));
        return false;
    }
    PhysicsWorld::Get();  // so the engine's reset restores the names
    Registry()[static_cast<std::size_t>(layer)] = std::move(name);
    return true;
}

void LayerMask::ResetForTests() {
    // Uses up the one-time setup first, so no later Registry call runs Predefine again.
    Registry();
    Predefine();
}

}  // namespace engine
