#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DataRegistry;

// The sorting layers, back to front. "Default" always exists (added at the front when a list
// leaves it out). The game's list comes from sprites.json, section "sortingLayers" (records in
// order, each {"id": name}), through Load.
class SortingLayers {
public:
    static void Set(std::vector<std::string> backToFront);
    // Takes the "sortingLayer" records of the registry, in load order; keeps the list when none.
    static void Load(const DataRegistry& data);
    static void Register(DataRegistry& data);
    static void Reset();  // just "Default"

    static const std::vector<std::string>& Names();
    // Position back to front; an unknown name logs one warning per name and gives Default's.
    static int IndexOf(std::string_view name);
    static bool Exists(std::string_view name);
    static int DefaultIndex();
};

}  // namespace engine
