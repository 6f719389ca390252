/*
 * Drives a klonder's attacks, charges, blocks, grabs, held items, hits taken, death and swaps. An
 * attack start sets attackType and attackTimer and triggers its animation; the damage comes
 * separately, when DoAttack queries the area or DoGrabAttack hits the held target.
 * GetHitProperties builds that damage, OnHit then launches or pushes a target, and OnHasHitEffect
 * deals with healing, combos, quests and item wear. Pet bonuses for damage and healing are cached
 * by AddStart, while crit stats are read at each use. Attack starts share the charge, block and
 * armour state, so the order in which they end and set it matters.
 */
#include "player/PlayerAction.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "combat/animation/ActionClips.h"
#include "combat/animation/AnimationController.h"
#include "combat/combo/BurstComboManager.h"
#include "combat/combo/ComboManager.h"
#include "combat/feedback/CameraShakeController.h"
#include "combat/feedback/GameFlairController.h"
#include "combat/fighter/BattleState.h"
#include "combat/fighter/CharacterMovement.h"
#include "combat/fighter/KnockUpController.h"
#include "combat/fighter/PetBonuses.h"
#include "combat/hits/AttackHitValues.h"
#include "combat/projectiles/ThrownObject.h"
#include "combat/props/Item.h"
#include "combat/vitals/Vital.h"
#include "core/events/ProgressEvents.h"
#include "core/settings/GlobalSettings.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "flow/GameEventManager.h"
#include "player/AutoAimController.h"
#include "player/ChargeController.h"
#include "player/Player.h"
#include "player/SkillData.h"
#include "player/input/PlayerController.h"
#include "player/team/PlayerCharacterContainer.h"
#include "player/team/SwapManager.h"
#include "player/team/TeamEvents.h"

namespace {

using Stat = Cats::ComputationStat;

float PetStat(Stat stat) {
    return PetBonuses::Total(stat);
}

void Report(QuestEvent e, int value) {
    ProgressEvents::ReportQuest(e, value, false);
}

// percent / 100 rather than x 0.01: in single precision 10 x 0.01 x 40 truncates to 3, not 4.
int PercentOf(float percent, int rawDamage) {
    return static_cast<int>(percent / 100.0f * static_cast<float>(rawDamage));
}

// The pets' bonus for an attack kind: the normal, jump, charge or burst one; none for the others.
template <typename T>
const T* ByPetAttackKind(AttackType type, const T& normal, const T& jump, const T& charge, const T& burst) {
    // The result points at one of the arguments, so callers must pass fields that outlive the
    // call, not temporaries. Null means that the kind has no bonus at all, as for DASH, GRAB and
    // ITEM.
    switch (type) {
        case AttackType::BASIC:
            return &normal;
        case AttackType::JUMP:
            return &jump;
        case AttackType::CHARGE:
            return &charge;
        case AttackType::SPECIAL:
            return &burst;
        default:
            return nullptr;
    }
}

}  // namespace

Player* PlayerAction::player() const {
    // Null when the owner is missing or is a Character of another kind, so callers test the result
    // before using it.
    return dynamic_cast<Player*>(character());
}

// --- Start-up ---------------------------------------------------------------------------------

void PlayerAction::AddStart() {
    // The unlocks first: the combo length reads them, and the shared states start locked.
    LoadMovesData();
    SetMaxAttackCounter();
    // A controller that was already assigned is kept; the lookup only fills a gap. Without one,
    // Attack goes ahead unaimed.
    if (!autoAimController) autoAimController = GetComponent<AutoAimController>();
    GetPetBonusStats();
    CharacterAction::AddStart();
}

void PlayerAction::SetMaxAttackCounter() {
    using Move = UnlockablePlayerMovesName;
    // The highest step is tested first, so ATTACK_5TH gives 5 steps even while ATTACK_4TH is
    // locked. With neither, the combo has 3.
    battleStats.maxAttackCounter = unlockableMoves.IsMoveUnlocked(Move::ATTACK_5TH)   ? 5
                                   : unlockableMoves.IsMoveUnlocked(Move::ATTACK_4TH) ? 4
                                                                                      : 3;
}

void PlayerAction::GetPetBonusStats() {
    // These are snapshots: pets changed later have no effect on them until this runs again. The
    // four percentages stay floats for PercentOf, while the flat damage, healing and mana values
    // lose their fractions here.
    _petNormalDmgUp = PetStat(Stat::NORMAL_DMG_UP);
    _petChargeDmgUp = PetStat(Stat::CHARGE_DMG_UP);
    _petJumpDmgUp = PetStat(Stat::JUMP_DMG_UP);
    _petBurstDmgUp = PetStat(Stat::BURST_DMG_UP);
    _petDmgUp = static_cast<int>(PetStat(Stat::DMG_UP));
    _petHpOnNormalHit = static_cast<int>(PetStat(Stat::NORMAL_HP_STEAL));
    _petHpOnChargeHit = static_cast<int>(PetStat(Stat::CHARGE_HP_STEAL));
    _petHpOnJumpHit = static_cast<int>(PetStat(Stat::JUMP_HP_STEAL));
    _petHpOnBurstHit = static_cast<int>(PetStat(Stat::BURST_HP_STEAL));
    _manaOnBeingHit = static_cast<int>(PetStat(Stat::MANA_ON_BEING_HIT));
}

