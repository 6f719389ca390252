/*
 * Runs the summoning special: StartSpecial sets its timing, SummonCats replaces the old cats with
 * new ones, and OnSummon prepares each cat through the handler that SummonCats registers before
 * activating a skill.
 */
#include "player/heroes/GirlyAction.h"

#include <string>

#include "combat/fighter/Character.h"
#include "combat/skills/SummonSkill.h"
#include "engine/core/GameObject.h"
#include "engine/util/Log.h"
#include "player/summons/SummonAction.h"

void GirlyAction::StartSpecial() {
    // A pending end from an earlier special would otherwise cut this one short. With clips of 0.6,
    // 0.4 and 0.5 seconds, the end comes at 1.0 while the attack timer runs for 1.5.
    CancelInvoke("EndSpecial");
    Invoke("EndSpecial", specialAttackClips.GetModifiedLength(0, 2));
    attackType = AttackType::SPECIAL;
    attackTimer = specialAttackClips.GetModifiedLength();
    PlayerAction::StartSpecial();
}

void GirlyAction::SummonCats() {
    SummonSkill* skills[] = {summonCatSkill1.get(), summonCatSkill2.get()};
    int sentAway = 0;
    // Both groups are cleared before either skill activates, in a loop of its own.
    for (SummonSkill* skill : skills) {
        if (!skill) continue;
        sentAway += skill->CountSummon(false);
        for (const engine::Ref<engine::GameObject>& cat : skill->summons)
            if (cat) engine::Object::DestroyImmediate(cat.get());
    }
    int called = 0;
    for (SummonSkill* skill : skills) {
        if (!skill) continue;
        // The skills persist between specials; without clearing, a second special would run
        // OnSummon twice for each cat. Any other listener on this event is dropped as well.
        skill->onSummonEventHandler.Clear();
        skill->onSummonEventHandler.Add([this](engine::GameObject* summon) { OnSummon(summon); }, this,
                                        LifeToken());
        skill->Activate();
        called += skill->CountSummon(false);
    }
    engine::Log::Info(gameObject()->name() + " calls " + std::to_string(called) + " cats (" +
                      std::to_string(sentAway) + " sent away)");
}

void GirlyAction::OnSummon(engine::GameObject* summon) {
    if (!summon) return;
    Character* self = character();
    if (auto* cat = summon->GetComponent<Character>(); cat && self) {
        cat->Flip(self->isFlipped);
        cat->level = self->level;
    }
    if (auto* action = summon->GetComponent<SummonAction>()) action->summonerCharacter = self;
}
