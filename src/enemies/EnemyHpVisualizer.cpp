/*
 * Mirrors a fighter's hit points into a fill bar, driven by the vital's change event instead of
 * reading the vital every frame. Binding subscribes and draws the current rate at once. Each later
 * change refills the bar, refreshes the labels and restarts the countdown that Update runs down.
 * Start and SetEnemy end in the same subscription step, so the enemy may be assigned before or
 * after the component starts.
 */
#include "enemies/EnemyHpVisualizer.h"

#include <string>

#include "combat/fighter/Character.h"
#include "combat/vitals/Vital.h"
#include "core/rules/WeaknessTriangle.h"
#include "core/settings/LocalizationTermConstants.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void EnemyHpVisualizer::SetEnemy(Character* enemy) {
    enemyCharacter = enemy;
    Subscribe();
}

void EnemyHpVisualizer::Start() {
    Subscribe();
}

void EnemyHpVisualizer::Subscribe() {
    // The handler is taken off the fighter it was put on, which subscribed_ remembers, because
    // enemyCharacter may already name another. This also makes a repeated call harmless: one
    // handler is left, not two.
    if (Character* old = subscribed_.get(); old && old->hpVital) old->hpVital->OnVitalChange.RemoveTag(this);
    subscribed_ = nullptr;
    Character* enemy = enemyCharacter.get();
    if (!enemy) return;
    if (Vital* hp = enemy->hpVital.get()) {
        hp->OnVitalChange.Add([this](float rate) { OnHpChange(rate); }, this, LifeToken());
        subscribed_ = enemy;
        // A new binding counts as a change, so the bar appears filled without waiting for a first
        // hit.
        OnHpChange(hp->GetRate());
    }
    // Needed for an enemy without a vital, which still gets its icon, level and name.
    Init();
}

void EnemyHpVisualizer::OnDestroy() {
    if (Character* old = subscribed_.get(); old && old->hpVital) old->hpVital->OnVitalChange.RemoveTag(this);
}

void EnemyHpVisualizer::Init() {
    Character* enemy = enemyCharacter.get();
    if (!enemy) return;
    if (engine::Image* icon = typeImage.get()) icon->SetSprite(WeaknessTriangle::GetIcon(enemy->element));
    if (engine::Text* level = levelText.get()) level->SetText(std::to_string(enemy->level));
    if (engine::Text* label = nameText.get())
        label->SetText(LocalizationTermConstants::GetLocalized(enemy->name()));
}

void EnemyHpVisualizer::OnHpChange(float rate) {
    if (engine::Image* bar = imageHPBar.get()) bar->SetFillAmount(rate);
    Init();
    if (engine::GameObject* root = vitalObject.get()) root->SetActive(true);
    visibilityTimer = visibilityDuration;
}

void EnemyHpVisualizer::Update() {
    Character* enemy = enemyCharacter.get();
    if (!enemy) return;
    visibilityTimer -= engine::Time::deltaTime();
    if (visibleOnHitOnly && visibilityTimer <= 0.0f)
        if (engine::GameObject* root = vitalObject.get()) root->SetActive(false);
    // The scale is copied only when the flip changes. previousFlip starts false, so the bar keeps
    // its own scale until the enemy first flips.
    if (setsScale && enemy->isFlipped != previousFlip) {
        transform()->SetLocalScale(enemy->transform()->localScale());
        previousFlip = enemy->isFlipped;
    }
}