// --- Attacks ----------------------------------------------------------------------------------

void PlayerAction::Attack() {
    using Request = AutoAimController::AutoAimInfo::RequestAction;
    if (AutoAimController* aim = autoAimController.get()) {
        // A counter outside the list hands the aim a null step instead of reading past the end of
        // the vector.
        const AttackHitValues* step =
            attackCounter >= 0 && attackCounter < static_cast<int>(normalAttackHitValues.size())
                ? normalAttackHitValues[static_cast<std::size_t>(attackCounter)]
                : nullptr;
        // The auto-walk brings the klonder to its target; the next tap aims again.
        if (aim->StartAutoAim(step).requestAction == Request::CANCEL_ATTACK) return;
    }
    ContinueAttack();
}

void PlayerAction::ContinueAttack() {
    if (CharacterMovement* m = movement()) m->Idle();
    // The base attack runs while attackCounter still holds the step that was aimed. The counter
    // moves on afterwards, and before the listeners are told, so they see the next step's value.
    CharacterAction::Attack();
    SetAttackCounter(attackCounter + 1);
    OnBasicAttackHandler.Invoke();
}

void PlayerAction::DoLastAttack() {
    // The counter starts at zero: a combo of 5 sets it to 4, which picks the fifth entry of
    // normalAttackHitValues. Going through Attack keeps the aiming, which can still hold the blow
    // back.
    SetAttackCounter(battleStats.maxAttackCounter - 1);
    Attack();
}

void PlayerAction::DashAttack() {
    EndCharge();
    EndBlock();
    if (CharacterMovement* m = movement()) m->EndDash();
    // Set here, so a move button reads a dash attack as one and the hit reports say DASH.
    attackType = AttackType::DASH;
    attackTimer = actionClips ? engine::AnimationClip::LengthOf(actionClips->dashAttackClip) : 0.0f;
    if (animationController) animationController->TriggerDashAttack();
    RegisterDashAttackEvent();
}

void PlayerAction::JumpAttack() {
    // The klonder cannot be hurt for the length of the jump clip, taken at its plain length and
    // not divided by the attack speed as in ChargeAttack.
    SetInvulnerableTimer(actionClips ? engine::AnimationClip::LengthOf(actionClips->jumpAttackClip) : 0.0f);
    CharacterAction::JumpAttack();
    RegisterJumpAttackEvent();
}

void PlayerAction::StartCharge() {
    EndBlock();
    if (CharacterMovement* m = movement()) {
        m->EndDash();
        m->Idle();
    }
    isCharging = true;
    // Clearing the ready flag and zeroing the controller's clock below belong together: a clock
    // left at its old value could make ChargeController::Update declare the new charge ready at
    // once.
    isChargeReady = false;
    if (animationController) animationController->StartCharge();
    SetSuperArmor(1, 2, false);
    if (chargeController) chargeController->StartCharge();
}

void PlayerAction::ChargeAttack() {
    const float speed = character() ? character()->computedAspd : 1.0f;
    attackType = AttackType::CHARGE;
    // The clip's length shrinks with attack speed: 0.6 s at a speed of 1.5 leaves a timer of 0.4
    // s. The same speed and timer then go to SetAttackSpeed.
    attackTimer =
        (actionClips ? engine::AnimationClip::LengthOf(actionClips->chargeAttackClip) : 0.0f) / speed;
    SetAttackSpeed(speed, attackTimer);
    if (animationController) animationController->TriggerChargeAttack();
    // This has to come before the armour below, because EndCharge clears armour: in the other
    // order the attack would lose its armour as soon as it got it.
    EndCharge();
    RegisterChargeAttackEvent();
    if (chargeSkill && chargeSkill->durationArmor > 0) {
        SetSuperArmor(1, chargeSkill->durationArmor, false);
        // A call still pending from an earlier charge attack is dropped first, so that it cannot
        // fire in the middle of this one. The new call comes when this attack's timer runs out.
        CancelInvoke("ToNormalSturdyness");
        Invoke("ToNormalSturdyness", attackTimer);
    }
}

