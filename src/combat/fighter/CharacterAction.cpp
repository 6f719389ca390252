/*
 * Keeps a fighter's combat state as countdown timers, counters and flags, and carries out its
 * attacks and reactions. The frame pass runs the timers down; some act as they run out, ending a
 * grab, a throw or a combo. An attack queries the hit boxes in its area into reused buffers,
 * offers each one the same hit properties and then either reports the hits or breaks the combo.
 * Grabs link two fighters, and either side can end the link. Movement, animation and knock-up are
 * partners that may be absent, so calls to them are guarded.
 */
#include "combat/fighter/CharacterAction.h"

#include "combat/animation/ActionClips.h"
#include "combat/animation/AnimationController.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterMovement.h"
#include "combat/fighter/KnockUpController.h"
#include "combat/hits/AttackHitValues.h"
#include "combat/hits/OnHitEffect.h"
#include "combat/projectiles/ThrownObject.h"
#include "core/settings/GlobalSettings.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/util/Log.h"
#include "ui/audio/StaticAudioSource.h"

Character* CharacterAction::character() const {
    // Looked up on first use and kept; while nothing is found, each call searches again, so this
    // also works before Start.
    if (!character_) character_ = GetComponent<Character>();
    return character_.get();
}

CharacterMovement* CharacterAction::movement() const {
    Character* c = character();
    return c ? c->movement.get() : nullptr;
}

// --- Start-up and the frame pass --------------------------------------------------------------

void CharacterAction::Start() {
    AddStart();
}

void CharacterAction::Update() {
    ImportantUpdate();
}

void CharacterAction::OnDestroy() {
    // The listener captures this object, so it must leave the event before the object goes away.
    if (flipSource_) flipSource_->OnFlipChange.RemoveTag(this);
}

void CharacterAction::AddStart() {
    InitializeNonAllocProperties();
    // The counter starts full; UpdateDownTimerAndGetUp fills it again once it is spent.
    downCounter = battleStats.maxAttackToDown;
    Character* c = character();
    if (!c) return;
    // Parts left unset on the template are the ones on the same object.
    if (!c->action) c->action = this;
    if (!c->movement) c->movement = GetComponent<CharacterMovement>();
    if (!c->hitBox) c->hitBox = GetComponent<HitBox>();
    if (!knockUpController) knockUpController = GetComponent<KnockUpController>();
    if (!animationController) animationController = GetComponent<AnimationController>();
    // Leaving the old event first keeps a repeated start from adding the listener twice.
    if (flipSource_) flipSource_->OnFlipChange.RemoveTag(this);
    flipSource_ = c;
    c->OnFlipChange.Add([this](bool flipped) { OnOwnFlip(flipped); }, this);
    // The event tells only of later flips, so the present facing is applied by hand.
    OnOwnFlip(c->isFlipped);
}

void CharacterAction::OnOwnFlip(bool flipped) {
    engine::Vector3 scale = flipped ? engine::Vector3(-1.0f, 1.0f, 1.0f) : engine::Vector3(1.0f, 1.0f, 1.0f);
    // Every hit turns the target toward its attacker; an unchanged facing must not make the
    // physics world rebuild the fighter's colliders.
    if (transform()->localScale() != scale) transform()->SetLocalScale(scale);
}

void CharacterAction::ImportantUpdate() {
    UpdateGrabTimer();
    UpdateInvulnerableTimer();
    UpdateDownTimer();
    UpdateFlinchTimer();
    UpdateAttackTimer();
    UpdateThrownTimer();
    UpdateAttackCounterTimer();
}

void CharacterAction::UpdateGrabTimer() {
    if (grabTimer <= 0.0f) return;
    // Resistance scales the countdown: at 2, a grab with 1 second on the timer lasts half a
    // second.
    grabTimer -= engine::Time::deltaTime() * battleStats.grabResistance;
    if (animationController) animationController->SetGrabbedTimer(grabTimer);
    if (grabTimer <= 0.0f) ReleaseFromGrab();
}

void CharacterAction::UpdateInvulnerableTimer() {
    if (invulnerableTimer <= 0.0f) return;
    invulnerableTimer -= engine::Time::deltaTime();
    if (invulnerableTimer < 0.0f) invulnerableTimer = 0.0f;
}

