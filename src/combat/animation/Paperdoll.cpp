/*
 * Shows a held item in a fighter's hand by reading a pose from one renderer and drawing on
 * another. Build makes the two objects and links them to the fighter, and Start blanks the basis
 * and makes it transparent. From then on LateUpdate turns the basis sprite's name into a state and
 * uses that state as an index into sprites. Build leaves sprites empty, so the overlay draws
 * nothing until that list is filled.
 */
#include "combat/animation/Paperdoll.h"

#include <cctype>

#include "combat/fighter/Character.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/DataRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/util/Log.h"

namespace {

void SortAbove(engine::SpriteRenderer& overlay, engine::SpriteRenderer& basis,
               const engine::SpriteRenderer* body) {
    // Without a body both renderers keep the sorting they have. With a body at order 5, the basis
    // gets 5 and the overlay 6.
    if (!body) return;
    overlay.sortingLayerName = body->sortingLayerName;
    overlay.sortingOrder = body->sortingOrder + 1;
    basis.sortingLayerName = body->sortingLayerName;
    basis.sortingOrder = body->sortingOrder;
}

}  // namespace

Paperdoll* Paperdoll::Build(Character& character, engine::Transform& parent, engine::Vector3 handPosition,
                            const engine::SpriteRenderer* bodyRenderer,
                            const std::string& basisControllerId) {
    const std::string owner = character.gameObject()->name();
    engine::GameObject* hand = engine::GameObject::Create("Item Hand");
    hand->transform()->SetParent(&parent, false);
    hand->transform()->SetLocalPosition(handPosition);
    auto* overlay = hand->AddComponent<engine::SpriteRenderer>();
    engine::GameObject* basis = engine::GameObject::Create("Item Hand Basis");
    basis->transform()->SetParent(hand->transform(), false);
    auto* basisRenderer = basis->AddComponent<engine::SpriteRenderer>();
    SortAbove(*overlay, *basisRenderer, bodyRenderer);
    auto* animator = basis->AddComponent<engine::Animator>();
    if (auto controller = engine::DataRegistry::Main().FindShared<engine::AnimatorController>(
            engine::AnimatorController::kType, basisControllerId))
        animator->SetController(std::move(controller));
    else
        engine::Log::Warning("Paperdoll: no animator controller \"" + basisControllerId + "\" for " + owner +
                             "'s hand");
    auto* doll = hand->AddComponent<Paperdoll>();
    doll->character = &character;
    doll->stateBasisRenderer = basisRenderer;
    doll->spriteRenderer = overlay;
    character.itemPaperdoll = doll;
    return doll;
}

void Paperdoll::MoveTo(engine::Transform& parent, const engine::SpriteRenderer* bodyRenderer) {
    // Passing false keeps the local position, so the hand sits at the same offset on the new
    // parent.
    transform()->SetParent(&parent, false);
    if (spriteRenderer && stateBasisRenderer) SortAbove(*spriteRenderer, *stateBasisRenderer, bodyRenderer);
}

void Paperdoll::Start() {
    if (!stateBasisRenderer) return;
    stateBasisRenderer->SetSprite(static_cast<const engine::Sprite*>(nullptr));
    // Zero alpha hides the basis while its sprite, set later by the state machine, can still be
    // read.
    stateBasisRenderer->color = engine::Color(1.0f, 1.0f, 1.0f, 0.0f);
}

int Paperdoll::GetCurrentBaseState() const {
    if (!character || !character->hasItem()) return -1;
    if (!stateBasisRenderer || !stateBasisRenderer->sprite) return -1;
    const std::string& name = stateBasisRenderer->sprite->id;
    if (name.empty()) return 0;
    // isdigit is undefined for negative char values, hence the unsigned cast. Just one digit
    // counts: "hand3" gives 3, "hand12" gives 2.
    const unsigned char last = static_cast<unsigned char>(name.back());
    return std::isdigit(last) ? last - '0' : 0;
}

void Paperdoll::LateUpdate() {
    if (!spriteRenderer) return;
    const int state = GetCurrentBaseState();
    // A state of -1 or past the end of the list clears the overlay: with 2 sprites, state 2 shows
    // nothing.
    const bool shown = state >= 0 && state < static_cast<int>(sprites.size());
    spriteRenderer->SetSprite(shown ? sprites[static_cast<std::size_t>(state)] : nullptr);
}