void PlayerAction::StartChargeItem() {
    EndBlock();
    // Uses the same flags and animation as StartCharge, so EndCharge ends both kinds of charge,
    // but it sets no armour and does not stop the klonder's movement.
    isCharging = true;
    isChargeReady = false;
    if (animationController) animationController->StartCharge();
}

void PlayerAction::EndCharge() {
    // Every run and attack start ends the charge: what is already off is left alone.
    if (isCharging || isChargeReady) {
        // With both flags down, ChargeController::Update hides the bar the next time it runs.
        isCharging = false;
        isChargeReady = false;
        if (animationController) animationController->EndCharge();
    }
    // Every end of a charge, so every attack start, clears the charge's armour.
    if (fragmentArmorLevel != 0 || fragmentArmorCount != 0) SetSuperArmor(0, 0, false);
}

void PlayerAction::RegisterSpecialAttackEvent() {
    Report(QuestEvent::DO_SPECIAL_ATTACK, 1);
}

void PlayerAction::RegisterDashAttackEvent() {
    OnDashAttackHandler.Invoke();
    Report(QuestEvent::DO_DASH_ATTACK, 1);
}

void PlayerAction::RegisterJumpAttackEvent() {
    OnJumpAttackHandler.Invoke();
    Report(QuestEvent::DO_JUMP_ATTACK, 1);
}

void PlayerAction::RegisterChargeAttackEvent() {
    OnChargeAttackHandler.Invoke();
    Report(QuestEvent::DO_CHARGE_ATTACK, 1);
}

void PlayerAction::StartSpecial() {
    // A klonder without a special of its own plays its clips' special clip: the special lasts
    // the clip (taps wait for it) and ends with it. A hero that armed its own end keeps it.
    const engine::AnimationClip* clip = actionClips ? actionClips->specialAttackClip : nullptr;
    if (clip && !IsInvoking("EndSpecial")) {
        attackType = AttackType::SPECIAL;
        attackTimer = clip->length;
        Invoke("EndSpecial", attackTimer);
    }
    // attackTimer holds either the clip length set above or the value left by a hero that armed
    // its own end, so such a hero has to set its timer before calling this.
    SetInvulnerableTimer(attackTimer);
    CharacterAction::StartSpecial();
    RegisterSpecialAttackEvent();
    CameraShakeController::TryZoomIn();
}

void PlayerAction::EndSpecial() {
    CharacterAction::EndSpecial();
    // Undoes the zoom that StartSpecial asked for, so a special that is started must also reach
    // this method.
    CameraShakeController::TryZoomOut();
}

void PlayerAction::DoAttack(const AttackHitValues* attackHitValues) {
    // A null definition leaves before the crit roll, so it uses up no random number.
    if (!attackHitValues) return;
    // Rolled hit or miss, so a combo draws the same random numbers whatever it finds.
    swingCrit_ = CanCrit(attackHitValues->attackType);
    // While swingCrit_ is set, CanCrit returns it instead of rolling, so everyone caught by this
    // swing shares one result. It is cleared right after the query so that the next swing rolls
    // afresh.
    HitAttackArea(attackHitValues, nullptr);
    swingCrit_.reset();
}

HitBox::HitProperties PlayerAction::GetHitProperties(const AttackHitValues* hitValues) {
    HitBox::HitProperties p;
    p.Init();
    Character* self = character();
    // Inside a swing the hit is built only when the query found someone: a miss plays no crit.
    const bool found = !swingCrit_ || std::any_of(hitBoxesNonAlloc.begin(), hitBoxesNonAlloc.end(),
                                                  [](const HitBox* h) { return h != nullptr; });
    // A swing that found nobody keeps the damage values from Init, yet its source and hit effect
    // are still filled in below. Outside a swing the buffer is not looked at, since it may have
    // nothing to do with the hit.
    if (hitValues && self && found) {
        Character::Damage record =
            self->GetDamage(hitValues->GetPowerDifficultyScaled(), hitValues->attackType);
        // For a normal attack with a record of 40, a pet percentage of 10 and a flat bonus of 5,
        // the damage is 40 + 4 + 5 = 49. Airborne damage is then 73, from 73.5 cut down.
        int damage = record.damage + GetPetDamageEffect(hitValues, record.damage);
        p.damage.damage = damage;
        p.damage.airborneDamage = static_cast<int>(static_cast<float>(damage) * 1.5f);
        p.damage.isCrit = record.isCrit;
    }
    p.sourceCharacter = self;
    p.sourceTransform = transform();
    p.onHitEffect = hitValues ? hitValues->GetOnHitEffect() : nullptr;
    return p;
}