void CharacterAction::UpdateDownTimer() {
    // Only counts down and never stands the fighter up. UpdateDownTimerAndGetUp subtracts the
    // frame time from the same timer, so using both in one frame would halve the time on the
    // ground.
    if (downTimer > 0.0f) downTimer -= engine::Time::deltaTime();
}

void CharacterAction::UpdateThrownTimer() {
    if (thrownTimer <= 0.0f) return;
    thrownTimer -= engine::Time::deltaTime();
    // Reached only in the frame that crosses zero, since the guard above stops later calls; the
    // fighter gets up once per throw.
    if (thrownTimer <= 0.0f) GetUp();
}

void CharacterAction::StartDownClip() {
    // Without clips the fixed down time stands in, so the fighter still stays down for a while.
    downTimer = actionClips ? actionClips->mDownClip.GetDesiredDuration() : kDownTime;
    if (animationController) animationController->TriggerDown();
}

void CharacterAction::StartGetUpClip() {
    // Rising occupies the attack timer for the length of the clip; without clips it is 0.
    attackTimer = actionClips ? engine::AnimationClip::LengthOf(actionClips->getUpClip) : 0.0f;
    if (animationController) animationController->TriggerGetUp();
}

bool CharacterAction::UpdateDownTimerAndGetUp() {
    if (downTimer <= 0.0f) return false;
    downTimer -= engine::Time::deltaTime();
    // A dead fighter stays down. Its timer has run out by then, so later calls stop at the first
    // check and it does not rise from here.
    if (downTimer > 0.0f || isDead) return false;
    GetUp();
    // True is returned only in the frame the fighter gets up with its counter spent, and the
    // counter is refilled then. Getting up with some of it left returns false and keeps the
    // remainder.
    if (downCounter > 0) return false;
    downCounter = battleStats.maxAttackToDown;
    return true;
}

void CharacterAction::UpdateFlinchTimer() {
    if (flinchTimer > 0.0f) flinchTimer -= engine::Time::deltaTime();
}

void CharacterAction::UpdateAttackTimer() {
    if (attackTimer > 0.0f) attackTimer -= engine::Time::deltaTime();
}

void CharacterAction::UpdateAttackCounterTimer() {
    if (attackCounterTimer <= 0.0f) return;
    attackCounterTimer -= engine::Time::deltaTime();
    if (attackCounterTimer <= 0.0f) {
        attackCounterTimer = 0.0f;
        // The combo window closed without a new step, so the next attack starts from the first
        // clip.
        attackCounter = 0;
    }
}

// --- Attacks ----------------------------------------------------------------------------------

void CharacterAction::Stop() {
    if (animationController) animationController->StopAttack();
}

void CharacterAction::Attack() {
    EndCharge();
    EndBlock();
    if (CharacterMovement* m = movement()) m->EndDash();
    // The counter indexes the clip list, so it is checked at both ends. A skipped step has already
    // ended the charge, block and dash, but leaves the attack type and timer untouched.
    if (!actionClips || attackCounter < 0 ||
        attackCounter >= static_cast<int>(actionClips->mAttackClips.size())) {
        engine::Log::Warning("CharacterAction: " + name() + " has no attack clip for combo step " +
                             std::to_string(attackCounter) + "; the step is skipped");
        return;
    }
    const ModifiedClip& clip = actionClips->mAttackClips[static_cast<std::size_t>(attackCounter)];
    float aspd = character() ? character()->computedAspd : 1.0f;
    attackType = AttackType::BASIC;
    // Attack speed shortens the attack: a length of 0.6 seconds at speed 1.5 occupies the fighter
    // for 0.4 seconds. The same time is handed on below, so the animation speed returns to normal
    // as the attack ends.
    attackTimer = clip.mLenght() / aspd;
    SetAttackSpeed(aspd * clip.scaledSpeed(), attackTimer);
    if (animationController) animationController->TriggerAttack();
}

void CharacterAction::ItemAttack() {
    if (CharacterMovement* m = movement()) m->EndDash();
}

void CharacterAction::DashAttack() {
    if (CharacterMovement* m = movement()) m->EndDash();
}

