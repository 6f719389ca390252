/*
 * Tracks the live hit boxes, finds those inside an attack's box and applies damage to a target.
 * Awake enters a hit box in a creation-order list and in an index by object, and OnDestroy takes
 * it out of both; OfCollider depends on that index. A query gets colliders from physics, maps them
 * to hit boxes, drops those that fail its tests and returns either slots or a list without
 * duplicates, which the filters can narrow further. Dealing damage is a separate step: the queries
 * do not call ReceiveDamage, so the caller does that for the targets it picks.
 */
#include "combat/hits/HitBox.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "combat/feedback/DamageText.h"
#include "combat/fighter/BattleState.h"
#include "combat/fighter/CharacterAction.h"
#include "combat/hits/AttackHitValues.h"
#include "combat/hits/OnHitEffect.h"
#include "combat/vitals/Vital.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "ui/effects/EffectQuality.h"

namespace {

// The function-local static is built on first use, so it does not depend on the initialization
// order of other source files.
std::vector<engine::Ref<HitBox>>& LiveHitBoxes() {
    static std::vector<engine::Ref<HitBox>> pool;
    return pool;
}

// The first live hit box of each object: queries look colliders' hit boxes up here rather than
// searching every component of the object by type, which dominated the cost of an attack.
std::unordered_map<const engine::GameObject*, HitBox*>& HitBoxOfObject() {
    // The values are raw pointers that do not notice destruction, so OnDestroy has to remove or
    // replace the entry.
    static std::unordered_map<const engine::GameObject*, HitBox*> index;
    return index;
}

HitBox* IndexedHitBox(const engine::GameObject* go) {
    auto& index = HitBoxOfObject();
    auto it = index.find(go);
    return it == index.end() ? nullptr : it->second;
}

engine::Vector2 QuerySize(const AttackHitValues* v, engine::Vector2 padding) {
    // Padding adds to the full width and height, so each side grows by half of it: (1.2, 0.8) with
    // padding (0.1, 0.1) gives (1.3, 0.9). Without a definition the padding alone is the size.
    return (v ? v->attackHitSize : engine::Vector2{}) + padding;
}

bool TagListed(const std::vector<std::string>& tags, const std::string& tag) {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

void AddUnique(std::vector<HitBox*>& out, HitBox* h) {
    // The linear search keeps the order in which physics reported the hits.
    if (std::find(out.begin(), out.end(), h) == out.end()) out.push_back(h);
}

// The fighter tests of the allocating queries: can be hit now (unless unhittable ones count) and
// not blocking (unless blocking ones count).
bool FighterAccepts(Character& c, bool includeBlocking, bool canHitUnhittable) {
    // The argument is the one ReceiveDamage fills from hitsAirborne, so these queries ask as for
    // an attack that does not hit airborne fighters.
    if (!canHitUnhittable && !c.CanBeHit(false)) return false;
    CharacterAction* a = c.action.get();
    // A fighter without an action counts as not blocking.
    return includeBlocking || !a || !a->isBlocking;
}

}  // namespace

// --- Records ----------------------------------------------------------------------------------

void HitBox::HitProperties::Init() {
    *this = HitProperties{};
}

void HitBox::KillResult::Init() {
    elementKills = {};
    totalKills = 0;
}

void HitBox::KillResult::AddKill(WeaknessTriangle::Element element, int killCount) {
    int i = static_cast<int>(element);
    // The range test runs before the index is used, and a rejected element leaves the total alone
    // too, so kills added here keep totalKills equal to the sum of the elements.
    if (i < 0 || i >= elementCounts) return;
    elementKills[static_cast<std::size_t>(i)] += killCount;
    totalKills += killCount;
}

int HitBox::KillResult::GetCount(WeaknessTriangle::Element element) const {
    int i = static_cast<int>(element);
    if (i < 0 || i >= elementCounts) return 0;
    return elementKills[static_cast<std::size_t>(i)];
}

HitBox::HitOption::HitOption(const AttackHitValues* attackHitValues_, engine::Vector2 padding_,
                             engine::Vector3 castOrigin_, Character* excludeCharacter_, bool includeBlocking_,
                             bool canHitUnhittable_)
    : attackHitValues(attackHitValues_),
      padding(padding_),
      castOrigin(castOrigin_),
      excludeCharacter(excludeCharacter_),
      includeBlocking(includeBlocking_),
      canHitUnhittable(canHitUnhittable_) {}

// --- Pool -------------------------------------------------------------------------------------

const std::vector<engine::Ref<HitBox>>& HitBox::hitboxPool() {
    // References whose hit box is gone are purged on access. The result refers to the list itself,
    // so creating or destroying a hit box while iterating over it can invalidate the iteration.
    std::erase_if(LiveHitBoxes(), [](const engine::Ref<HitBox>& h) { return !h; });
    return LiveHitBoxes();
}

void HitBox::Awake() {
    LiveHitBoxes().push_back(this);
    // emplace leaves an existing entry alone, which keeps the first hit box of an object as the
    // indexed one.
    HitBoxOfObject().emplace(gameObject(), this);
}

void HitBox::OnDestroy() {
    std::erase_if(LiveHitBoxes(), [this](const engine::Ref<HitBox>& h) { return !h || h.get() == this; });
    auto& index = HitBoxOfObject();
    auto it = index.find(gameObject());
    // If another hit box holds the entry, the index is already right and must stay.
    if (it == index.end() || it->second != this) return;
    // The old entry has to go first, because the emplace below would not overwrite it.
    index.erase(it);
    // Another hit box on the same object takes over.
    for (HitBox* other : GetComponents<HitBox>())
        if (other != this && other->alive()) {
            index.emplace(gameObject(), other);
            break;
        }
}

// --- Receiving --------------------------------------------------------------------------------

bool HitBox::CanBeAddedToHitList(bool canHitUnhittable, bool includeBlocking) {
    // canHitUnhittable overrides both this flag and the fighter's own CanBeHit, but not blocking,
    // which includeBlocking alone decides.
    if (!canBeHit && !canHitUnhittable) return false;
    Character* c = character.get();
    if (!c) return true;
    if (c->CanBeHit(false) || canHitUnhittable) {
        CharacterAction* a = c->action.get();
        return includeBlocking || !a || !a->isBlocking;
    }
    return false;
}

bool HitBox::IsPlayerFighter(const Character* target) {
    return target && target->IsKlonder();
}

// Scales the damage by element, then by armour, consumes it and only then shows the number and
// triggers the reaction. A refused hit returns a default result with isHit false.
HitBox::HitResult HitBox::ReceiveDamage(const HitProperties& hitProperties) {
    if (const BattleState::RunningStage* stage = BattleState::CurrentStage();
        stage && stage->IsStageComplete())
        return {};
    Character* target = character.get();
    // Only fighters take damage here; props override this.
    if (!target || !target->CanBeHit(hitProperties.hitsAirborne)) return {};

    // A hit without a source fighter keeps factor 1 and the normal text.
    float factor = 1.0f;
    DamageTextType textType = DamageTextType::NORMAL;
    if (Character* source = hitProperties.sourceCharacter.get()) {
        factor = WeaknessTriangle::GetElementEffectiveness(source->element, target->element);
        if (factor > 1.0f)
            textType = DamageTextType::EFFECTIVE;
        else if (factor < 1.0f)
            textType = DamageTextType::WEAK;
    }
    // The fraction is cut off here and again under armour: damage 30 at a factor of 1.5 becomes
    // 45, and armour then leaves 11 of 11.25.
    int damage = static_cast<int>(factor * static_cast<float>(hitProperties.damage.damage));

    CharacterAction* targetAction = target->action.get();
    if (targetAction && targetAction->fragmentArmorCount >= 1) {
        damage = static_cast<int>(static_cast<float>(damage) * 0.25f);
        // The quarter can truncate to 0, as 3 does from 0.75, so an armoured hit is raised to at
        // least 1. An unarmoured hit has no such minimum.
        damage = std::clamp(damage, 1, std::numeric_limits<int>::max());
    }
    // This replaces the effective or weak text chosen above, and a critical hit in turn overrides
    // this one.
    if (IsPlayerFighter(target)) textType = DamageTextType::PLAYER;

    // The death (if any) runs inside Consume, before the hit reaction below.
    if (target->hpVital) target->hpVital->Consume(damage);
    ShowDamage(damage, hitProperties.damage.isCrit ? DamageTextType::CRITICAL : textType);
    if (targetAction)
        targetAction->OnBeingHit(hitProperties.sourceTransform.get(), hitProperties.onHitEffect);

    HitResult result;
    result.isHit = true;
    // The damage as calculated, not capped to the health the target had left.
    result.damage = damage;
    // Read after Consume so that a death caused by this hit counts. Without an action the result
    // is never a kill.
    result.isKill = targetAction && targetAction->isDead;
    if (result.isKill) result.element = target->element;
    return result;
}

void HitBox::ShowDamage(int damage, DamageTextType damageTextType) {
    // Below level 2 only the number is left out; ReceiveDamage has already consumed the damage by
    // then.
    if (EffectQuality::level < 2) return;
    DamageText::ShowDamage(damage, transform()->position(), damageTextType);
}

void HitBox::ShowOnHitEffect(const OnHitEffect* onHitEffect, engine::Vector3 hitPosition, bool isFlipped,
                             bool /*addRandom*/) {
    if (EffectQuality::level <= 1 || !onHitEffect) return;
    OnHitEffect::Instantiate(onHitEffect, hitPosition, isFlipped);
}

engine::Vector2 HitBox::GetSize() const {
    auto* box = GetComponent<engine::BoxCollider2D>();
    return box ? box->size() : engine::Vector2{};
}

void HitBox::Push(engine::Vector2 pushDirection) {
    Character* c = character.get();
    if (!c) return;
    // The move goes through SetNewPosition rather than writing to the transform.
    // AttackHitValues::KnockBack ends up here.
    c->SetNewPosition(c->transform()->position() + engine::Vector3(pushDirection));
}

// --- Queries ----------------------------------------------------------------------------------

HitBox* HitBox::OfCollider(const engine::Collider2D* collider) {
    if (!collider) return nullptr;
    HitBox* h = IndexedHitBox(collider->gameObject());
    // The parent is tried only when the collider's own object has no indexed hit box. A
    // switched-off one there ends the search with null, and a collider two levels below its hit
    // box is not matched.
    if (!h) {
        engine::Transform* parent = collider->transform()->parent();
        h = parent ? IndexedHitBox(parent->gameObject()) : nullptr;
    }
    // A switched-off hit box (a dead fighter's) is not there for attacks.
    return h && h->enabled() ? h : nullptr;
}

int HitBox::AttackLayerMask() {
    // The mask is looked up once, on the first call, and kept for the rest of the run.
    static const int mask = engine::LayerMask::GetMask({"Characters", "Obstacle"});
    return mask;
}

namespace {

// Slots keep the collider's index and are not packed: if the second of three colliders is
// rejected, the result is hit, null, hit, then nulls. Callers must skip nulls rather than stop at
// the first.
void FillSlots(std::span<engine::Collider2D*> colliders, std::span<HitBox*> result,
               const HitBox::HitOption& o, const std::vector<std::string>* filterTags) {
    int found = 0;
    if (!colliders.empty())
        found = engine::Physics2D::OverlapBoxNonAlloc(o.castOrigin, QuerySize(o.attackHitValues, o.padding),
                                                      0.0f, colliders, HitBox::AttackLayerMask());
    for (std::size_t i = 0; i < result.size(); ++i) {
        result[i] = nullptr;
        // Comparing with found first ignores stale entries from an earlier query, and keeps
        // colliders[i] from being read past its end when result is the longer span.
        if (static_cast<int>(i) >= found || !colliders[i]) continue;
        HitBox* h = HitBox::OfCollider(colliders[i]);
        if (!h) continue;
        // The null test matters: a prop's character is null as well, so without it a query that
        // excludes nobody would skip every prop.
        if (o.excludeCharacter && h->character.get() == o.excludeCharacter) continue;
        if (filterTags && !TagListed(*filterTags, h->tag())) continue;
        if (!h->CanBeAddedToHitList(o.canHitUnhittable, o.includeBlocking)) continue;
        result[i] = h;
    }
}

}  // namespace

void HitBox::GetHitBoxesNonAlloc(std::span<engine::Collider2D*> raycastNonAlloc,
                                 std::span<HitBox*> resultHitBoxes, const HitOption& hitOption,
                                 const std::vector<std::string>& filterTags) {
    // Passing the list, even an empty one, turns the tag test on, and an empty list matches
    // nothing. The overload below passes null to turn the test off.
    FillSlots(raycastNonAlloc, resultHitBoxes, hitOption, &filterTags);
}

void HitBox::GetHitBoxesNonAlloc(std::span<engine::Collider2D*> raycastNonAlloc,
                                 std::span<HitBox*> resultHitBoxes, const HitOption& hitOption) {
    FillSlots(raycastNonAlloc, resultHitBoxes, hitOption, nullptr);
}

std::vector<HitBox*> HitBox::GetHitBoxesNonAlloc(std::span<engine::Collider2D*> raycastNonAlloc,
                                                 const AttackHitValues* hitValues, engine::Vector2 padding,
                                                 engine::Transform* originTransform, bool isFlipped,
                                                 bool includeBlocking, bool canHitUnhittable) {
    std::vector<HitBox*> out;
    if (!hitValues || !originTransform || raycastNonAlloc.empty()) return out;
    // The origin is computed here from the object and the facing, whereas HitOption carries a
    // finished centre.
    engine::Vector3 origin = hitValues->GetWorldOrigin(originTransform->position(), isFlipped);
    int found = engine::Physics2D::OverlapBoxNonAlloc(origin, QuerySize(hitValues, padding), 0.0f,
                                                      raycastNonAlloc, AttackLayerMask());
    for (int i = 0; i < found; ++i) {
        HitBox* h = OfCollider(raycastNonAlloc[static_cast<std::size_t>(i)]);
        if (!h) continue;
        Character* c = h->character.get();
        // Props skip the fighter tests. The hit box's own canBeHit flag is not consulted in this
        // form.
        if (c && !FighterAccepts(*c, includeBlocking, canHitUnhittable)) continue;
        AddUnique(out, h);
    }
    return out;
}

std::vector<HitBox*> HitBox::GetHitBoxes(const AttackHitValues* hitValues, engine::Vector2 padding,
                                         Character* caster, bool includeSelf, bool includeBlocking,
                                         bool canHitUnhittable) {
    std::vector<HitBox*> out;
    if (!hitValues || !caster) return out;
    engine::Vector3 origin = hitValues->GetWorldOrigin(caster->transform()->position(), caster->isFlipped);
    // With no direction and no distance, the cast reports what overlaps the box where it stands.
    for (const engine::RaycastHit2D& hit : engine::Physics2D::BoxCastAll(
             origin, QuerySize(hitValues, padding), 0.0f, engine::Vector2::zero(), 0.0f)) {
        // The hit box must sit on the collider's own object; the parent is not searched as it is
        // in OfCollider.
        HitBox* h = hit.collider ? hit.collider->GetComponent<HitBox>() : nullptr;
        // This flag is tested on its own, so canHitUnhittable does not override it here.
        if (!h || !h->canBeHit) continue;
        if (Character* c = h->character.get()) {
            if (!includeSelf && c == caster) continue;
            if (!FighterAccepts(*c, includeBlocking, canHitUnhittable)) continue;
        }
        AddUnique(out, h);
    }
    return out;
}

std::vector<HitBox*> HitBox::GetHitBoxes(const AttackHitValues* hitValues, engine::Vector2 padding,
                                         engine::Vector3 castOrigin, Character* excludedCharacter,
                                         bool includeBlocking, bool canHitUnhittable) {
    std::vector<HitBox*> out;
    if (!hitValues) return out;
    // castOrigin is used as the centre unchanged, so the caller must already have applied the
    // attack's offsets, for instance with GetWorldOrigin.
    for (const engine::RaycastHit2D& hit : engine::Physics2D::BoxCastAll(
             castOrigin, QuerySize(hitValues, padding), 0.0f, engine::Vector2::zero(), 0.0f)) {
        HitBox* h = hit.collider ? hit.collider->GetComponent<HitBox>() : nullptr;
        if (!h) continue;
        if (Character* c = h->character.get()) {
            if (excludedCharacter && c == excludedCharacter) continue;
            if (!FighterAccepts(*c, includeBlocking, canHitUnhittable)) continue;
        }
        AddUnique(out, h);
    }
    return out;
}

// --- Filters ----------------------------------------------------------------------------------

std::vector<HitBox*> HitBox::GetHitBoxesWithParentTag(const std::string& tag,
                                                      std::span<HitBox* const> hitBoxes) {
    std::vector<HitBox*> out;
    for (HitBox* h : hitBoxes) {
        if (!h) continue;
        // The cast gives both branches a common type, since Character and HitBox pointers do not
        // convert to each other.
        const engine::Component* owner =
            h->character ? static_cast<const engine::Component*>(h->character.get()) : h;
        if (owner->tag() == tag) out.push_back(h);
    }
    return out;
}

std::vector<HitBox*> HitBox::GetHitBoxesWithParentTags(const std::vector<std::string>& tags,
                                                       std::span<HitBox* const> hitBoxes,
                                                       const std::vector<HitBox*>* exeptedHitBoxes) {
    std::vector<HitBox*> out;
    for (HitBox* h : hitBoxes) {
        if (!h) continue;
        // A null list exempts nobody.
        if (exeptedHitBoxes &&
            std::find(exeptedHitBoxes->begin(), exeptedHitBoxes->end(), h) != exeptedHitBoxes->end())
            continue;
        // This reads the hit box's own tag, unlike GetHitBoxesWithParentTag: if a fighter is
        // tagged A and its hit box B, that method matches A and this one B.
        if (TagListed(tags, h->tag())) out.push_back(h);
    }
    return out;
}
