#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

// The dimmer that darkens the play area during big moves (bosses' and heroes' skills). One
// shared instance, made on first use and kept for the scene: shown over the active play area at
// the asked opacity, hidden when the longest request so far ends. A request that ends earlier
// than the pending one changes the opacity but not the end.
class BlackMask : public engine::Component {
public:
    engine::Ref<engine::GameObject> mask;  // the object shown and hidden
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    // Game time at which the current dimming ends; 0 for a new instance, so that the mask of an
    // earlier scene leaves no end behind.
    float hideTime = 0.0f;

    // The shared instance; made when there is none.
    static BlackMask* Instance();
    static void Show(float opacity, float duration);
    void Hide();

    KLONDERS_METHODS(BlackMask, engine::Component, {"Hide", &BlackMask::Hide})

private:
    static inline engine::Ref<BlackMask> instance_;
};
