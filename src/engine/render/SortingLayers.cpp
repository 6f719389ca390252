/*
 * Keeps one process-wide list of layer names whose positions are the draw ranks, back to front.
 * Register describes the records to the data registry, Load passes their ids to Set, and renderers
 * then turn names into ranks with IndexOf.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>
#include <set>

#include "engine/data/DataRegistry.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

struct SortingLayerRecord {
    std::string id;
};

std::vector<std::string>& Layers() {
    static std::vector<std::string> layers{"Default"};
    return layers;
}

// The transparent comparator lets IndexOf look up a string_view without building a string.
std::set<std::string, std::less<>>& Warned() {
    static std::set<std::string, std::less<>> warned;
    return warned;
}

}  // namespace

// {"Back", "Front"} becomes {"Default", "Back", "Front"}, so every given layer moves up one index;
// a list that names "Default" keeps it where it stands.
void SortingLayers::Set(std::vector<std::string> backToFront) {
    if (std::find(backToFront.begin(), backToFront.end(), "Default") == backToFront.end())
        backToFront.insert(backToFront.begin(), "Default");
    Layers() = std::move(backToFront);
    // A name warned about under the old list can warn again under the new one.
    Warned().clear();
}

void SortingLayers::Register(DataRegistry& data) {
    data.RegisterType<SortingLayerRecord>("sortingLayer", "sprites.json", "sortingLayers",
                                          [](DataReader& r) { return SortingLayerRecord{r.RecordId()}; });
}

void SortingLayers::Load(const DataRegistry& data) {
    std::vector<std::string> ids = data.Ids("sortingLayer");
    if (!ids.empty()) Set(std::move(ids));
}

void SortingLayers::Reset() {
    Set({"Default"});
}

const std::vector<std::string>& SortingLayers::Names() {
    return Layers();
}

int SortingLayers::DefaultIndex() {
    auto& l = Layers();
    // Relies on Set keeping "Default" in the list; without it this would return the list's size,
    // an index past the end.
    return static_cast<int>(std::find(l.begin(), l.end(), "Default") - l.begin());
}

bool SortingLayers::Exists(std::string_view name) {
    auto& l = Layers();
    return std::find(l.begin(), l.end(), name) != l.end();
}

// The first match wins if a name is listed twice.
int SortingLayers::IndexOf(std::string_view name) {
    auto& l = Layers();
    for (std::size_t i = 0; i < l.size(); ++i)
        if (l[i] == name) return static_cast<int>(i);
    if (Warned().find(name) == Warned().end()) {
        Warned().emplace(name);
        Log::Warning("Sorting layer \"" + std::string(name) + "\" does not exist; drawing it in \"Default\"");
    }
    return DefaultIndex();
}

}  // namespace engine