void CharacterAction::JumpAttack() {
    EndCharge();
    EndBlock();
    CharacterMovement* m = movement();
    if (m) m->Idle();
    float length = actionClips ? engine::AnimationClip::LengthOf(actionClips->jumpAttackClip) : 0.0f;
    float aspd = character() ? character()->computedAspd : 1.0f;
    attackType = AttackType::JUMP;
    attackTimer = length / aspd;
    SetAttackSpeed(aspd, attackTimer);
    // The airborne time equals the attack time, so both run from the same start for the same
    // length.
    if (m) m->SetAirborneTimer(attackTimer);
    if (animationController) animationController->TriggerJumpAttack();
}

void CharacterAction::ThrowItem() {
    Character* c = character();
    if (!c || !c->hasItem()) return;
    Direction2D direction = c->GetFacingDirection();
    // Taken before DropItem, after which the fighter may no longer refer to the item. Being a
    // reference, it reads as empty if the item is destroyed in between, which the next check
    // catches.
    engine::Ref<engine::Component> item = c->heldItemComponent();
    DropItem();
    if (!item) return;
    // When the throw is refused, the item has still left the hand, but the charge, the attack
    // timer and the animation stay as they were.
    if (!ThrownObject::TryThrow(item->gameObject(), direction, c, c->hitBox.get())) return;
    engine::Log::Info("Item thrown: " + item->gameObject()->name());
    if (auto* thrown = item->GetComponentInChildren<ThrownObject>(true)) thrown->SetFlipScale();
    EndCharge();
    attackTimer = actionClips ? engine::AnimationClip::LengthOf(actionClips->throwItemClip) : 0.0f;
    if (animationController) {
        animationController->TriggerThrowItem();
        animationController->TriggerDropItem();
    }
}

void CharacterAction::EndCharge() {
    isCharging = false;
}

void CharacterAction::Block() {
    isBlocking = true;
}

void CharacterAction::OnBlock(engine::Transform* source) {
    FaceTransform(source);
}

void CharacterAction::EndBlock() {
    isBlocking = false;
}

void CharacterAction::SetAttackSpeed(float speed, float resetAfterTimer) {
    if (animationController) animationController->SetAnimationSpeed(speed);
    if (resetAfterTimer > 0.0f) {
        // A reset still pending from the previous attack would otherwise fire in the middle of
        // this one and drop its speed early. With a timer of 0 or less, the new speed stays and a
        // pending reset is left in place.
        CancelInvoke("ResetAttackSpeed");
        Invoke("ResetAttackSpeed", resetAfterTimer);
    }
}

void CharacterAction::ResetAttackSpeed() {
    if (animationController) animationController->SetAnimationSpeed(1.0f);
}

void CharacterAction::SetAttackCounter(int newCounter) {
    // Wraps at the limit: with a maximum of 3, the steps are 0, 1 and 2, and 3 becomes 0. The
    // combo window restarts in either case.
    attackCounter = newCounter >= battleStats.maxAttackCounter ? 0 : newCounter;
    attackCounterTimer = GlobalSettings::comboMaxTime();
}

void CharacterAction::BreakAttackCounter() {
    attackCounterTimer = 0.0f;
    attackCounter = 0;
}

// --- Grabs ------------------------------------------------------------------------------------

void CharacterAction::Grab(HitBox* /*hitbox*/) {}

void CharacterAction::OnBeingGrabbed(Character* grabber) {
    if (grabber) FaceTransform(grabber->transform());
    if (CharacterMovement* m = movement()) m->StopContinuousMovement();
    attackTimer = 0.0f;
    grabTimer = kGrabTime;
    // Hits are counted afresh for each grab, because CountGrabbedHit frees the fighter at a limit.
    grabHitReceivedCounter = 0;
    grabbingCharacter = grabber;
    if (animationController) {
        animationController->EndGrab();
        animationController->SetBeingGrabbed(true);
    }
}

// The held side of ending a grab, reached when the timer runs out, after enough hits, or from the
// holder's EndGrab. It calls the holder's EndGrab, which may call back here once; the chain stops
// because the holder clears its grabbed object first.
void CharacterAction::ReleaseFromGrab() {
    grabTimer = 0.0f;
    if (Character* holder = grabbingCharacter.get()) {
        if (holder->action) holder->action->EndGrab();
        grabbingCharacter = nullptr;
    }
    if (animationController) {
        animationController->EndGrab();
        animationController->SetBeingGrabbed(false);
    }
}

