#pragma once
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// An object shown for a range of counts (the burst combo display).
struct RangeBasedObject {
    int min = 0;
    int max = 0;
    engine::Ref<engine::GameObject> shownObject;

    bool IsWithingRange(int range) const { return min <= range && range <= max; }
};