int PlayerAction::GetPetDamageEffect(const AttackHitValues* hitValues, int rawDamage) const {
    const float* percent = hitValues ? ByPetAttackKind(hitValues->attackType, _petNormalDmgUp, _petJumpDmgUp,
                                                       _petChargeDmgUp, _petBurstDmgUp)
                                     : nullptr;
    // The flat bonus goes on top for every attack kind, even those without a percentage: a dash
    // gains _petDmgUp and nothing else.
    return (percent ? PercentOf(*percent, rawDamage) : 0) + _petDmgUp;
}

int PlayerAction::GetPetNormalDamageUp(int rawDamage) const {
    // Gives the percentage part alone, without _petDmgUp: 15 % of 30 is 4.5, which becomes 4. The
    // three methods after it do the same for their own kinds.
    return PercentOf(_petNormalDmgUp, rawDamage);
}

int PlayerAction::GetPetChargeDamageUp(int rawDamage) const {
    return PercentOf(_petChargeDmgUp, rawDamage);
}

int PlayerAction::GetPetJumpDamageUp(int rawDamage) const {
    return PercentOf(_petJumpDmgUp, rawDamage);
}

int PlayerAction::GetPetBurstDamageUp(int rawDamage) const {
    return PercentOf(_petBurstDmgUp, rawDamage);
}

bool PlayerAction::CanCrit(AttackType type) {
    if (swingCrit_) return *swingCrit_;
    // Kinds other than BASIC get a rate of 0, which cannot beat a roll that starts at 0. They draw
    // a number all the same, so the random sequence does not depend on the attack kind.
    float rate = type == AttackType::BASIC ? PetStat(Stat::NORMAL_CRIT_RATE) : 0.0f;
    engine::Log::Info("Checking critrate: " + std::to_string(rate));
    return rate > engine::Random::Range(0.0f, 99.0f);
}

int PlayerAction::ApplyCrit(int damage) {
    // The flair shows as a side effect of the calculation, so crit damage must be worked out only
    // for a hit that really happens, and once.
    GameFlairController::SetFlair(critFlair, transform());
    return static_cast<int>((kCritFactor + PetStat(Stat::CRIT_DMG)) * static_cast<float>(damage));
}

HitBox::HitResult PlayerAction::TryHit(HitBox* hitBox, const AttackHitValues* attackHitValues,
                                       const HitBox::HitProperties& hitProperties) {
    return CharacterAction::TryHit(hitBox, attackHitValues, hitProperties);
}

void PlayerAction::OnHit(HitBox* hitBox, const AttackHitValues* attackHitValues, int /*damage*/) {
    Character* target = hitBox ? hitBox->character.get() : nullptr;
    if (!target || !attackHitValues) return;
    // A dead target is neither launched nor pushed by further hits.
    if (target->action && target->action->isDead) return;
    // Launch and push exclude each other: the knockback applies only if the target was not knocked
    // up, and an intensity of 0 means the attack has none.
    bool knockedUp = DetermineKnockUp(target, attackHitValues);
    if (!knockedUp && attackHitValues->knockbackData.intensity != 0.0f)
        attackHitValues->KnockBack(hitBox, character());
}

bool PlayerAction::DetermineKnockUp(Character* target, const AttackHitValues* attackHitValues) {
    if (!target || !target->action || !attackHitValues) return false;
    // A charge attack counts as a finisher just as the last combo step does. On the ground only a
    // finisher launches; an ordinary hit returns false and leaves the target to OnHit's knockback.
    bool finisher = IsLastAttackOfCombo(attackHitValues) || attackHitValues->attackType == AttackType::CHARGE;
    bool airborne = target->movement && target->movement->isAirborne();
    if (!airborne) {
        if (!finisher) return false;
        target->action->KnockUp(knockUpInitialCurve);
        return true;
    }
    // Every hit on an airborne target keeps it in the air.
    target->action->KnockUp(finisher ? knockUpFinisherCurve : knockUpSustainCurve);
    return true;
}

bool PlayerAction::IsLastAttackOfCombo(const AttackHitValues* hitValues) const {
    if (!hitValues || hitValues->attackType != AttackType::BASIC) return false;
    // The finisher moves with the unlocks: at a maximum of 3 the step marked "3" ends the combo,
    // at 4 it is an ordinary step. Remarks that are no number give 0, which matches none of the
    // possible lengths.
    return RemarksNumber(*hitValues) == battleStats.maxAttackCounter;
}

int PlayerAction::RemarksNumber(const AttackHitValues& hitValues) {
    int step = 0;
    const std::string& r = hitValues.remarks;
    auto [end, ec] = std::from_chars(r.data(), r.data() + r.size(), step);
    // The whole text must be a number that fits an int: "3" gives 3, but "3a" gives 0 because
    // parsing stops before the end. Overflow also gives 0, through ec.
    return ec == std::errc{} && end == r.data() + r.size() ? step : 0;
}

