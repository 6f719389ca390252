#pragma once
#include "combat/projectiles/ThrownObject.h"
#include "engine/util/Math.h"

// A smoke punch: a thrown object that starts at an offset from its thrower (mirrored when the
// thrower faces left, optionally random within a box) and faces its flight. The mayor throws
// them from its clips; the playable heroes throw them too.
class SecondHandSmoke : public ThrownObject {
public:
    engine::Vector2 spawnOffset;
    bool randomSpawnOffset = false;
    engine::Vector2 spawnMaxOffset;  // the far corner of the random box

    // The base reset, then the start position, the facing, and the object switched on.
    void ResetValues() override;
    // Without a thrower the punch keeps its own position.
    void SetStartPosition();
    // The clip's end: hidden, or destroyed with destroyOnEnd.
    void Hide();
    void OnEnd() override;
    // The clips call it; the punch hits through its flight alone.
    void ActivateAttack() {}

    KLONDERS_METHODS(SecondHandSmoke, ThrownObject, {"Hide", &SecondHandSmoke::Hide},
                     {"ActivateAttack", &SecondHandSmoke::ActivateAttack})
};
