#pragma once
#include <string_view>

#include "engine/render/Sprite.h"

namespace engine {

class DataReader;
class DataRegistry;

// The placeholder sprites of data/sprites.json (type "sprite", section "sprites"):
//
//   { "sprites": [ { "id": "hero_idle", "size": [1, 1.5], "pivot": [0.5, 0], "color": "#e0a040",
//                    "label": "Hero", "pixelsPerUnit": 100, "border": [8, 8, 8, 8] } ] }
//
// size (world units, default [1, 1]), pivot (normalised, default centre), colour (default white),
// label (default the id), pixelsPerUnit (default 100) and nine-slice border in pixels (left, bottom,
// right, top; default none). Sprites live as long as the registry that loaded them.
class SpriteRegistry {
public:
    static constexpr const char* kType = "sprite";

    static void Register(DataRegistry& data);
    static Sprite Parse(DataReader& r);

    // nullptr for an unknown id.
    static const Sprite* Find(std::string_view id, const DataRegistry& data);
    static const Sprite* Find(std::string_view id);  // in DataRegistry::Main()
    // Never null: an unknown id logs one warning per id and gives Missing().
    static const Sprite& Get(std::string_view id, const DataRegistry& data);
    static const Sprite& Get(std::string_view id);
    // The stand-in for unknown sprites: magenta, labelled "?".
    static const Sprite& Missing();
};

}  // namespace engine