bool PlayerAction::CheckAirborne(const HitBox* hitBox) const {
    Character* c = hitBox ? hitBox->character.get() : nullptr;
    return c && c->movement && c->movement->isAirborne();
}

// --- Hit reports ------------------------------------------------------------------------------

void PlayerAction::OnHasHitEffect(int hitCount, int totalDamageDealt, const HitBox::KillResult& killResult,
                                  const AttackHitValues* attackHitValues) {
    PetOnHitEffect(hitCount, totalDamageDealt, attackHitValues);
    RegisterDamageDealtEvent(totalDamageDealt);
    // A special feeds the burst combo with its damage, while other attacks feed the ordinary combo
    // with the number of hits.
    if (attackHitValues && attackHitValues->attackType == AttackType::SPECIAL)
        BurstComboManager::RegisterCombo(totalDamageDealt);
    else
        ComboManager::RegisterCombo(hitCount);
    RegisterKillResult(killResult);
    RegisterActionKillEvent(attackHitValues, killResult.totalKills);
    OnItemAttack(attackHitValues);
    CharacterAction::OnHasHitEffect(hitCount, totalDamageDealt, killResult, attackHitValues);
}

void PlayerAction::PetOnHitEffect(int hitCount, int /*totalDamageDealt*/,
                                  const AttackHitValues* attackHitValues) {
    const int* perHit = attackHitValues
                            ? ByPetAttackKind(attackHitValues->attackType, _petHpOnNormalHit, _petHpOnJumpHit,
                                              _petHpOnChargeHit, _petHpOnBurstHit)
                            : nullptr;
    // Healing depends on the number of hits and not on the damage dealt. Kinds for which
    // ByPetAttackKind gives null, such as DASH, heal nothing.
    if (perHit) StealHp(hitCount, *perHit);
}

void PlayerAction::StealHp(int hitCount, int perHit) {
    Character* self = character();
    // A body on the ground must not read as a living reserve again.
    if (isDead || !self || !self->hpVital || perHit == 0) return;
    // Three hits at 2 HP each give back 6.
    self->hpVital->Add(static_cast<float>(hitCount * perHit));
}

void PlayerAction::RegisterDamageDealtEvent(int damage) {
    Report(QuestEvent::DAMAGE_DEALT, damage);
}

void PlayerAction::RegisterKillResult(const HitBox::KillResult& killResult) {
    using E = WeaknessTriangle::Element;
    // One blow can defeat enemies of several elements, so the three tests are independent, and an
    // element with no kills sends no report.
    if (int n = killResult.GetCount(E::ROCK); n > 0) Report(QuestEvent::KO_ENEMY_POWER_TYPE, n);
    if (int n = killResult.GetCount(E::PAPER); n > 0) Report(QuestEvent::KO_ENEMY_SPEED_TYPE, n);
    if (int n = killResult.GetCount(E::SCISSORS); n > 0) Report(QuestEvent::KO_ENEMY_TECH_TYPE, n);
}

void PlayerAction::RegisterActionKillEvent(const AttackHitValues* attackHitValues, int deadCount) {
    if (!attackHitValues) return;
    // The item test comes first and returns, so a kill with a held item is not reported a second
    // time under its attack type.
    if (attackHitValues->IsItemType()) {
        RegisterItemAttackKillEvent(deadCount);
        return;
    }
    RegisterActionKillEvent(attackHitValues->attackType, deadCount);
}

void PlayerAction::RegisterActionKillEvent(AttackType type, int deadCount) {
    switch (type) {
        case AttackType::JUMP:
            RegisterJumpAttackKillEvent(deadCount);
            break;
        case AttackType::DASH:
            RegisterDashAttackKillEvent(deadCount);
            break;
        case AttackType::CHARGE:
            RegisterChargeAttackKillEvent(deadCount);
            break;
        case AttackType::GRAB:
            RegisterGrabAttackKillEvent(deadCount);
            break;
        // BASIC and SPECIAL kills have no report of their own here; their elements are still
        // counted by RegisterKillResult.
        default:
            break;
    }
}

void PlayerAction::RegisterItemAttackKillEvent(int deadCount) {
    Report(QuestEvent::KO_ENEMY_W_WEAPON, deadCount);
}

void PlayerAction::RegisterJumpAttackKillEvent(int deadCount) {
    Report(QuestEvent::KO_ENEMY_W_JUMP_ATTACK, deadCount);
}

void PlayerAction::RegisterChargeAttackKillEvent(int deadCount) {
    Report(QuestEvent::KO_ENEMY_W_CHARGE_ATTACK, deadCount);
}

void PlayerAction::RegisterDashAttackKillEvent(int deadCount) {
    Report(QuestEvent::KO_ENEMY_W_DASH_ATTACK, deadCount);
}

