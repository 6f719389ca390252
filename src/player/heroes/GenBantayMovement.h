#pragma once
#include "engine/core/Ref.h"
#include "player/PlayerMovement.h"

class GenBantayAnimationController;

// The dog general's movement: the rage body runs and idles with him, and he neither jumps nor
// rolls while a body other than the movement's own is on.
class GenBantayMovement : public PlayerMovement {
public:
    engine::Ref<GenBantayAnimationController> rageAnimationController;

    void Jump() override;
    void Idle() override;
    void Run(engine::Vector2 direction) override;
    // Held enemies are let go first.
    void DodgeRoll() override;

private:
    bool CurrentBodyOn() const;
};
