/*
 * Carries calls both ways between a fighter's combat code and its Animator. Combat code calls the
 * setters, which write named parameters and do nothing without an animator. Clips call the
 * registered hooks by name; the Event forms first turn a record id into data, then hand over to
 * the plain method. Awake and Start attach the controller to the armour and flip signals that
 * drive the status icon, and LateUpdate refreshes the blink. The action has to be wired by Start,
 * since nothing here subscribes later.
 */
#include "combat/animation/AnimationController.h"

#include <cmath>

#include "combat/animation/AnimatorParameters.h"
#include "combat/feedback/GameFlairController.h"
#include "combat/feedback/GameFlairValuesContainer.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterAction.h"
#include "combat/fighter/CharacterMovement.h"
#include "combat/fighter/ContinuousMovementData.h"
#include "combat/fighter/FighterMotionData.h"
#include "combat/fighter/FlippableObjectData.h"
#include "combat/hits/AttackHitValues.h"
#include "core/settings/GlobalSettings.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/data/DataRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "ui/audio/AudioFadeOther.h"
#include "ui/audio/ClipVolumeData.h"
#include "ui/audio/FadeOptionData.h"
#include "ui/audio/StaticAudioSource.h"
#include "ui/effects/InstantiatedEffect.h"

// The count alone decides: zero or less switches the whole icon object off and empties the text,
// anything above switches it on and prints the number. The sprite itself is left to
// UpdateStatusIcon.
void AnimationController::OnArmorChange(int /*level*/, int count) {
    if (!statusIconRenderer) return;
    if (count <= 0) {
        statusIconRenderer->gameObject()->SetActive(false);
        if (armorStatusText) armorStatusText->text.clear();
        return;
    }
    statusIconRenderer->gameObject()->SetActive(true);
    if (armorStatusText) armorStatusText->text = std::to_string(count);
}
// Picks one icon by priority: nothing while down or dead, then fragment armour, then sturdiness.
// It changes the sprite and text but not whether the icon object is active, which OnArmorChange
// controls.
void AnimationController::UpdateStatusIcon() {
    if (!statusIconRenderer) return;
    CharacterAction* a = characterAction.get();
    if (!a) return;
    if (a->isDown() || a->isDead) {
        statusIconRenderer->SetSprite(static_cast<const engine::Sprite*>(nullptr));
        if (armorStatusText) armorStatusText->text.clear();
        // UpdateBlinking writes the same parameter every third frame, so this holds only until its
        // next write if the action is still invulnerable.
        SetBlinking(false);
        return;
    }
    // Follows the action's own scale, whereas OnFlip works from the stored armorLocalScale;
    // whichever ran last wins.
    statusIconRenderer->transform()->SetLocalScale(a->transform()->localScale());
    // Both level and count must be positive. The early return keeps the number, which the sturdy
    // path below clears.
    if (a->fragmentArmorLevel > 0 && a->fragmentArmorCount > 0) {
        statusIconRenderer->SetSprite(GlobalSettings::fragmentArmorStatusIcon());
        if (armorStatusText) armorStatusText->text = std::to_string(a->fragmentArmorCount);
        return;
    }
    // Levels of 2 and above share one icon; zero or less shows none.
    if (a->sturdyLevel > 1)
        statusIconRenderer->SetSprite(GlobalSettings::sturdy2StatusIcon());
    else if (a->sturdyLevel == 1)
        statusIconRenderer->SetSprite(GlobalSettings::sturdy1StatusIcon());
    else
        statusIconRenderer->SetSprite(static_cast<const engine::Sprite*>(nullptr));
    if (armorStatusText) armorStatusText->text.clear();
}
void AnimationController::ActivateAttack(const AttackHitValues* attackHitValues) {
    if (characterAction) characterAction->DoAttack(attackHitValues);
}
// Does nothing for the base kind. It is registered through a pointer to a virtual member, so a
// clip event still reaches a subclass override.
void AnimationController::ActivateSpecial() {}
void AnimationController::StopAttack() {
    if (animator) animator->SetTrigger(AnimatorParameters::kCancelAttack);
}
// The counter goes in before the trigger, so a transition taken on the trigger already sees the
// current attack. Without an action the counter is 0.
void AnimationController::TriggerAttack() {
    if (!animator) return;
    animator->SetInteger(AnimatorParameters::kAttackCounter,
                         characterAction ? characterAction->attackCounter : 0);
    animator->SetTrigger(AnimatorParameters::kAttack);
}
// As with attacks, the variation is written before the trigger that uses it. With randomsFlinch
// off, the value from SetFlinchVariation stays in force.
void AnimationController::TriggerFlinch() {
    if (!animator) return;
    if (randomsFlinch)
        animator->SetInteger(AnimatorParameters::kFlinchRng, engine::Random::Range(0, flinchVariationsCount));
    animator->SetTrigger(AnimatorParameters::kFlinch);
}
// Lasts only while randomsFlinch is off, because TriggerFlinch otherwise draws a new value over
// it.
void AnimationController::SetFlinchVariation(int variationIndex) {
    if (animator) animator->SetInteger(AnimatorParameters::kFlinchRng, variationIndex);
}
void AnimationController::TriggerChargeAttack() {
    if (animator) animator->SetTrigger(AnimatorParameters::kChargeAttack);
}
void AnimationController::TriggerDashAttack() {
    if (animator) animator->SetTrigger(AnimatorParameters::kDashAttack);
}
void AnimationController::TriggerJumpAttack() {
    if (animator) animator->SetTrigger(AnimatorParameters::kJumpAttack);
}
void AnimationController::TriggerSpecialAttack() {
    if (animator) animator->SetTrigger(AnimatorParameters::kSpecialAttack);
}
void AnimationController::TriggerEndSpecialAttack() {
    if (animator) animator->SetTrigger(AnimatorParameters::kEndSpecial);
}
void AnimationController::CancelSpecial() {
    if (animator) animator->SetTrigger(AnimatorParameters::kCancelSpecial);
}
void AnimationController::StartBlock() {
    if (animator) animator->SetBool(AnimatorParameters::kBlocking, true);
}
void AnimationController::EndBlock() {
    if (animator) animator->SetBool(AnimatorParameters::kBlocking, false);
}
void AnimationController::TriggerJump() {
    if (animator) animator->SetTrigger(AnimatorParameters::kJump);
}
// The three gait setters all clear dashing first, so choosing a gait also ends a dash; the speed
// parameter is an index (0, 1 or 2), not a measured velocity.
void AnimationController::SetToIdle() {
    if (animator) animator->SetBool(AnimatorParameters::kDashing, false);
    if (animator) animator->SetInteger(AnimatorParameters::kMovementSpeed, 0);
}
void AnimationController::SetToWalking() {
    if (animator) animator->SetBool(AnimatorParameters::kDashing, false);
    if (animator) animator->SetInteger(AnimatorParameters::kMovementSpeed, 1);
}
void AnimationController::SetToRunning() {
    if (animator) animator->SetBool(AnimatorParameters::kDashing, false);
    if (animator) animator->SetInteger(AnimatorParameters::kMovementSpeed, 2);
}
void AnimationController::TriggerDodgeRollAnimation() {
    if (animator) animator->SetTrigger(AnimatorParameters::kDodgeRoll);
}
// Leaves the movement speed index alone, so the gait set before the dash is still there after
// EndDash.
void AnimationController::StartDash() {
    if (animator) animator->SetBool(AnimatorParameters::kDashing, true);
}
void AnimationController::EndDash() {
    if (animator) animator->SetBool(AnimatorParameters::kDashing, false);
}
void AnimationController::StartCharge() {
    if (animator) animator->SetBool(AnimatorParameters::kCharging, true);
}
void AnimationController::EndCharge() {
    if (animator) animator->SetBool(AnimatorParameters::kCharging, false);
}
void AnimationController::StartGrab() {
    if (animator) animator->SetBool(AnimatorParameters::kHasGrab, true);
}
void AnimationController::EndGrab() {
    if (animator) animator->SetBool(AnimatorParameters::kHasGrab, false);
}
void AnimationController::TriggerGrabThrow() {
    if (animator) animator->SetTrigger(AnimatorParameters::kGrabThrow);
}
void AnimationController::SetBeingGrabbed(bool isBeingGrabbed) {
    if (animator) animator->SetBool(AnimatorParameters::kGrabbed, isBeingGrabbed);
}
void AnimationController::SetGrabbedTimer(float time) {
    if (animator) animator->SetFloat(AnimatorParameters::kGrabbedTimer, time);
}
// Fires the one-shot pick-up and also raises the lasting item flag, which stays up until
// TriggerDropItem or SetHasItem(false) lowers it.
void AnimationController::TriggerPickUp() {
    if (animator) animator->SetTrigger(AnimatorParameters::kPickUp);
    if (animator) animator->SetBool(AnimatorParameters::kHasItem, true);
}
// Does not lower the item flag; the caller has to do that separately when the item has left the
// hand.
void AnimationController::TriggerThrowItem() {
    if (animator) animator->SetTrigger(AnimatorParameters::kThrowItem);
}
// Despite its name this fires no trigger: it only lowers the item flag.
void AnimationController::TriggerDropItem() {
    if (animator) animator->SetBool(AnimatorParameters::kHasItem, false);
}
void AnimationController::SetHasItem(bool hasItem) {
    if (animator) animator->SetBool(AnimatorParameters::kHasItem, hasItem);
}
void AnimationController::TriggerKnockBack() {
    if (animator) animator->SetTrigger(AnimatorParameters::kKnockBack);
}
void AnimationController::SetKnockUpTimer(float timer) {
    if (animator) animator->SetFloat(AnimatorParameters::kKnockUpTimer, timer);
}
// Down is a held Bool, not a trigger: it stays true until TriggerGetUp, and neither death nor
// revival resets it here.
void AnimationController::TriggerDown() {
    if (animator) animator->SetBool(AnimatorParameters::kDown, true);
}
void AnimationController::TriggerGetUp() {
    if (animator) animator->SetBool(AnimatorParameters::kDown, false);
}
void AnimationController::TriggerDeath() {
    if (animator) animator->SetTrigger(AnimatorParameters::kDeath);
}
void AnimationController::TriggerRevive() {
    if (animator) animator->SetTrigger(AnimatorParameters::kRevive);
}
void AnimationController::TriggerSwapIn() {
    if (animator) animator->SetTrigger(AnimatorParameters::kSwapIn);
}
void AnimationController::TriggerSwapOut() {
    if (animator) animator->SetTrigger(AnimatorParameters::kSwapOut);
}
void AnimationController::TriggerVictory() {
    if (animator) animator->SetTrigger(AnimatorParameters::kVictory);
}
void AnimationController::SetBlinking(bool isBlinking) {
    if (animator) animator->SetBool(AnimatorParameters::kBlinking, isBlinking);
}
// Sets the speed of the animator as a whole, not of one state, so a caller that changes it for one
// move must set it back.
void AnimationController::SetAnimationSpeed(float speed) {
    if (animator) animator->SetSpeed(speed);
}
void AnimationController::StartDodgeRollInvulnerable() {
    if (characterAction) characterAction->SetInvulnerableTimer(0.5f);
}
void AnimationController::RemoveInvulnerabe() {
    if (characterAction) characterAction->RemoveInvulnerabe();
}
void AnimationController::RemoveFragmentArmor() {
    if (characterAction) characterAction->RemoveFragmentArmor();
}
void AnimationController::EndDodgeRoll() {
    if (characterMovement) characterMovement->EndDodgeRoll();
}
void AnimationController::StartContinuousMovement(const ContinuousMovementData* movementData) {
    if (characterMovement) characterMovement->SetContinuousMovement(movementData);
}
void AnimationController::StopContinuousMovement() {
    if (characterMovement) characterMovement->StopContinuousMovement();
}
void AnimationController::SwapInEnd() {
    if (characterAction) characterAction->OnSwapInEnd();
}
void AnimationController::SwapOutEnd() {
    if (characterAction) characterAction->OnSwapOutEnd();
}
// A null clip means silence; PlayAudioEvent relies on this when it passes on the result of its
// lookup.
void AnimationController::PlayAudio(const ClipVolumeData* audioClipVolumeData) {
    if (audioClipVolumeData) StaticAudioSource::Play(audioClipVolumeData);
}
// Anchored to the action's transform when there is one, otherwise to this object's.
void AnimationController::SetFlair(const GameFlairValuesContainer* flairValuesContainer) {
    GameFlairController::SetFlair(flairValuesContainer,
                                  characterAction ? characterAction->transform() : transform());
}
void AnimationController::InstantiateObject(const std::string& templateName) {
    engine::GameObject* go =
        Instantiate(templateName, transform()->position(), engine::Quaternion::identity());
    if (!go) return;
    // Replaces the template's own scale with 1 or -1 on x; use InstantiateFlippableObject where
    // the authored size must survive.
    go->transform()->SetLocalScale({FacesLeft() ? -1.0f : 1.0f, 1.0f, 1.0f});
    go->SetActive(true);
}
void AnimationController::InstantiateFlippableObject(const FlippableObjectData* data) {
    if (!data || !data->Object) return;
    const float s = FacesLeft() ? -1.0f : 1.0f;
    // The offset is mirrored whether or not the object itself flips: at x 10 with a facing offset
    // of 2, the object lands at 12 facing right and at 8 facing left.
    const engine::Vector3 at =
        transform()->position() + engine::Vector3(s * data->facingOffset, data->heightOffset, 0.0f);
    engine::GameObject* go = Instantiate(data->Object, at, engine::Quaternion::identity());
    if (!go) return;
    if (data->flipsWithCharacter) {
        engine::Vector3 scale = go->transform()->localScale();
        // Multiplying keeps the template's size: an x scale of 0.5 becomes -0.5 facing left.
        scale.x *= s;
        go->transform()->SetLocalScale(scale);
    }
    go->SetActive(true);
}
// Takes a copy from the effect, then sets its facing, place and parent, and switches it on last so
// that it is not active in its former place. A null instance means nothing is shown.
void AnimationController::InstantiateEffect(InstantiatedEffect* effect) {
    if (!effect) return;
    InstantiatedEffect* instance = effect->GetInstance();
    if (!instance) return;
    const float s = FacesLeft() ? -1.0f : 1.0f;
    engine::Vector3 offset = effect->GetOffset();
    // Offset and scale are mirrored under separate settings: ignoreFacing keeps the offset
    // unmirrored, while flipsOnFacing alone governs the scale.
    if (FacesLeft() && !effect->ignoreFacing) offset.x = -offset.x;
    engine::Transform* t = instance->transform();
    if (effect->flipsOnFacing) {
        // Set, not multiplied: a pooled copy comes back with its last facing.
        engine::Vector3 scale = t->localScale();
        // Taking the absolute value first drops the old sign: a copy left at -2 becomes 2 facing
        // right and -2 facing left.
        scale.x = std::abs(scale.x) * s;
        t->SetLocalScale(scale);
    }
    engine::Transform* origin = characterAction ? characterAction->transform() : transform();
    const engine::Vector3 base = origin->position();
    // Only x and y of the offset count. Depth comes from this object, even when the base position
    // comes from the action.
    t->SetPosition({base.x + offset.x, base.y + offset.y, transform()->position().z});
    if (effect->isParentedToOrigin) t->SetParent(origin, true);
    instance->gameObject()->SetActive(true);
}
// The first argument of StartFade gives the direction: false fades in, true fades out.
void AnimationController::FadeIn(const FadeOptionData& option) {
    AudioFadeOther::StartFade(false, option);
}