void PlayerAction::RegisterGrabAttackKillEvent(int deadCount) {
    Report(QuestEvent::KO_ENEMY_W_GRAB_ATTACK, deadCount);
}

int PlayerAction::DeadCount(std::span<HitBox* const> hitBoxes) {
    int n = 0;
    for (const HitBox* h : hitBoxes) {
        const Character* c = h ? h->character.get() : nullptr;
        // Null slots are skipped, so a partly filled buffer can be passed. It counts boxes rather
        // than fighters: a dead one listed twice adds 2.
        if (c && c->action && c->action->isDead) ++n;
    }
    return n;
}

// --- Being hit --------------------------------------------------------------------------------

void PlayerAction::OnBeingHit(engine::Transform* source, const OnHitEffect* onHitEffect) {
    Player* self = player();
    // The pets' energy is granted before the hit is sorted out, so a grabbed klonder receives it
    // too.
    if (self && self->energyVital && _manaOnBeingHit != 0)
        self->energyVital->Add(static_cast<float>(_manaOnBeingHit));
    if (isGrabbed()) {
        // In a grab the hits have their own count, and downCounter, facing and the held item are
        // left alone. When CountGrabbedHit says so, the klonder is knocked up.
        if (CountGrabbedHit()) KnockUp(knockUpDefault);
    } else {
        DropItem();
        // Starting from 2, the first hit leaves 1 and causes a flinch, the second leaves 0 and
        // knocks the klonder up. GetUp refills the counter.
        --downCounter;
        // While armour fragments are left, the klonder keeps its facing instead of turning to the
        // source.
        if (fragmentArmorCount <= 0) FaceTransform(source);
        // OnDeath has already started the knock-up of a klonder that this hit killed, so neither a
        // second one nor a flinch may follow.
        if (!isDead) {
            if (downCounter <= 0) {
                KnockUp(knockUpDefault);
            } else {
                if (knockUpController) knockUpController->OnInterrupted();
                Flinch();
            }
        }
    }
    // Comes last, so the flinch above is judged by the armour the klonder had when the hit
    // arrived.
    CheckSuperArmor(onHitEffect);
}

void PlayerAction::Flinch() {
    // Armour swallows the whole flinch: no timer, no animation and no OnFlinch call.
    if (IsArmored()) return;
    flinchTimer = GlobalSettings::playerFlinchingTime();
    if (animationController) animationController->TriggerFlinch();
    OnFlinch();
}

void PlayerAction::Down(bool /*isAbsolute*/) {
    CameraShakeController::TryShake();
    if (CharacterMovement* m = movement()) m->Idle();
    // Ending the charge also clears its armour, so a klonder does not lie on the ground still
    // armoured by it.
    EndCharge();
    EndBlock();
    StartDownClip();
}

void PlayerAction::UpdateDownTimer() {
    if (UpdateDownTimerAndGetUp()) SetInvulnerableTimer(2.0f);
}

void PlayerAction::GetUp() {
    StartGetUpClip();
    Player* self = player();
    // Both the refilled downCounter and the 2 seconds without damage depend on having control; a
    // klonder without it only plays the clip.
    if (self && self->HasControl()) {
        downCounter = battleStats.maxAttackToDown;
        SetInvulnerableTimer(2.0f);
    }
}

void PlayerAction::SetInvulnerable() {
    SetInvulnerableTimer(2.0f);
}

// --- Death and swaps --------------------------------------------------------------------------

void PlayerAction::OnDeath() {
    // The HP vital calls this on every consume that finds it at zero; a fighter dies once.
    if (isDead) return;
    if (isGrabbed()) ReleaseFromGrab();
    // Set before the knock-up and the death event, so that a call arriving during either of them
    // stops at the check above. A grab is released first, while the klonder still counts as alive.
    isDead = true;
    KnockUp(knockUpDefault);
    Character* self = character();
    if (self && self->hitBox) self->hitBox->SetEnabled(false);
    // The swap waits 2 seconds, but the hit box is off and the death event goes out at once.
    // TrySwap is reached by its name, so the string must follow a rename.
    Invoke("TrySwap", 2.0f);
    if (self) GameEventManager::OnCharacterDeath(*self);
}

void PlayerAction::TrySwap() {
    PlayerCharacterContainer* team = PlayerCharacterContainer::instance.get();
    // An index of -1 means that no teammate can step in. A missing team is treated the same way,
    // and both report the team as down.
    if (!team || team->GetSwappablePackageIndex() == -1) {
        TeamEvents::OnTeamDown().Invoke();
        return;
    }
    if (SwapManager* swaps = SwapManager::instace.get()) swaps->Swap(true);
}

void PlayerAction::SetSwapConditions() {
    if (isDead) return;
    EndActionsForSwap();
    if (CharacterMovement* m = movement()) m->EndTargetMovementDestination();
}