// The holder's side. It also runs when nothing is held, and then only resets the grab animation,
// so callers need not check first.
void CharacterAction::EndGrab() {
    if (engine::GameObject* held = grabbedObject.get()) {
        // Cleared before the held side runs, so its call back here finds nothing held.
        grabbedObject = nullptr;
        if (auto* heldAction = held->GetComponent<CharacterAction>()) heldAction->ReleaseFromGrab();
    }
    if (animationController) {
        animationController->EndGrab();
        animationController->SetBeingGrabbed(false);
    }
}

// --- Special mode -----------------------------------------------------------------------------

void CharacterAction::StartSpecial() {
    isSpecialAttackMode = true;
    if (animationController) animationController->TriggerSpecialAttack();
    EndCharge();
    // Letting go and ending the dash, roll, jump and fixed movement keeps earlier actions from
    // running on into the special.
    EndGrab();
    if (CharacterMovement* m = movement()) {
        m->EndDash();
        m->EndDodgeRoll();
        m->EndJump();
        m->StopFixedMovement();
    }
}

void CharacterAction::EndSpecial() {
    isSpecialAttackMode = false;
    if (animationController) animationController->TriggerEndSpecialAttack();
}

// --- Reactions --------------------------------------------------------------------------------

void CharacterAction::Flinch() {
    // Starts only the timer; cancelling the attack, charge, movement and block is left to
    // OnFlinch.
    flinchTimer = kFlinchTime;
}

void CharacterAction::OnFlinch() {
    attackTimer = 0.0f;
    EndCharge();
    if (CharacterMovement* m = movement()) m->Idle();
    EndBlock();
}

void CharacterAction::Down(bool /*isAbsolute*/) {
    downTimer = kDownTime;
}

void CharacterAction::Thrown() {
    thrownTimer = kThrownTime;
}

void CharacterAction::OnThrown(Direction2D thrownDirection) {
    if (Character* c = character()) {
        // The fighter is turned against its flight: thrown to the left, it faces right, and so
        // travels backwards.
        if (thrownDirection == Direction2D::LEFT)
            c->Flip(false);
        else if (thrownDirection == Direction2D::RIGHT)
            c->Flip(true);
    }
    Thrown();
}

void CharacterAction::KnockUp(const BezeirCurve& knockUpCurve) {
    attackTimer = 0.0f;
    if (CharacterMovement* m = movement()) m->Idle();
    EndCharge();
    EndBlock();
    if (knockUpController) {
        // The curve is handed over before the knock-up starts, so that it does not start with the
        // previous one.
        knockUpController->knockUpCurve = knockUpCurve;
        knockUpController->KnockUp();
    }
    OnKnockUp();
}

void CharacterAction::OnKnockUp() {
    // Fragment armour does not outlast a knock-up, and its listeners are told so.
    RemoveFragmentArmor();
}

bool CharacterAction::CountGrabbedHit() {
    ++grabHitReceivedCounter;
    // With a limit of 3, the first two hits make the held fighter flinch and return false; the
    // third releases it and returns true, without a flinch from here.
    if (grabHitReceivedCounter < battleStats.maxGrabHitReceivable) {
        if (knockUpController) knockUpController->OnInterrupted();
        Flinch();
        return false;
    }
    ReleaseFromGrab();
    return true;
}

void CharacterAction::OnBeingHit(engine::Transform* source, const OnHitEffect* onHitEffect) {
    if (knockUpController) knockUpController->OnInterrupted();
    // While fragment armour has hits left, the fighter keeps its facing instead of turning to the
    // attacker.
    if (fragmentArmorCount <= 0) FaceTransform(source);
    Flinch();
    if (Character* c = character()) c->ShowOnHitEffect(onHitEffect);
}

void CharacterAction::FaceTransform(engine::Transform* target) {
    Character* c = character();
    if (c && target) c->FaceDestination(target->position());
}

void CharacterAction::RemoveInvulnerabe() {
    invulnerableTimer = 0.0f;
}

void CharacterAction::SetInvulnerableTimer(float duration) {
    // The longer time wins: a 1 second request during 3 remaining seconds changes nothing, so
    // overlapping sources cannot shorten each other.
    if (invulnerableTimer < duration) invulnerableTimer = duration;
}

// --- Armour -----------------------------------------------------------------------------------