void AnimationController::FadeOut(const FadeOptionData& option) {
    AudioFadeOther::StartFade(true, option);
}

// An id with no matching record starts no fade and logs nothing; FadeOutEvent behaves the same
// way.
void AnimationController::FadeInEvent(const engine::MethodArg& arg) {
    const std::string id = EventArgId(arg);
    if (const auto* o =
            engine::DataRegistry::Main().Find<FadeOptionData>(FighterMotionData::kFadeOptionType, id))
        FadeIn(*o);
}

void AnimationController::FadeOutEvent(const engine::MethodArg& arg) {
    const std::string id = EventArgId(arg);
    if (const auto* o =
            engine::DataRegistry::Main().Find<FadeOptionData>(FighterMotionData::kFadeOptionType, id))
        FadeOut(*o);
}

// Switches off the topmost object of the hierarchy, and so everything beneath it, while
// DisableCharacter stops at the fighter's own object.
void AnimationController::DisableRootTransform() {
    transform()->root()->gameObject()->SetActive(false);
}
void AnimationController::DisableCharacter() {
    if (Character* c = FighterOf()) c->gameObject()->SetActive(false);
}
// Destroys the object that holds the action, which need not be the one this controller sits on.
void AnimationController::DestroyCharacter() {
    if (characterAction) Destroy(characterAction->gameObject());
}
// Argument kinds other than a string or a reference yield an empty id, which the callers then look
// up or reject.
std::string AnimationController::EventArgId(const engine::MethodArg& arg) {
    if (const auto* s = std::get_if<std::string>(&arg)) return *s;
    if (const auto* r = std::get_if<engine::AssetRef>(&arg)) return r->id;
    return {};
}

