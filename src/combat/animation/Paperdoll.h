#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/util/Math.h"

namespace engine {
class SpriteRenderer;
class Transform;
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

    // A fighter's hand under `parent` (its visual, so the hand lifts and turns with it) at
    // `handPosition`: the overlay drawn just above `bodyRenderer` and, beside it, the invisible basis
    // whose poses the state machine `basisControllerId` plays. Becomes the character's
    // itemPaperdoll. Named "Item Hand" and "Item Hand Basis", so a fighter's clips can key the
    // basis at the path "Item Hand/Item Hand Basis". A missing controller leaves the basis
    // unposed: the hand then stays empty.
    static Paperdoll* Build(Character& character, engine::Transform& parent, engine::Vector3 handPosition,
                            const engine::SpriteRenderer* bodyRenderer, const std::string& basisControllerId);

    // Carries the hand over to another body of the same fighter (a transformed form), in the same
    // place on it and drawn just above `bodyRenderer`: the held item stays in sight.
    void MoveTo(engine::Transform& parent, const engine::SpriteRenderer* bodyRenderer);

    void Start() override;
    void LateUpdate() override;
};
