#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class Character;

// An enemy's floating HP bar (and the boss bar's HP part): shows for visibilityDuration after each
// change when visibleOnHitOnly, with the element icon, the level and the localised name.
class EnemyHpVisualizer : public engine::Component {
public:
    engine::Ref<Character> enemyCharacter;
    engine::Ref<engine::GameObject> vitalObject;  // the bar's root
    engine::Ref<engine::Image> imageHPBar;
    bool visibleOnHitOnly = true;
    float visibilityDuration = 1.0f;
    engine::Ref<engine::Image> typeImage;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> nameText;
    float visibilityTimer = 0.0f;
    bool setsScale = true;
    bool previousFlip = false;

    // Binds the bar to an enemy (a boss bar is bound after it is made); none unbinds it.
    void SetEnemy(Character* enemy);
    void Init();
    void OnHpChange(float rate);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Subscribe();
    engine::Ref<Character> subscribed_;
};