void CharacterAction::SetSuperArmor(int level, int count, bool isUpdate) {
    // Decides whether new armour replaces the old. With level 2 and 3 hits left, level 1 is
    // ignored, level 3 takes over even with 1 hit, and level 2 counts only if it brings more than
    // 3 hits or is an update. Level 0 always takes over, which clears the level. Listeners hear
    // only of accepted changes.
    bool takesOver = level == 0 || fragmentArmorCount <= 0 || fragmentArmorLevel < level;
    if (takesOver) {
        fragmentArmorLevel = level;
        fragmentArmorCount = count;
    } else if (fragmentArmorLevel > level) {
        return;
    } else if (isUpdate || count > fragmentArmorCount) {
        fragmentArmorCount = count;
    } else {
        return;
    }
    OnArmorChange.Invoke(level, count);
}

void CharacterAction::RemoveFragmentArmor() {
    fragmentArmorCount = 0;
    fragmentArmorLevel = 0;
    OnArmorChange.Invoke(0, 0);
}

void CharacterAction::ToNormalSturdyness() {
    RemoveFragmentArmor();
}

void CharacterAction::CheckSuperArmor(const OnHitEffect* onHitEffect) {
    Character* self = character();
    if (!self) return;
    // The order decides which spark shows: in the air, armour is passed over and the plain spark
    // appears; then fragment armour, then sturdiness. Armour whose level is still set but whose
    // count is spent shows no spark.
    if (self->movement && self->movement->isAirborne()) {
        self->ShowOnHitEffect(onHitEffect);
    } else if (fragmentArmorLevel > 0) {
        if (fragmentArmorCount <= 0) return;
        // The update flag lets the count fall at the same level; without it a lower count would be
        // refused. From 2 the count goes to 1 and plays the hit reaction, from 1 to 0 the break.
        SetSuperArmor(fragmentArmorLevel, fragmentArmorCount - 1, true);
        if (fragmentArmorCount <= 0)
            OnSuperArmorBreak(onHitEffect);
        else
            OnSuperArmorHit(onHitEffect);
    } else if (sturdyLevel > 0) {
        OnRedArmorHit(onHitEffect);
    } else {
        self->ShowOnHitEffect(onHitEffect);
    }
}

void CharacterAction::OnRedArmorHit(const OnHitEffect* onHitEffect) {
    Character* self = character();
    CreateOrOverrideOnHitEffect(onHitEffect, self ? self->redArmorOnHit : nullptr);
}

void CharacterAction::OnSuperArmorHit(const OnHitEffect* onHitEffect) {
    if (superArmorHitSfx) StaticAudioSource::Play(superArmorHitSfx);
    Character* self = character();
    CreateOrOverrideOnHitEffect(onHitEffect, self ? self->yellowArmorOnHit : nullptr);
}

void CharacterAction::OnSuperArmorBreak(const OnHitEffect* onHitEffect) {
    if (superArmorBreakSfx) StaticAudioSource::Play(superArmorBreakSfx);
    Character* self = character();
    CreateOrOverrideOnHitEffect(onHitEffect, self ? self->yellowArmorOnBreak : nullptr);
}

// --- Death, revival, swap ---------------------------------------------------------------------

void CharacterAction::OnDeath() {
    isDead = true;
}

void CharacterAction::Revive() {
    // Brings the fighter back in place: the hit box and object are switched on before the revive
    // animation is triggered, and one second of invulnerability covers the return. The level is
    // set before the hit points, which depend on it.
    isDead = false;
    Character* c = character();
    if (c && c->hitBox) c->hitBox->SetEnabled(true);
    gameObject()->SetActive(true);
    if (animationController) animationController->TriggerRevive();
    if (c) c->EnableController();
    SetInvulnerableTimer(1.0f);
    if (c) {
        c->SetLevel();
        c->SetHP();
        c->ComputeAttackSpeed();
    }
}

void CharacterAction::EndActionsForSwap() {
    CharacterMovement* m = movement();
    if (m) m->EndDash();
    EndCharge();
    EndGrab();
    DropItem();
    // Cleared so that a fighter swapped out while lying down does not come back with time left on
    // the ground.
    downTimer = 0.0f;
    if (m) m->StopContinuousMovement();
}