void PlayerAction::SwapIn(Player* /*swapOutPlayer*/) {
    if (isDead) return;
    SetSwapConditions();
    // The time only has to outlast the swap clip, whose end replaces it.
    SetInvulnerableTimer(1000.0f);
    DisableController();
    if (Character* self = character()) self->SetBounded(false);
    ResetTouchControl();
    // Its clip's end (SwapInEnd) hands the klonder control and ends the swap's invulnerability.
    if (animationController) animationController->TriggerSwapIn();
}

void PlayerAction::SwapOut(Player* /*swapInPlayer*/) {
    // A klonder that leaves because it died stops here: it keeps its downed state and plays no
    // swap-out clip.
    if (isDead) return;
    SetSwapConditions();
    SetInvulnerableTimer(1000.0f);
    DisableController();
    if (Character* self = character()) self->SetBounded(false);
    if (animationController) animationController->TriggerSwapOut();
}

void PlayerAction::OnSwapInEnd() {
    if (SwapManager* swaps = SwapManager::instace.get()) swaps->OnPlayerSwapInHandler.Invoke(player());
}

void PlayerAction::OnSwapOutEnd() {
    if (SwapManager* swaps = SwapManager::instace.get()) swaps->OnPlayerSwapOutHandler.Invoke(player());
}

void PlayerAction::DisableController() {
    if (Player* self = player()) self->DisableController();
}

void PlayerAction::EnableController() {
    if (Player* self = player()) self->EnableController();
}

void PlayerAction::ResetTouchControl() {
    if (PlayerController* controller = player() ? player()->GetController() : nullptr)
        controller->ResetTouchRecords();
}

void PlayerAction::Victory() {
    if (CharacterMovement* m = movement()) m->Idle();
    if (animationController) animationController->TriggerVictory();
    EndCharge();
    DisableController();
}

void PlayerAction::DoGrabAttack() {
    engine::GameObject* held = grabbedObject.get();
    if (!held) return;
    auto* target = held->GetComponent<Character>();
    HitBox* box = target ? target->hitBox.get() : nullptr;
    HitBox* one[1] = {box};
    // The held target is hit directly, without an area query. swingCrit_ is empty outside
    // DoAttack, so GetHitProperties builds the damage whatever the hit-box buffer contains.
    HitTargets(one, grabHitValue, GetHitProperties(grabHitValue));
}

// --- Held items, grabs and blocks -------------------------------------------------------------

void PlayerAction::PickUp() {
    if (Character* self = character()) self->SetPickedUpItem();
    attackTimer = actionClips ? engine::AnimationClip::LengthOf(actionClips->pickUpClip) : 0.0f;
    if (animationController) animationController->TriggerPickUp();
    Report(QuestEvent::PICK_UP_ITEM, 1);
}

bool PlayerAction::TryPickUp() {
    Character* self = character();
    if (!self || self->hasItem()) return false;
    const std::vector<Item*> items = Item::GetItems(pickUpItemHitValues, self);
    if (items.empty()) return false;
    // Only the first item found is taken, and a klonder that already holds one is refused above,
    // so no held item is overwritten.
    Item* item = items.front();
    self->item = item;
    item->transform()->SetParent(transform(), true);
    engine::Log::Info("Picked up: " + item->gameObject()->name());
    return true;
}

void PlayerAction::ItemAttack() {
    EndCharge();
    EndBlock();
    if (CharacterMovement* m = movement()) m->EndDash();
    const engine::AnimationClip* clip = actionClips ? actionClips->itemAttackClip : nullptr;
    attackTimer = engine::AnimationClip::LengthOf(clip);
    attackType = AttackType::ITEM;
    if (animationController) animationController->TriggerAttack();
    // Without its clip no event lands the swing: it lands now.
    if (!clip) DoItemAttack();
}

void PlayerAction::DoItemAttack() {
    Character* self = character();
    Item* held = self ? self->item.get() : nullptr;
    // The item may be gone by the time the swing lands, since OnBeingHit drops it; the swing then
    // hits nothing.
    if (held && held->hitValues) DoAttack(held->hitValues);
}

void PlayerAction::OnItemAttack(const AttackHitValues* attackHitValues) {
    Character* self = character();
    Item* held = self ? self->item.get() : nullptr;
    if (!held || !attackHitValues || !attackHitValues->IsItemType()) return;
    // Wear is charged per call and not per target: a swing that hits three enemies costs the same
    // as one that hits a single enemy. At 0 or below, the item is dropped.
    held->OnAttack(1.0f);
    engine::Log::Info("Item wear: " + held->gameObject()->name() + " " +
                      std::to_string(static_cast<int>(held->durability)) + " left");
    if (held->durability <= 0.0f) DropItem();
}

