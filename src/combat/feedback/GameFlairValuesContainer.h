#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "combat/feedback/GameFlairValues.h"

namespace engine {
class DataRegistry;
}

// Flairs played together as one group.
struct CombinedFlair {
    std::vector<GameFlairValues> gameFlairs;
};

// A flair as design data (data/combat/flair.json, type "flair", section "flairs"): groups played
// one after another. An OVERRIDE container ends every running flair; an ADDITIVE one runs beside.
//
//   { "id": "hit", "blendMode": "ADDITIVE", "linkedFlairs": [
//       { "gameFlairs": [ { "type": "SHAKE", "direction": "RIGHT", "intensity": 1, "duration": 0.15,
//                           "curve": [[0, 1], [1, 0]] } ] } ] }
//
// Per type: SHAKE direction (UP), intensity (1), duration (1), curve (linear); ZOOM intensity,
// duration, curve; TIME_SPEED duration, curve; CAMERA_FOCUS focusType (SELF | PLAYER), immediate,
// duration; OVERLAY overlayType (OVERLAY | UNDERLAY | OVERLAY_TEXT), duration, gradient, text.
struct GameFlairValuesContainer {
    static constexpr const char* kType = "flair";
    enum class BlendMode { OVERRIDE = 0, ADDITIVE = 1 };

    std::string id;
    BlendMode blendMode = BlendMode::OVERRIDE;
    std::vector<CombinedFlair> linkedFlairs;

    static const GameFlairValuesContainer* Find(std::string_view id, const engine::DataRegistry& data);
    static void Register(engine::DataRegistry& data);
};
