/*
 * Checks the way of a hit from the query that finds hit boxes to the damage, kill count, reaction,
 * number and spark that follow. Some tests call ReceiveDamage on one box with properties made by
 * Hit; others go through the attacker's action, with DoAttack searching an area and HitTargets
 * taking a ready list. Recording versions of the action and hit box keep what they were told, so
 * order and arguments can be read afterwards. Stage completion, blocking, invulnerability and the
 * quality level are set by hand to open or close single steps of that path.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "combat/hits/OnHitEffect.h"
#include "combat/hits/OnHitEffectsPool.h"

#include "menus/QualitySettingsScreen.h"
#include "player/Player.h"
#include "player/PlayerAction.h"
#include "stage/Stage.h"
#include "support/FighterFixture.h"
#include "support/engine/EngineFixture.h"

using namespace engine;
using namespace fighter_fixture;
using Element = WeaknessTriangle::Element;

namespace {

// HP that ends in the action's death, as the player's and enemies' HP vitals do.
struct DyingVital : Vital {
    // Finds the character on its own object when the HP runs out, and does nothing if there is
    // none or it has no action.
    void OnZero() override {
        if (auto* c = GetComponent<Character>(); c && c->action) c->action->OnDeath();
    }
};

class HitBoxTest : public EngineFixture {
protected:
    // Init has to come first, since it clears the damage and the source set below it. A null
    // source is allowed and leaves the source transform null as well, which the case without a
    // source fighter uses.
    static HitBox::HitProperties Hit(Character* source, int damage, bool crit = false) {
        HitBox::HitProperties p;
        p.Init();
        p.damage.damage = damage;
        p.damage.isCrit = crit;
        p.sourceCharacter = source;
        p.sourceTransform = source ? source->transform() : nullptr;
        return p;
    }
};

}  // namespace

TEST_F(HitBoxTest, HitPropertiesStartEmptyExceptThatTheyCanBeBlocked) {
    auto f = MakeFighter("F", {0, 0});
    HitBox::HitProperties p;
    // Each field gets the opposite of its starting value, so a field that Init forgot would show.
    p.damage.damage = 9;
    p.hitsAirborne = true;
    p.sourceCharacter = f.character;
    p.canBeBlocked = false;
    p.Init();
    EXPECT_EQ(p.damage.damage, 0);
    EXPECT_FALSE(p.hitsAirborne);
    EXPECT_FALSE(p.sourceCharacter);
    EXPECT_TRUE(p.canBeBlocked);
}

// Element factor, then the armour cut (a quarter, at least 1), then the HP, then the damage text
// type, then the target's reaction — which already sees the new HP and, on a kill, the death.
TEST_F(HitBoxTest, ReceiveDamageAppliesElementArmourHpTextAndReactionInThatOrder) {
    struct Case {
        const char* what;
        std::optional<Element> source;  // none: no source fighter
        Element target;
        bool targetIsPlayer;
        int armour;
        bool crit;
        int hitDamage;
        int hp;
        int damage;
        DamageTextType text;
        bool kill;
    };
    // ROCK is strong against SCISSORS and weak against PAPER: 67 x 1.15 = 77.05 becomes 77, and 67
    // x 0.85 = 56.95 becomes 56, as fractions are dropped. Armour then takes 77 / 4 = 19; cutting
    // first would give 16 and then 18, so the 19 pins the order. A hit of 3 would be cut to 0 and
    // is held at 1. A crit changes the text, not the damage, and its text wins over the player's,
    // which in turn wins over the element's.
    const Case cases[] = {
        {"same element", Element::ROCK, Element::ROCK, false, 0, false, 67, 500, 67, DamageTextType::NORMAL,
         false},
        {"effective", Element::ROCK, Element::SCISSORS, false, 0, false, 67, 500, 77,
         DamageTextType::EFFECTIVE, false},
        {"weak", Element::ROCK, Element::PAPER, false, 0, false, 67, 500, 56, DamageTextType::WEAK, false},
        {"no source", std::nullopt, Element::PAPER, false, 0, false, 67, 500, 67, DamageTextType::NORMAL,
         false},
        {"armour after element", Element::ROCK, Element::SCISSORS, false, 2, false, 67, 500, 19,
         DamageTextType::EFFECTIVE, false},
        {"armour minimum", Element::ROCK, Element::ROCK, false, 1, false, 3, 500, 1, DamageTextType::NORMAL,
         false},
        {"crit", Element::ROCK, Element::PAPER, false, 0, true, 67, 500, 56, DamageTextType::CRITICAL, false},
        {"player, effective", Element::ROCK, Element::SCISSORS, true, 0, false, 67, 500, 77,
         DamageTextType::PLAYER, false},
        {"player, crit", Element::ROCK, Element::ROCK, true, 0, true, 67, 500, 67, DamageTextType::CRITICAL,
         false},
        {"kill", Element::ROCK, Element::SCISSORS, false, 0, false, 67, 50, 77, DamageTextType::EFFECTIVE,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto attacker = MakeFighter("Attacker", {0, 0}, c.source.value_or(Element::ROCK));
        auto enemy =
            MakeFighter<Character, CharacterAction, DyingVital>("Target", {1, 0}, c.target, 10, c.hp);
        auto player = MakeFighter<Player, CharacterAction, DyingVital>("Player", {1, 0}, c.target, 10, c.hp);
        Step();
        Character* target = c.targetIsPlayer ? static_cast<Character*>(player.character) : enemy.character;
        auto* targetAction = c.targetIsPlayer ? static_cast<CharacterAction*>(player.action) : enemy.action;
        RecordingHitBox* box = c.targetIsPlayer ? player.hitBox : enemy.hitBox;
        // Bound by reference because the hit below fills it in; a copy taken here would still show
        // a count of 0.
        const Reaction& reaction = c.targetIsPlayer ? player.action->reaction : enemy.action->reaction;
        targetAction->fragmentArmorLevel = c.armour > 0 ? 1 : 0;
        // The count of 2 in one case still cuts the damage to a quarter only once: 77 gives 19,
        // not 4.
        targetAction->fragmentArmorCount = c.armour;

        HitBox::HitResult r =
            box->ReceiveDamage(Hit(c.source ? attacker.character : nullptr, c.hitDamage, c.crit));

        EXPECT_TRUE(r.isHit);
        EXPECT_EQ(r.damage, c.damage);
        // In the kill case 50 - 77 stops at 0, while the result and the shown number keep the full
        // 77.
        int hpAfter = std::max(0, c.hp - c.damage);
        EXPECT_EQ(target->hpVital->currentInt(), hpAfter);
        ASSERT_EQ(box->shown.size(), 1u);
        EXPECT_EQ(box->shown[0].damage, c.damage);  // the number shows the damage after armour
        EXPECT_EQ(box->shown[0].type, c.text);
        EXPECT_EQ(reaction.count, 1);
        EXPECT_FLOAT_EQ(reaction.hpAtReaction, static_cast<float>(hpAfter));
        EXPECT_EQ(reaction.deadAtReaction, c.kill);  // the death runs before the reaction
        EXPECT_EQ(r.isKill, c.kill);
        // The element names the victim only on a kill. A survivor leaves ROCK here, even when it
        // is SCISSORS or PAPER, so isKill has to be read first.
        EXPECT_EQ(r.element, c.kill ? c.target : Element::ROCK);
        // The next case builds its fighters at the same places. Destroy is followed by a step so
        // that the old ones are gone by then.
        for (GameObject* go : {attacker.go, enemy.go, player.go}) Object::Destroy(go);
        Step();
    }
}

TEST_F(HitBoxTest, RefusedHitsLeaveTheTargetAlone) {
    auto attacker = MakeFighter("Attacker", {0, 0});
    auto target = MakeFighter("Target", {1, 0});
    Step();
    target.action->invulnerableTimer = 1.0f;
    EXPECT_FALSE(target.hitBox->ReceiveDamage(Hit(attacker.character, 10)).isHit);
    // Cleared so that the completed stage is the only reason left to refuse the next hit.
    target.action->invulnerableTimer = 0.0f;

    auto* stage = GameObject::Create("Stage")->AddComponent<Stage>();
    stage->isComplete = true;
    EXPECT_FALSE(target.hitBox->ReceiveDamage(Hit(attacker.character, 10)).isHit);
    EXPECT_EQ(target.hp->currentInt(), 1000);
    EXPECT_TRUE(target.hitBox->shown.empty());
    EXPECT_EQ(target.action->reaction.count, 0);

    // A bare hit box without a fighter reports no hit even with the stage open again, so a prop
    // that should react has to bring its own ReceiveDamage.
    auto* prop = GameObject::Create("Crate")->AddComponent<HitBox>();
    stage->isComplete = false;
    EXPECT_FALSE(prop->ReceiveDamage(Hit(attacker.character, 10)).isHit);  // props override it
}

TEST_F(HitBoxTest, NoHitLandsOnceTheStageIsCompleteAndTheComboBreaks) {
    auto attacker = MakeFighter<Player, PlayerAction>("Klonder", {0, 0});
    auto target = MakeFighter("Target", {1, 0});
    auto* stage = GameObject::Create("Stage")->AddComponent<Stage>();
    Step();
    auto v = MakeHitValues();
    // A combo in progress: both values have to fall to 0 when the attack is refused, or the next
    // stage hit would continue the old chain.
    attacker.action->attackCounter = 2;
    attacker.action->attackCounterTimer = 0.5f;
    stage->isComplete = true;
    attacker.action->DoAttack(v.get());
    EXPECT_EQ(target.hp->currentInt(), 1000);
    EXPECT_EQ(attacker.action->attackCounter, 0);
    EXPECT_FLOAT_EQ(attacker.action->attackCounterTimer, 0.0f);
    EXPECT_EQ(attacker.action->hasHitCalls, 0);

    // The same attack now lands for 40, which shows that the flag stopped it before and not the
    // distance.
    stage->isComplete = false;
    attacker.action->DoAttack(v.get());
    EXPECT_EQ(target.hp->currentInt(), 960);
    EXPECT_EQ(attacker.action->hasHitCalls, 1);
}

TEST_F(HitBoxTest, KillsAreCountedByElementAndTheTotalDamageIsTheNominalOne) {
    auto attacker = MakeFighter("Attacker", {0, 0}, Element::SCISSORS, 40);
    auto paper1 = MakeFighter<Character, CharacterAction, DyingVital>("P1", {1, 0}, Element::PAPER, 1, 10);
    auto paper2 = MakeFighter<Character, CharacterAction, DyingVital>("P2", {1, 0}, Element::PAPER, 1, 10);
    auto rock = MakeFighter<Character, CharacterAction, DyingVital>("R", {1, 0}, Element::ROCK, 1, 10);
    auto survivor =
        MakeFighter<Character, CharacterAction, DyingVital>("S", {1, 0}, Element::SCISSORS, 1, 500);
    Step();
    // The empty slot is skipped, so five entries make four hits. SCISSORS deals 40 x 1.15 = 46 to
    // PAPER, 40 x 0.85 = 34 to ROCK and a plain 40 to its own kind. With 10 HP the first three
    // die; the fourth keeps 500 - 40 = 460 and adds nothing to the SCISSORS count.
    HitBox* targets[] = {paper1.hitBox, nullptr, rock.hitBox, paper2.hitBox, survivor.hitBox};
    auto v = MakeHitValues(100);
    attacker.action->HitTargets(targets, v.get(), attacker.action->GetHitProperties(v.get()));

    ASSERT_EQ(attacker.action->hasHitCalls, 1);
    EXPECT_EQ(attacker.action->lastHitCount, 4);
    // 46 on the paper ones and 34 on the rock one were taken; 4 x 40 is reported.
    EXPECT_EQ(attacker.action->lastTotalDamage, 160);
    const HitBox::KillResult& k = attacker.action->lastKills;
    EXPECT_EQ(k.GetCount(Element::ROCK), 1);
    EXPECT_EQ(k.GetCount(Element::PAPER), 2);
    EXPECT_EQ(k.GetCount(Element::SCISSORS), 0);
    EXPECT_EQ(k.totalKills, 3);
    EXPECT_EQ(survivor.hp->currentInt(), 460);
}

TEST_F(HitBoxTest, QueryKeepsWhatTheBoxCoversThatAcceptsTheHitAndHitsAFighterOncePerCollider) {
    auto attacker = MakeFighter<Player, PlayerAction>("Klonder", {0, 0}, Element::ROCK, 40);
    auto inFront = MakeFighter("In front", {1, 0});
    auto behind = MakeFighter("Behind", {-1.5f, 0});
    auto twoColliders = MakeFighter("Two colliders", {1.2f, 0.3f});
    // The limb has a collider but no hit box of its own, so a hit on it has to be led up to the
    // fighter's box. That makes two entries for one fighter.
    auto* limb = GameObject::Create("Limb");
    limb->SetLayer(LayerMask::NameToLayer("Characters"));
    limb->transform()->SetParent(twoColliders.go->transform(), false);
    limb->AddComponent<BoxCollider2D>()->SetSize({0.3f, 0.3f});
    auto blocking = MakeFighter("Blocking", {0.8f, -0.3f});
    auto invulnerable = MakeFighter("Invulnerable", {1.4f, 0});
    auto* crate = GameObject::Create("Crate");
    crate->SetLayer(LayerMask::NameToLayer("Obstacle"));
    crate->transform()->SetPosition({1.5f, 0.5f, 0});
    crate->AddComponent<BoxCollider2D>();
    auto* crateBox = crate->AddComponent<RecordingHitBox>();
    Step();
    // Both stand inside the attacked area, so only their state can keep them out of the result.
    blocking.action->isBlocking = true;
    invulnerable.action->invulnerableTimer = 5.0f;

    auto v = MakeHitValues(100, {2, 2}, 1);  // covers x 0..2, y -1..1
    attacker.action->DoAttack(v.get());

    EXPECT_EQ(inFront.hp->currentInt(), 960);
    EXPECT_EQ(twoColliders.hp->currentInt(), 920);  // kept as written: once per collider
    EXPECT_EQ(behind.hp->currentInt(), 1000);
    EXPECT_EQ(blocking.hp->currentInt(), 1000);
    EXPECT_EQ(invulnerable.hp->currentInt(), 1000);
    EXPECT_EQ(attacker.hp->currentInt(), 1000);  // never its own fighter
    // One hit on the fighter in front and two on the one with two colliders, 1000 - 2 x 40 = 920.
    // The crate is in the buffer but is not counted, because its box reports no hit.
    EXPECT_EQ(attacker.action->lastHitCount, 3);
    int crateSlots = 0;
    for (HitBox* h : attacker.action->hitBoxesNonAlloc) crateSlots += h == crateBox ? 1 : 0;
    EXPECT_EQ(crateSlots, 1);  // props are always kept; the base hit box takes no damage

    // Facing left, the same definition reaches the one behind.
    attacker.character->Flip(true);
    // The covered area is mirrored to x -2..0, which takes in the fighter at -1.5.
    attacker.action->DoAttack(v.get());
    EXPECT_EQ(behind.hp->currentInt(), 960);
}

TEST_F(HitBoxTest, TagFiltersAndTheAllocatingQueries) {
    auto player = MakeFighter("Klonder", {1, 0}, Element::ROCK, 10, 100, "Player");
    auto enemy = MakeFighter("Enemy", {1, 0.2f}, Element::ROCK, 10, 100, "Enemy");
    auto* crate = GameObject::Create("Crate");
    crate->SetTag("Obstacle");
    crate->transform()->SetPosition({1, -0.2f, 0});
    crate->AddComponent<BoxCollider2D>();
    auto* crateBox = crate->AddComponent<HitBox>();
    player.hitBox->gameObject()->SetTag("Player");
    Step();
    // The null entry stands for an unused buffer slot; the filters and the lookups below have to
    // step over it.
    std::vector<HitBox*> all = {player.hitBox, enemy.hitBox, crateBox, nullptr};

    EXPECT_EQ(HitBox::GetHitBoxesWithParentTag("Player", all), std::vector<HitBox*>{player.hitBox});
    EXPECT_EQ(HitBox::GetHitBoxesWithParentTag("Obstacle", all), std::vector<HitBox*>{crateBox});
    // The exclusion list is stronger than the tags: the enemy is asked for by its tag and still
    // left out.
    std::vector<HitBox*> except = {enemy.hitBox};
    EXPECT_EQ(HitBox::GetHitBoxesWithParentTags({"Enemy", "Obstacle"}, all, &except),
              std::vector<HitBox*>{crateBox});
    // The crate comes first but has no action, so the search goes on to the next box instead of
    // returning null.
    EXPECT_EQ(HitBox::GetComponentFromHitBoxes<CharacterAction>(std::vector<HitBox*>{crateBox, enemy.hitBox}),
              static_cast<CharacterAction*>(enemy.action));
    EXPECT_TRUE(HitBox::Contains<Character>(all, player.character));

    auto v = MakeHitValues(100, {2, 2}, 1);
    auto caster = MakeFighter("Caster", {0, 0});
    Step();
    std::vector<HitBox*> cast = HitBox::GetHitBoxes(v.get(), {0, 0}, caster.character, false, false, false);
    EXPECT_EQ(cast.size(), 3u);  // not the caster itself
    // Removed so that the counts below concern just the player, the enemy and the crate; the
    // player is the source from here on and drops out of its own query.
    Object::Destroy(caster.go);
    Step();
    enemy.action->isBlocking = true;
    cast = HitBox::GetHitBoxes(v.get(), {0, 0}, Vector3(1, 0, 0), player.character, false, false);
    EXPECT_EQ(cast, std::vector<HitBox*>{crateBox});
    // The fifth argument lets blocking fighters through, so the enemy joins the crate. With false,
    // as above, only the crate is left.
    cast = HitBox::GetHitBoxes(v.get(), {0, 0}, Vector3(1, 0, 0), player.character, true, false);
    EXPECT_EQ(cast.size(), 2u);

    // An invulnerable fighter is left out unless the attack may hit the unhittable, in both queries.
    enemy.action->isBlocking = false;
    enemy.action->invulnerableTimer = 5.0f;
    for (bool canHitUnhittable : {false, true}) {
        SCOPED_TRACE(canHitUnhittable);
        const int expected = canHitUnhittable ? 1 : 0;
        cast =
            HitBox::GetHitBoxes(v.get(), {0, 0}, Vector3(1, 0, 0), player.character, false, canHitUnhittable);
        EXPECT_EQ(std::count(cast.begin(), cast.end(), enemy.hitBox), expected);
        // The query without allocation writes into buffers the caller has sized, and slots it does
        // not use stay null. Counting the enemy's box therefore works on the whole buffer.
        std::vector<Collider2D*> colliders(HitBox::kBufferSize, nullptr);
        std::vector<HitBox*> boxes(HitBox::kBufferSize, nullptr);
        const HitBox::HitOption o(v.get(), {0, 0}, Vector3(1, 0, 0), player.character, false,
                                  canHitUnhittable);
        HitBox::GetHitBoxesNonAlloc(colliders, boxes, o);
        EXPECT_EQ(std::count(boxes.begin(), boxes.end(), enemy.hitBox), expected);
    }
}

// Low quality levels skip the damage numbers and the hit sparks.
TEST_F(HitBoxTest, DamageNumbersAndSparksShowFromQualityLevelTwo) {
    // The quality level is static and shared by the whole program, so it is saved here and put
    // back at the end; otherwise later tests would run at level 3.
    const int quality = QualitySettingsScreen::qualityIndex;
    auto* pool = GameObject::Create("Hit Sparks")->AddComponent<OnHitEffectsPool>();
    GameObject* sparkObject = GameObject::Create("Spark");
    sparkObject->SetActive(false);
    auto* spark = sparkObject->AddComponent<OnHitEffect>();
    auto target = MakeFighter("Target", {0, 0});
    Step();
    for (int level : {0, 1, 2, 3}) {
        SCOPED_TRACE(level);
        QualitySettingsScreen::qualityIndex = level;
        // Without the clearing, the warning logged at level 2 would still be found when level 3 is
        // checked.
        Log::ClearEntries();
        // Sparks from an earlier level are still in use, so the check compares with the count
        // before the call: from 0 to 1 at level 2, from 1 to 2 at level 3.
        const std::size_t sparks = pool->inUse.size();
        target.hitBox->ShowDamage(10, DamageTextType::NORMAL);  // no number manager: logged when shown
        target.hitBox->ShowOnHitEffect(spark, {0, 0, 0}, false, false);
        const bool shown = level >= 2;
        EXPECT_EQ(LogHas(LogLevel::Warning, "Damage Text not loaded"), shown);
        EXPECT_EQ(pool->inUse.size(), sparks + (shown ? 1u : 0u));
    }
    QualitySettingsScreen::qualityIndex = quality;
}

TEST_F(HitBoxTest, KnockBackPushesAlongTheFacingOrAwayAndNeverStraightUp) {
    struct Case {
        Vector2 target;
        bool attackerFlipped;
        bool ignoreFacing;
        float expectedX;
    };
    // The push is 0.5 units. Along the facing it takes 1 to 1.5, or to 0.5 when flipped. Away from
    // the attacker only the side counts: the target at (-1, 0.5) moves the full 0.5 to -1.5, where
    // a push along the slanted line would stop near -1.45. With no sideways distance there is no
    // side to choose, so x stays 0.
    const Case cases[] = {
        {{1, 0}, false, false, 1.5f},      // along the facing
        {{1, 0}, true, false, 0.5f},       // facing left pushes left even a target on the right
        {{-1, 0.5f}, false, true, -1.5f},  // away from the attacker, horizontally
        {{0, 2}, false, true, 0.0f},       // straight above: not moved
    };
    for (const Case& c : cases) {
        auto attacker = MakeFighter("A", {0, 0});
        auto target = MakeFighter("T", c.target);
        Step();
        attacker.character->isFlipped = c.attackerFlipped;
        auto v = MakeHitValues();
        v->knockbackData = {0.5f, c.ignoreFacing};
        v->KnockBack(target.hitBox, attacker.character);
        EXPECT_FLOAT_EQ(target.go->transform()->position().x, c.expectedX);
        // The height of the target is kept in each case, even where it differs from the
        // attacker's.
        EXPECT_FLOAT_EQ(target.go->transform()->position().y, c.target.y);
        Object::Destroy(attacker.go);
        Object::Destroy(target.go);
        Step();
    }
}
