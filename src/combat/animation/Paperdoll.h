#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
struct Sprite;
}  // namespace engine

class Character;

// The held-item overlay: the state machine animates an invisible basis renderer whose sprite
// name ends in a state digit, and the overlay shows the held item's sprite for that state.
class Paperdoll : public engine::Component {
public:
    engine::Ref<Character> character;
    engine::Ref<engine::SpriteRenderer> stateBasisRenderer;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    std::vector<const engine::Sprite*> sprites;  // by state

    // -1 without a held item or basis sprite; else the basis sprite name's last digit (0 when
    // it is not a digit).
    int GetCurrentBaseState() const;

    void Start() override;
    void LateUpdate() override;
};