void CharacterAction::Swap() {
    // A dead fighter keeps its state and is not animated out.
    if (isDead) return;
    EndActionsForSwap();
    if (animationController) {
        // The down timer was just cleared, so the animator is told to get up as well before the
        // swap-out starts.
        animationController->TriggerGetUp();
        animationController->TriggerSwapOut();
    }
}

// --- Hits -------------------------------------------------------------------------------------

void CharacterAction::InitializeNonAllocProperties() {
    // Both buffers get the fixed query size, filled with null. They are reused by each attack, so
    // their contents are valid only until the next query.
    collider2DNonAlloc.assign(HitBox::kBufferSize, nullptr);
    hitBoxesNonAlloc.assign(HitBox::kBufferSize, nullptr);
}

bool CharacterAction::HasNonAllocProperties() const {
    return collider2DNonAlloc.size() == static_cast<std::size_t>(HitBox::kBufferSize) &&
           hitBoxesNonAlloc.size() == static_cast<std::size_t>(HitBox::kBufferSize);
}

void CharacterAction::DoAttack(const AttackHitValues* /*attackHitValues*/) {}

// Runs a whole area attack in one call: cast flairs, query, then hits. The flairs come before the
// query, so they show even if nothing is struck.
void CharacterAction::HitAttackArea(const AttackHitValues* attackHitValues,
                                    const std::vector<std::string>* filterTags) {
    if (!attackHitValues) return;
    attackHitValues->SetOnCastFlairs(transform());
    Character* self = character();
    bool flipped = self && self->isFlipped;
    engine::Vector3 origin = attackHitValues->GetWorldOrigin(transform()->position(), flipped);
    HitBox::HitOption options(attackHitValues, engine::Vector2::zero(), origin, self, false, false);
    // Covers an attack made before Start, or buffers whose size has changed.
    if (!HasNonAllocProperties()) InitializeNonAllocProperties();
    if (filterTags)
        HitBox::GetHitBoxesNonAlloc(collider2DNonAlloc, hitBoxesNonAlloc, options, *filterTags);
    else
        HitBox::GetHitBoxesNonAlloc(collider2DNonAlloc, hitBoxesNonAlloc, options);
    // The properties are worked out once per attack, so the targets share one damage roll: either
    // all are offered a crit or none is.
    HitTargets(hitBoxesNonAlloc, attackHitValues, GetHitProperties(attackHitValues));
}

HitBox::HitProperties CharacterAction::GetHitProperties(const AttackHitValues* hitValues) {
    HitBox::HitProperties p;
    p.Init();
    Character* c = character();
    // Without hit values or a character, the damage stays as Init left it.
    if (hitValues && c) p.damage = c->GetDamage(hitValues->GetPowerDifficultyScaled(), hitValues->attackType);
    p.sourceCharacter = c;
    p.sourceTransform = transform();
    p.onHitEffect = hitValues ? hitValues->GetOnHitEffect() : nullptr;
    return p;
}

HitBox::HitResult CharacterAction::TryHit(HitBox* hitBox, const AttackHitValues* attackHitValues,
                                          const HitBox::HitProperties& hitProperties) {
    // Query buffers can hold null slots; these give an empty result, which the callers skip as no
    // hit.
    if (!hitBox) return {};
    HitBox::HitResult result = hitBox->ReceiveDamage(hitProperties);
    if (result.isHit) OnHit(hitBox, attackHitValues, result.damage);
    return result;
}

void CharacterAction::OnHit(HitBox* /*hitBox*/, const AttackHitValues* /*attackHitValues*/, int /*damage*/) {}

void CharacterAction::OnHasHitEffect(int hitCount, int /*totalDamageDealt*/,
                                     const HitBox::KillResult& killResult,
                                     const AttackHitValues* attackHitValues) {
    if (!attackHitValues) return;
    const AttackType type = attackHitValues->attackType;
    if (type == AttackType::ITEM_THROW && hitCount > 0)
        engine::Log::Info("Thrown item hit: " + name() + " x" + std::to_string(hitCount));
    if (killResult.totalKills > 0 && (type == AttackType::ITEM || type == AttackType::ITEM_THROW))
        engine::Log::Info("Weapon kill: " + name() + " " +
                          std::string(kAttackTypeNames[static_cast<int>(type)]) + " x" +
                          std::to_string(killResult.totalKills));
    attackHitValues->SetOnHitFlairs(transform());
}