// Unlike the other lookups by id, a missing attack is logged, with the id and the object's name.
void AnimationController::ActivateAttackEvent(const engine::MethodArg& arg) {
    const std::string id = EventArgId(arg);
    const auto* values = AttackHitValues::Find(id, engine::DataRegistry::Main());
    if (!values) {
        engine::Log::Warning("ActivateAttack: no attack \"" + id + "\" on " + name());
        return;
    }
    // Goes through the virtual method, so a subclass can change what a hit frame does.
    ActivateAttack(values);
}
void AnimationController::StartContinuousMovementEvent(const engine::MethodArg& arg) {
    const std::string id = EventArgId(arg);
    if (const auto* m = ContinuousMovementData::Find(id)) StartContinuousMovement(m);
}
void AnimationController::PlayAudioEvent(const engine::MethodArg& arg) {
    const std::string id = EventArgId(arg);
    if (id.empty()) return;
    PlayAudio(ClipVolumeData::Get(id));
}
void AnimationController::SetFlairEvent(const engine::MethodArg& arg) {
    const std::string id = EventArgId(arg);
    SetFlair(GameFlairValuesContainer::Find(id, engine::DataRegistry::Main()));
}
void AnimationController::InstantiateFlippableObjectEvent(const engine::MethodArg& arg) {
    const std::string id = EventArgId(arg);
    InstantiateFlippableObject(
        engine::DataRegistry::Main().Find<FlippableObjectData>(FlippableObjectData::kType, id));
}
// The reference points into the map, so filling it stores the prototype for later events. If
// building fails, the entry stays empty and the next event tries again.
void AnimationController::InstantiateEffectEvent(const std::string& templateName) {
    // The effect's prototype is built once per fighter and kept switched off; GetInstance copies
    // it (or draws from its pool) and applies its quality gate.
    engine::Ref<InstantiatedEffect>& proto = effectPrototypes_[templateName];
    if (!proto) {
        engine::GameObject* go = Instantiate(templateName, transform());
        if (!go) return;
        // The prototype serves only as a source for copies and must not play itself;
        // InstantiateEffect activates the copy instead.
        go->SetActive(false);
        proto = go->GetComponent<InstantiatedEffect>();
        if (!proto) {
            engine::Log::Warning("InstantiateEffect: template \"" + templateName + "\" has no effect");
            // Removes the object just built; otherwise each further event with this template would
            // leave another one behind.
            Destroy(go);
            return;
        }
    }
    InstantiateEffect(proto.get());
}
// Starts from the stored scale, not the current one, so repeated calls do not toggle: a stored x
// of 0.5 gives -0.5 for every flipped call.
void AnimationController::OnFlip(bool isFlipped) {
    if (!statusIconRenderer) return;
    engine::Vector3 scale = armorLocalScale;
    if (isFlipped) scale.x = -scale.x;
    statusIconRenderer->transform()->SetLocalScale(scale);
}
// Runs on frames 0, 3, 6 and so on. A missing action counts as not blinking and a missing movement
// component as grounded.
void AnimationController::UpdateBlinking() {
    if (engine::Time::frameCount() % 3 != 0) return;
    CharacterAction* a = characterAction.get();
    const bool airborne = characterMovement && characterMovement->isAirborne();
    SetBlinking(a && a->isInvulnerable() && !airborne && !a->isSpecialAttackMode);
}
// Takes the icon's scale before subscribing, because OnFlip needs it as its base.
void AnimationController::Awake() {
    if (statusIconRenderer) armorLocalScale = statusIconRenderer->transform()->localScale();
    Subscribe();
}