void PlayerAction::DropItem() {
    Character* self = character();
    Item* held = self ? self->item.get() : nullptr;
    if (!held) return;
    // The drop point is mirrored with the klonder's facing; without its definition the item drops
    // at the klonder's own position.
    const engine::Vector3 at =
        dropItemHitValues ? dropItemHitValues->GetWorldOrigin(transform()->position(), self->isFlipped)
                          : transform()->position();
    // The item leaves the klonder's hierarchy first, so it no longer moves with its former holder
    // once it is told where it was dropped.
    held->transform()->SetParent(BattleState::ActiveSection(), true);
    held->OnItemDropped(at);
    self->item = nullptr;
    if (animationController) animationController->TriggerDropItem();
}

void PlayerAction::Block() {
    // Player::TryBlockHit reads this flag, and every hit blocked under it costs energy.
    isBlocking = true;
    if (animationController) animationController->StartBlock();
    if (CharacterMovement* m = movement()) m->EndDash();
}

void PlayerAction::OnBlock(engine::Transform* source) {
    CharacterAction::OnBlock(source);
    Player* self = player();
    if (self) self->ShowOnHitEffect(self->onBlockEffect);
}

void PlayerAction::EndBlock() {
    // Attack starts call this whether or not a block is up, so the early return keeps them from
    // triggering the end-of-block animation for nothing.
    if (!isBlocking) return;
    isBlocking = false;
    if (animationController) animationController->EndBlock();
}

void PlayerAction::Grab(HitBox* hitbox) {
    Character* target = hitbox ? hitbox->character.get() : nullptr;
    if (!target || !target->action) return;
    // Set before the next call, which positions whatever grabbedObject refers to. DoGrabAttack and
    // GrabThrow later work on the same reference.
    grabbedObject = target->gameObject();
    SetGrabbedObjectPosition();
    FaceTransform(target->transform());
    target->action->OnBeingGrabbed(character());
    if (animationController) {
        animationController->SetToIdle();
        animationController->StartGrab();
        animationController->SetBeingGrabbed(false);
    }
}

void PlayerAction::SetGrabbedObjectPosition() {
    engine::GameObject* held = grabbedObject.get();
    Character* self = character();
    if (!held || !self) return;
    const engine::Vector3 p = transform()->position();
    // The offset follows the facing: with an offset of 1 and the klonder at 5, the target is held
    // at 6, or at 4 when flipped.
    const float x = self->isFlipped ? -grabbedObjectOffset.x : grabbedObjectOffset.x;
    held->transform()->SetPosition({p.x + x, p.y + grabbedObjectOffset.y, 0.0f});
}

void PlayerAction::GrabAttack() {
    // Only timing and animation start here; the damage to the held target comes from DoGrabAttack.
    attackTimer = actionClips ? engine::AnimationClip::LengthOf(actionClips->grabAttackClip) : 0.0f;
    if (animationController) animationController->TriggerAttack();
}

void PlayerAction::GrabThrow() {
    Character* self = character();
    engine::GameObject* held = grabbedObject.get();
    if (!self || !held) return;
    // The throw is tried before the grab ends, so a refused throw leaves the target held and
    // starts no timer or animation.
    if (!ThrownObject::TryThrow(held, self->GetFacingDirection(), self, self->hitBox.get())) return;
    EndGrab();
    attackTimer = actionClips ? engine::AnimationClip::LengthOf(actionClips->grabThrowClip) : 0.0f;
    if (animationController) animationController->TriggerGrabThrow();
}

bool PlayerAction::CanGrabHitBox(const HitBox* hitBox) const {
    Character* c = hitBox ? hitBox->character.get() : nullptr;
    return c && c->action && c->action->CanBeGrabbed();
}

HitBox* PlayerAction::GrabNearest(std::span<HitBox* const> inGrabHitBoxes) const {
    HitBox* nearest = nullptr;
    float best = 0.0f;
    const engine::Vector3 p = transform()->position();
    for (HitBox* h : inGrabHitBoxes) {
        // This also filters out null slots, which the distance line below would otherwise
        // dereference.
        if (!CanGrabHitBox(h)) continue;
        const float d = (h->transform()->position() - p).sqrMagnitude();
        // best starts at 0, which no distance can beat, so the first candidate is taken through
        // the null test. Squared distances rank like real ones, and on a tie the earlier box
        // stays.
        if (!nearest || d < best) {
            nearest = h;
            best = d;
        }
    }
    return nearest;
}

void PlayerAction::DoMoveForward() {
    Character* self = character();
    CharacterMovement* m = movement();
    // The step goes the way the klonder faces: a distance of 0.5 becomes -0.5 when flipped.
    if (self && m) m->MoveHorizontally(self->isFlipped ? -knockBackDistance : knockBackDistance);
}
