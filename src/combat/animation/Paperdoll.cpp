#include "combat/animation/Paperdoll.h"

#include <cctype>

#include "combat/fighter/Character.h"
#include "engine/render/SpriteRenderer.h"

void Paperdoll::Start() {
    if (!stateBasisRenderer) return;
    stateBasisRenderer->SetSprite(static_cast<const engine::Sprite*>(nullptr));
    stateBasisRenderer->color = engine::Color(1.0f, 1.0f, 1.0f, 0.0f);
}

int Paperdoll::GetCurrentBaseState() const {
    if (!character || !character->hasItem()) return -1;
    if (!stateBasisRenderer || !stateBasisRenderer->sprite) return -1;
    const std::string& name = stateBasisRenderer->sprite->id;
    if (name.empty()) return 0;
    const unsigned char last = static_cast<unsigned char>(name.back());
    return std::isdigit(last) ? last - '0' : 0;
}

void Paperdoll::LateUpdate() {
    if (!spriteRenderer) return;
    const int state = GetCurrentBaseState();
    const bool shown = state >= 0 && state < static_cast<int>(sprites.size());
    spriteRenderer->SetSprite(shown ? sprites[static_cast<std::size_t>(state)] : nullptr);
}
