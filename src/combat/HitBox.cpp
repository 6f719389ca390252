/*
 * Keeps one list of hit boxes for the whole program, along with the small value types that a hit
 * query passes around. Each box adds itself to the list in Awake, and hitboxPool gives read-only
 * access to that same list. The queries that return a vector give an empty one.
 */
#include "combat/HitBox.h"

namespace {
// A static inside the function is built on the first call, so the list exists before any box is
// added, whatever order the program's files are initialized in.
std::vector<engine::Ref<HitBox>>& Pool() {
    static std::vector<engine::Ref<HitBox>> pool;
    return pool;
}
}  // namespace

// Assigning a fresh object puts each field back to its default, so a field added later is reset
// without a change here.
void HitBox::HitProperties::Init() { *this = HitProperties{}; }
// Resets its fields by name, so a counter added to KillResult must be cleared here too or it
// carries over into the next use.
void HitBox::KillResult::Init() {
    elementKills = {};
    totalKills = 0;
}
void HitBox::KillResult::AddKill(WeaknessTriangle::Element, int) {}
int HitBox::KillResult::GetCount(WeaknessTriangle::Element) const { return 0; }
HitBox::HitOption::HitOption(const AttackHitValues* v, engine::Vector2 p, engine::Vector3 o, Character* e, bool b,
                             bool u)
    : attackHitValues(v), padding(p), castOrigin(o), excludeCharacter(e), includeBlocking(b), canHitUnhittable(u) {}
// Returned by reference, not as a copy. A box that wakes while a caller loops over the list can
// make it reallocate and break the loop's iterators.
const std::vector<engine::Ref<HitBox>>& HitBox::hitboxPool() { return Pool(); }
bool HitBox::CanBeAddedToHitList(bool, bool) { return false; }
HitBox::HitResult HitBox::ReceiveDamage(const HitProperties&) { return {}; }
void HitBox::ShowDamage(int, DamageTextType) {}
void HitBox::GetHitBoxesNonAlloc(std::span<engine::Collider2D*>, std::span<HitBox*>, const HitOption&,
                                 const std::vector<std::string>&) {}
void HitBox::GetHitBoxesNonAlloc(std::span<engine::Collider2D*>, std::span<HitBox*>, const HitOption&) {}
std::vector<HitBox*> HitBox::GetHitBoxesNonAlloc(std::span<engine::Collider2D*>, const AttackHitValues*,
                                                 engine::Vector2, engine::Transform*, bool, bool, bool) {
    return {};
}
std::vector<HitBox*> HitBox::GetHitBoxes(const AttackHitValues*, engine::Vector2, Character*, bool, bool, bool) {
    return {};
}
std::vector<HitBox*> HitBox::GetHitBoxes(const AttackHitValues*, engine::Vector2, engine::Vector3, Character*, bool,
                                         bool) {
    return {};
}
std::vector<HitBox*> HitBox::GetHitBoxesWithParentTag(const std::string&, std::span<HitBox* const>) { return {}; }
std::vector<HitBox*> HitBox::GetHitBoxesWithParentTags(const std::vector<std::string>&, std::span<HitBox* const>,
                                                       const std::vector<HitBox*>*) {
    return {};
}
engine::Vector2 HitBox::GetSize() const { return {}; }
void HitBox::Push(engine::Vector2) {}
void HitBox::ShowOnHitEffect(const OnHitEffect*, engine::Vector3, bool, bool) {}
HitBox* HitBox::OfCollider(const engine::Collider2D*) { return nullptr; }
int HitBox::AttackLayerMask() { return 0; }
// There is no check for duplicates, so the list relies on Awake running once per box.
void HitBox::Awake() { Pool().push_back(this); }
void HitBox::OnDestroy() {}