int CharacterAction::ApplyCrit(int damage) {
    // The fraction is cut off, not rounded: a factor of 1.5 would turn 67 into 100, from 100.5.
    return static_cast<int>(static_cast<float>(damage) * kCritFactor);
}

bool CharacterAction::CanCrit(AttackType /*attackType*/) {
    // The base fighter never crits, so ApplyCrit takes effect in GetDamage only where an override
    // allows it.
    return false;
}

void CharacterAction::HitTargets(std::span<HitBox* const> hitBoxes, const AttackHitValues* hitValues,
                                 const HitBox::HitProperties& hitProperties) {
    HitBox::KillResult kills;
    kills.Init();
    int hitCount = 0;
    int totalDamage = 0;
    for (HitBox* slot : hitBoxes) {
        HitBox::HitResult r = TryHit(slot, hitValues, hitProperties);
        if (!r.isHit) continue;
        ++hitCount;
        // The attack's nominal damage, not what the target took after element and armour.
        totalDamage += hitProperties.damage.damage;
        if (r.isKill) kills.AddKill(r.element, 1);
    }
    FinishHitTargets(hitCount, totalDamage, kills, hitValues);
}

// Not a coroutine itself, so the copy is made at the call and not when the routine first runs. The
// hit properties are copied too, as a by-value parameter of the routine, but the hit values remain
// a plain pointer and must outlive it.
engine::Routine CharacterAction::IEHitTargets(std::span<HitBox* const> hitBoxes,
                                              const AttackHitValues* hitValues,
                                              const HitBox::HitProperties& hitProperties) {
    // Copied now: the buffer behind hitBoxes belongs to the next attack's query.
    std::vector<engine::Ref<HitBox>> targets(hitBoxes.begin(), hitBoxes.end());
    return HitTargetsRoutine(std::move(targets), hitValues, hitProperties);
}

engine::Routine CharacterAction::HitTargetsRoutine(std::vector<engine::Ref<HitBox>> targets,
                                                   const AttackHitValues* hitValues,
                                                   HitBox::HitProperties hitProperties) {
    HitBox::KillResult kills;
    kills.Init();
    int hitCount = 0;
    int totalDamage = 0;
    for (const engine::Ref<HitBox>& target : targets) {
        // A target destroyed during a wait reads as empty and is skipped like a gap.
        HitBox::HitResult r = TryHit(target.get(), hitValues, hitProperties);
        if (!r.isHit) continue;
        ++hitCount;
        totalDamage += hitProperties.damage.damage;
        if (r.isKill) kills.AddKill(r.element, 1);
        // Spreads the work over frames: after every second landed hit it waits two frames. Five
        // hits pause after the second and the fourth, four frames in all; misses do not count.
        if (hitCount % 2 == 0) {
            co_await engine::NextFrame{};
            co_await engine::NextFrame{};
        }
    }
    // The combo is judged only after the last target, so a miss is not known until the routine
    // ends.
    FinishHitTargets(hitCount, totalDamage, kills, hitValues);
}

void CharacterAction::CreateOrOverrideOnHitEffect(const OnHitEffect* effect,
                                                  const OnHitEffect* overrideOnHit) {
    // Without an attack spark nothing is shown, even if an armour spark is set. The armour spark
    // replaces only an effect marked as overridable.
    if (!effect) return;
    const OnHitEffect* chosen = overrideOnHit && effect->isOverridable ? overrideOnHit : effect;
    if (Character* self = character()) self->ShowOnHitEffect(chosen);
}

void CharacterAction::FinishHitTargets(int hitCount, int totalDamage, const HitBox::KillResult& killResult,
                                       const AttackHitValues* hitValues) {
    // An attack that lands on nobody breaks the combo, so the next one starts at step 0. One
    // landed hit is enough to keep it.
    if (hitCount == 0) {
        attackCounter = 0;
        attackCounterTimer = 0.0f;
        return;
    }
    OnHasHitEffect(hitCount, totalDamage, killResult, hitValues);
}

Direction2D CharacterAction::GetFacingDirection() const {
    Character* c = character();
    // Without a character the answer is right, the same as for an unflipped fighter.
    return c ? c->GetFacingDirection() : Direction2D::RIGHT;
}
