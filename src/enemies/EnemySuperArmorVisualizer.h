#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Character;
class SegmentedBar;

// An enemy's fragment armour as a segmented bar: one segment a fragment of the chosen
// difficulty, the fragments left lit.
class EnemySuperArmorVisualizer : public engine::Component {
public:
    engine::Ref<Character> enemyCharacter;
    engine::Ref<SegmentedBar> segmentedBar;

    // Builds the segments for the enemy's armour count on this difficulty.
    void Initialize();
    void Update() override;
};
