#pragma once
#include <string>
#include <vector>

#include "core/rules/BezeirCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class AudioSource;
class Collider2D;
}  // namespace engine

class Character;

// A stage prop that hurts and knocks up the fighters standing in its trigger: 2 x the stage level
// a hit, at most one hazard hit every kCooldown seconds for a fighter whatever hazards it stands
// in. The base hazard's animation times its hits (animation events call HitTargets); the spike
// and the enemies' proximity mine derive from it.
class StageHazzard : public engine::Component {
public:
    static constexpr float kCooldown = 0.75f;  // shared by every hazard

    bool hitsAirborne = true;              // carried; the hits do not read it
    std::vector<std::string> hitTags;      // tags of the fighters it hits
    bool isOnContinueAudioSource = false;  // a looping sound follows the start sound
    BezeirCurve knockUpCurve;
    std::vector<engine::Ref<Character>> collidedCharacterList;  // inside the trigger now
    float delay = 0.0f;                                         // seconds before its animation starts
    engine::Ref<engine::Animator> animator;                     // the one on its object when not set
    engine::Ref<engine::AudioSource> startAudioSource;
    engine::Ref<engine::AudioSource> continueAudioSource;
    engine::Ref<engine::AudioSource> endAudioSource;

    // --- Virtual operations, in this order ------------------------------------------------------
    // The animator held still; StartAnimation after `delay`.
    virtual void OnStart();
    // The animator at speed 1.
    virtual void StartAnimation();
    // Each fighter inside once, within the shared cooldown; nothing while the battle is paused.
    virtual void HitTargets();
    // 2 x the running stage's level; 0 outside a stage.
    virtual int GetDamage();
    // Kept once when its tag is in hitTags.
    virtual void OnEnter(Character* character);
    virtual void OnExit(Character* character);

    // The fighter of a "Player" or "Enemy" collider: on its object, else on its parent.
    static Character* CharacterOf(const engine::Collider2D* collider);

    void Awake() override;
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    KLONDERS_METHODS(StageHazzard, engine::Component, {"StartAnimation", &StageHazzard::StartAnimation},
                     {"HitTargets", &StageHazzard::HitTargets})
};
