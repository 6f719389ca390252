/*
 * Takes a number from the manager, fills it in and shows it until DestroyObject gives it back.
 * ShowDamage switches the object on only after its text and place are set, and Release switches it
 * off before the pool takes it.
 */
#include "combat/feedback/DamageText.h"

#include "combat/feedback/DamageTextManager.h"
#include "engine/render/TextMesh.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"

void DamageText::ShowDamage(int damage, engine::Vector3 position, DamageTextType type) {
    DamageText* text =
        DamageTextManager::instance ? DamageTextManager::instance->GetDamageText(type) : nullptr;
    if (!text) {
        engine::Log::Warning("Damage Text not loaded! ");
        return;
    }
    const float dx = engine::Random::Range(-text->positionRandom.x, text->positionRandom.x);
    const float dy = engine::Random::Range(-text->positionRandom.y, text->positionRandom.y);
    text->transform()->SetPosition({position.x + dx, position.y + dy, position.z});
    if (text->textMesh) text->textMesh->text = std::to_string(damage);
    text->transform()->SetAsLastSibling();
    text->gameObject()->SetActive(true);
}

void DamageText::SetColorByType(DamageTextType type) {
    const auto index = static_cast<std::size_t>(type);
    // A negative type turns into a huge index in the cast, so this one size test rejects it too.
    if (textMesh && index < colors.size()) textMesh->color = colors[index];
}

void DamageText::Release() {
    gameObject()->SetActive(false);
    PooledObject::Release();
}

void DamageText::DestroyObject() {
    Release();
}
