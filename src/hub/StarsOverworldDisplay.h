#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// The hub's story-star counter, written once when the hub starts.
class StarsOverworldDisplay : public engine::Component {
public:
    engine::Ref<engine::Text> textStarsCount;

    void Start() override;
};