// Second chance for what Awake could not do. The scale is read again only if not yet subscribed;
// after that a flip may have mirrored the icon, and a negative x would become the base.
void AnimationController::Start() {
    // Parts wired after the controller was added (builders set fields after AddComponent).
    if (statusIconRenderer && !subscribed_.value)
        armorLocalScale = statusIconRenderer->transform()->localScale();
    Subscribe();
}

// Runs from both Awake and Start but takes effect once, on the first call that finds an action.
void AnimationController::Subscribe() {
    if (subscribed_.value || !characterAction) return;
    // Without the flag, Start would add the handlers a second time and each signal would be
    // handled twice.
    subscribed_.value = true;
    // The virtual, so a subclass override receives it. Tied to this controller's life.
    characterAction->OnArmorChange.Add([this](int level, int count) { OnArmorChange(level, count); }, this,
                                       LifeToken());
    // The fighter must be reachable by now, since the flag prevents another attempt at hooking the
    // flip signal.
    if (Character* c = FighterOf())
        c->OnFlipChange.Add([this](bool flipped) { OnFlip(flipped); }, this, LifeToken());
}

// Prefers the action's own link and searches this object's parents only if that gives nothing; the
// result can be null.
Character* AnimationController::FighterOf() const {
    if (characterAction) {
        if (Character* c = characterAction->character()) return c;
    }
    return GetComponentInParent<Character>(true);
}

// Without a fighter the answer is false, so spawned objects face right.
bool AnimationController::FacesLeft() const {
    Character* c = FighterOf();
    return c && c->isFlipped;
}
void AnimationController::LateUpdate() {
    UpdateBlinking();
}
