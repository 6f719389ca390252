/*
 * Sets up a fight and tells it in the log: play area, walls, camera rig, fight services, a team of
 * klonders and their enemies, from built-in options or a named setup record. BuildScene loads the
 * design data and calls Assemble, which creates things in the order they need each other:
 * templates before spawns, move unlocks before the team, the team before the enemies that face it,
 * the reporter before the allies it announces. Build does the same for a caller that holds the
 * ArenaScene, then steps the engine. ArenaFighter gathers the components of one fighter for such
 * callers.
 */
#include "stage/ArenaScene.h"

#include <cmath>
#include <memory>

#include "combat/animation/ActionClips.h"
#include "combat/animation/AnimationController.h"
#include "combat/bounds/AreaBounds.h"
#include "combat/bounds/CameraAreaBounds.h"
#include "combat/bounds/CameraBoundsController.h"
#include "combat/combo/BurstCaptionData.h"
#include "combat/combo/BurstComboManager.h"
#include "combat/combo/ComboManager.h"
#include "combat/feedback/CameraShakeController.h"
#include "combat/feedback/DamageTextData.h"
#include "combat/feedback/DamageTextManager.h"
#include "combat/feedback/GameFlairController.h"
#include "combat/feedback/GameFlairValuesContainer.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterBoundsController.h"
#include "combat/fighter/ContinuousMovementData.h"
#include "combat/fighter/FighterData.h"
#include "combat/fighter/FighterMotionData.h"
#include "combat/fighter/KnockUpController.h"
#include "combat/hits/HitBox.h"
#include "combat/hits/HitSparkData.h"
#include "combat/hits/OnHitEffectsPool.h"
#include "combat/projectiles/ProjectileData.h"
#include "combat/projectiles/ProjectileTemplates.h"
#include "combat/skills/CooldownSkillData.h"
#include "combat/skills/CoolingDownSkill.h"
#include "combat/skills/SummonSkill.h"
#include "combat/vitals/PlayerEnergyVital.h"
#include "combat/vitals/PlayerHpVital.h"
#include "combat/vitals/PlayerStaminaVital.h"
#include "core/events/ProgressEvents.h"
#include "core/rules/BezeirCurve.h"
#include "core/rules/WeaknessTriangle.h"
#include "core/settings/GlobalConstants.h"
#include "core/settings/GlobalSettings.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyAction.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyHpVital.h"
#include "enemies/EnemyMovement.h"
#include "enemies/boss/BossData.h"
#include "enemies/boss/IndicatorController.h"
#include "enemies/bosses/CrizyData.h"
#include "enemies/bosses/D300Data.h"
#include "enemies/bosses/GenBantayData.h"
#include "enemies/bosses/JesterbeeData.h"
#include "enemies/bosses/MayorData.h"
#include "enemies/bosses/TaongGData.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/data/DataReader.h"
#include "engine/data/DataRegistry.h"
#include "engine/data/EngineData.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "flow/GameEventManager.h"
#include "menus/QualitySettingsScreen.h"
#include "platform/AnalyticsRecorder.h"
#include "platform/Platform.h"
#include "player/ActionButton.h"
#include "player/AutoAimController.h"
#include "player/ChargeController.h"
#include "player/Player.h"
#include "player/PlayerAction.h"
#include "player/PlayerFighterData.h"
#include "player/PlayerMovement.h"
#include "player/SkillData.h"
#include "player/StaminaNotifier.h"
#include "player/UnlockablePlayerMoves.h"
#include "player/input/NewPlayerController.h"
#include "player/summons/SummonAction.h"
#include "player/team/PlayerCharacterContainer.h"
#include "player/team/PlayerPackage.h"
#include "player/team/SwapManager.h"
#include "stage/BattleScreenMenu.h"
#include "stage/EndlessScene.h"
#include "stage/FighterBuilder.h"
#include "stage/SpecialAttackButton.h"
#include "stage/StageCamera.h"
#include "ui/audio/ClipVolumeData.h"
#include "ui/effects/EffectTemplateData.h"
#include "ui/effects/EffectTemplates.h"
#include "ui/widgets/CustomButton.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

engine::DataRegistry& Data() {
    return engine::DataRegistry::Main();
}

int CharactersLayer() {
    return engine::LayerMask::NameToLayer("Characters");
}
int ObstacleLayer() {
    return engine::LayerMask::NameToLayer("Obstacle");
}

std::string Name(const Character* c) {
    return c ? c->gameObject()->name() : std::string("nobody");
}

// The moves the arena unlocks for its klonders, held in memory while the arena lives.
class ArenaMoveHold : public engine::Component {
public:
    // Only the moves this component took hold of itself, which are the ones OnDestroy gives back.
    std::vector<UnlockablePlayerMoveData*> moves;

    void Hold(const UnlockablePlayerMoves& listed) {
        // A move that is held already is left out. Releasing it here would end a hold that belongs
        // to someone else.
        for (UnlockablePlayerMoveData* m : listed.movesData)
            if (m && !m->IsHeld()) {
                m->HoldUnlocked();
                moves.push_back(m);
            }
    }
    void OnDestroy() override {
        for (UnlockablePlayerMoveData* m : moves) m->ReleaseHold();
    }
};

// Says in the log what happens in the fight, as a player would tell it.
class ArenaReporter : public engine::Component {
public:
    // Set by Assemble after the component is added. It can be empty, so the code below tests it
    // before each use.
    engine::Ref<PlayerCharacterContainer> team;

    void Watch(Character* enemy) {
        if (!enemy || !enemy->hpVital) return;
        Enemy e;
        e.character = enemy;
        e.name = Name(enemy);
        // The starting point from which OnEnemyVital measures the first change.
        e.hp = enemy->hpVital->current;
        e.brain = enemy->GetComponent<EnemyController>();
        enemies_.push_back(e);
        // The handler captures the index and not a reference to the element, because a later Watch
        // can make the vector move its elements.
        const std::size_t i = enemies_.size() - 1;
        enemy->hpVital->OnVitalChange.Add([this, i](float) { OnEnemyVital(i); }, this);
    }

    // An ally fighting for `summoner`: its attacks are told, and the summoner's knock-out reports.
    void WatchAlly(GameObject* ally, Player* summoner) {
        Ally a;
        a.action = ally->GetComponent<CharacterAction>();
        a.name = ally->name();
        allies_.push_back(a);
        engine::Log::Info("Arena: " + ShortName(summoner) + " summons " + a.name);
        // From here on knock-outs are credited to the summoner, even when the player has swapped
        // to another klonder.
        credited_ = summoner;
        WatchQuests();
    }

    void WatchQuests() {
        // Both WatchAlly and Start come here, in either order. Without the flag each knock-out
        // would be logged twice.
        if (questsWatched_) return;
        questsWatched_ = true;
        ProgressEvents::Quests().Add([this](QuestEvent e, int value, bool) { OnQuest(e, value); }, this);
    }

    void Start() override {
        GameEventManager::RegisterDeathEvent([this](Character& c) { OnDeath(c); }, this);
        // Knock-outs reach the quests from allies a hero's own move summons too.
        WatchQuests();
        if (!team) return;
        // Every klonder of the team is subscribed to, not just the current one, so a swap needs no
        // new subscription.
        for (const auto& package : team->playerPackageInstances) {
            Player* p = package ? package->player.get() : nullptr;
            if (PlayerAction* a = p ? p->playerAction() : nullptr)
                a->OnBasicAttackHandler.Add([this, a] { OnBasicAttack(*a); }, this);
        }
    }

    // Compares the state of the fight with what the last call remembered and logs only the
    // changes, so a run of a hundred frames gives one line at its start and one at its end.
    void LateUpdate() override {
        for (Enemy& e : enemies_) ReportDecisions(e);
        ReportAllies();
        ReportButtons();
        Player* p = team ? team->currentPlayer.get() : nullptr;
        PlayerMovement* m = p ? p->playerMovement() : nullptr;
        if (!p || !m) return;
        // After a swap the remembered flags and hit points belong to the klonder that left. They
        // are started afresh; otherwise going from one with 100 HP to one with 60 would be told as
        // 40 damage. On the first frame klonder_ is empty, so nobody "takes over".
        if (p != klonder_.get()) {
            if (klonder_) engine::Log::Info("Arena: " + ShortName(p) + " takes over");
            klonder_ = p;
            running_ = walking_ = rolling_ = dead_ = false;
            klonderHp_ = p->hpVital ? p->hpVital->current : 0.0f;
        }
        if (p->hpVital) {
            // Only a fall is told; healing just moves the remembered value. A fall from 80 to 67.5
            // is logged as 13 damage, since lround rounds 12.5 away from zero.
            const float hp = p->hpVital->current;
            if (hp < klonderHp_)
                engine::Log::Info("Arena: " + ShortName(p) + " takes " +
                                  std::to_string(static_cast<int>(std::lround(klonderHp_ - hp))) +
                                  " damage (" + std::to_string(p->hpVital->currentInt()) + "/" +
                                  std::to_string(p->hpVital->total) + " HP)");
            klonderHp_ = hp;
        }
        const AutoAimController* aim = p->GetComponent<AutoAimController>();
        const bool walking = aim && aim->isActive;
        // Auto-aim's own approach is left out here, because it has its own line and is not a run
        // the player asked for.
        const bool running =
            m->movementState == MovementState::RUNNING && !walking && m->moveDirection.magnitude() > 0;
        if (walking && !walking_)
            engine::Log::Info("Arena: " + ShortName(p) + " runs to its target (auto-aim holds the attack)");
        if (running && !running_) engine::Log::Info("Arena: " + ShortName(p) + " runs");
        if (!running && running_) engine::Log::Info("Arena: " + ShortName(p) + " stops");
        if (m->isDodgeRolling && !rolling_) engine::Log::Info("Arena: " + ShortName(p) + " rolls");
        if (p->action && p->action->isDead && !dead_)
            engine::Log::Info("Arena: " + ShortName(p) + " is down");
        walking_ = walking;
        running_ = running;
        rolling_ = m->isDodgeRolling;
        dead_ = p->action && p->action->isDead;
        // Facing and position as they were at the end of this call. OnBasicAttack compares with
        // them to see whether the klonder was turned or moved since.
        flipped_ = p->isFlipped;
        position_ = p->transform()->position().xy();
    }

    void OnDestroy() override {
        // The handlers capture `this`, so each subscription has to go before the reporter does.
        // Most are found by the tag; the button clicks are removed by the listener number that was
        // stored when they were added.
        ProgressEvents::Quests().RemoveTag(this);
        if (burst_) burst_->onBurst.RemoveTag(this);
        for (const WatchedButton& b : buttons_)
            if (b.button && b.button->customButton)
                b.button->customButton->onClick.RemoveListener(b.listener);
        GameEventManager::UnregisterDeathEvent(this);
        for (const Enemy& e : enemies_)
            if (e.character && e.character->hpVital) e.character->hpVital->OnVitalChange.RemoveTag(this);
        if (!team) return;
        for (const auto& package : team->playerPackageInstances)
            if (PlayerAction* a = package && package->player ? package->player->playerAction() : nullptr)
                a->OnBasicAttackHandler.RemoveTag(this);
    }

private:
    struct Ally {
        engine::Ref<CharacterAction> action;
        std::string name;
        bool attacking = false;
    };
    struct WatchedButton {
        engine::Ref<ActionButton> button;
        std::string name;
        std::uint64_t listener = 0;
        // The cooldown as ReportButtons last saw it, which is the state before a press that comes
        // after.
        bool wasCooling = false;
    };

    void ReportAllies() {
        for (Ally& a : allies_) {
            // An ally that is gone counts as not attacking. Its entry stays in the list, so the
            // other entries keep their state.
            const CharacterAction* action = a.action.get();
            const bool attacking = action && action->isAttacking();
            if (attacking && !a.attacking) engine::Log::Info("Arena: " + a.name + " attacks");
            a.attacking = attacking;
        }
    }

    void OnQuest(QuestEvent e, int value) {
        if (e != QuestEvent::KO_ENEMY_POWER_TYPE && e != QuestEvent::KO_ENEMY_SPEED_TYPE &&
            e != QuestEvent::KO_ENEMY_TECH_TYPE)
            return;
        // The summoner comes first if there is one, then whichever klonder is in play when the
        // event arrives.
        Player* credited = credited_ ? credited_.get() : (team ? team->currentPlayer.get() : nullptr);
        engine::Log::Info("Arena: " + (credited ? ShortName(credited) : std::string("nobody")) +
                          " is credited with " + std::to_string(value) + " knock-out(s) (" +
                          QuestEventName(e) + ")");
    }

    // The battle screen's buttons, once it has made them: presses, refusals, the burst's freeze,
    // its special and the special's end.
    void ReportButtons() {
        // BuildScene loads the battle screen after Assemble has made the reporter, so the menu is
        // looked for on each call until its burst button exists. The flag then keeps the listeners
        // from being added again.
        BattleScreenMenu* menu = BattleScreenMenu::instance.get();
        if (menu && !buttonsWatched_ && menu->burstButton) {
            buttonsWatched_ = true;
            burst_ = menu->burstButton;
            burst_->onBurst.Add([this] { OnBurst(); }, this);
            for (auto [button, name] : {std::pair{menu->jumpAttackButton.get(), "jump"},
                                        std::pair{menu->chargeButton.get(), "charge"}}) {
                if (!button || !button->customButton) continue;
                // The index is captured for the same reason as in Watch: the second push_back can
                // move the first element.
                const std::size_t i = buttons_.size();
                buttons_.push_back({button, name, 0, false});
                buttons_[i].listener = button->customButton->onClick.AddListener([this, i] { OnButton(i); });
            }
        }
        // Refreshed after the presses of this frame have been handled, so that OnButton finds the
        // value from before the next press.
        for (WatchedButton& b : buttons_) b.wasCooling = b.button && b.button->isOnCooldown();
        // The burst is followed in steps, each logged once: the klonder loses control
        // (frozenLogged_), gets it back with the special attack mode on (specialLogged_), and the
        // mode goes off again. Emptying bursting_ ends the watch until the next OnBurst.
        Player* p = bursting_.get();
        if (!p || !p->action) return;
        const bool special = p->action->isSpecialAttackMode && p->HasControl();
        if (!frozenLogged_ && !p->HasControl()) {
            frozenLogged_ = true;
            engine::Log::Info("Arena: the burst flash freezes " + ShortName(p) + " and every enemy");
        }
        if (special && !specialLogged_) {
            specialLogged_ = true;
            engine::Log::Info("Arena: the freeze ends; " + ShortName(p) + "'s burst special starts");
        }
        if (specialLogged_ && !p->action->isSpecialAttackMode) {
            engine::Log::Info("Arena: " + ShortName(p) + "'s burst special ends");
            bursting_ = nullptr;
        } else if (frozenLogged_ && !specialLogged_ && p->HasControl() && !p->action->isSpecialAttackMode) {
            // This branch asks for frozenLogged_ because between the press and the freeze the
            // klonder also has control and no special mode. Without that test those frames would
            // be told as a refusal.
            engine::Log::Info("Arena: the freeze ends; the special is refused and the energy given back");
            bursting_ = nullptr;
        }
    }

    void OnBurst() {
        Player* p = team ? team->currentPlayer.get() : nullptr;
        if (!p) return;
        engine::Log::Info("Arena: " + ShortName(p) + " bursts");
        bursting_ = p;
        frozenLogged_ = specialLogged_ = false;
    }

    // Judges a press by the cooldown before and after it. Cooling before means a refused press;
    // not cooling before but cooling now means the move began; cooling at neither time means the
    // move itself was refused. This relies on the button having started its cooldown by the time
    // this listener runs.
    void OnButton(std::size_t i) {
        const WatchedButton& b = buttons_[i];
        const Player* p = team ? team->currentPlayer.get() : nullptr;
        if (!b.button || !p || !p->action) return;
        if (b.wasCooling)
            engine::Log::Info("Arena: the " + b.name + " button is cooling down; the press is refused");
        else if (b.button->isOnCooldown())
            engine::Log::Info("Arena: " + ShortName(p) + " " +
                              (b.name == "jump" ? "jump-attacks" : "charge-attacks") +
                              " (the button cools down for " +
                              std::to_string(static_cast<int>(b.button->cooldown)) + " s)");
        else
            engine::Log::Info("Arena: the " + b.name + " button's move is refused");
    }

    std::vector<Ally> allies_;
    engine::Ref<Player> credited_;
    bool questsWatched_ = false;
    std::vector<WatchedButton> buttons_;
    bool buttonsWatched_ = false;
    engine::Ref<SpecialAttackButton> burst_;
    engine::Ref<Player> bursting_;
    bool frozenLogged_ = false, specialLogged_ = false;

    // One watched enemy, with the values last seen for it. Inside the reporter this name hides the
    // Enemy component class, which ArenaFighter uses further down.
    struct Enemy {
        engine::Ref<Character> character;
        std::string name;
        float hp = 0;
        bool down = false;
        engine::Ref<EnemyController> brain;
        engine::Ref<Character> target;
        EnemyController::ControllerState state = EnemyController::ControllerState::IDLE;
        bool attacking = false;
        int deaths = 0;
    };

    // The name up to its first space: "grunt 1" gives "grunt". Without a space, find returns npos
    // and the whole name is kept. The character must not be null.
    static std::string ShortName(const Character* c) {
        const std::string& n = c->gameObject()->name();
        return n.substr(0, n.find(' '));
    }

    // What the enemy's decision loop chose since the last frame.
    static void ReportDecisions(Enemy& e) {
        using State = EnemyController::ControllerState;
        const EnemyController* brain = e.brain.get();
        const Character* c = e.character.get();
        if (!brain || !c || !c->action || c->action->isDead) return;
        const Character* target = brain->targetCharacter.get();
        // When the target is lost, e.target keeps the old one, so an enemy that finds the same
        // klonder again is not said to see it a second time.
        if (target && target != e.target.get()) {
            engine::Log::Info("Arena: " + e.name + " sees " + ShortName(target));
            e.target = brain->targetCharacter;
        }
        const State state = brain->state();
        if (state != e.state && target) {
            // The slot's side is judged from the target: a slot at x 3 beside a klonder at x 2 is
            // the right one.
            const bool right = brain->targetSlotPosition.x > target->transform()->position().x;
            if (state == State::MOVING)
                engine::Log::Info("Arena: " + e.name + " claims the " + (right ? "right" : "left") +
                                  " slot beside " + ShortName(target));
            else if (state == State::ROAMING)
                engine::Log::Info("Arena: " + e.name + " roams (no free slot)");
            else if (state == State::ENGAGED)
                engine::Log::Info("Arena: " + e.name + " engages " + ShortName(target));
        }
        // Stored even when there was no target to name, so a change that went untold then is not
        // told late as if it were new.
        e.state = state;
        const bool attacking = c->action->isAttacking();
        if (attacking && !e.attacking && target)
            engine::Log::Info("Arena: " + e.name + " attacks " + ShortName(target));
        e.attacking = attacking;
    }

    // Each death as the hub heard it, with the analytics events sent for that enemy so far.
    void OnDeath(Character& c) {
        for (Enemy& e : enemies_) {
            if (e.character.get() != &c) continue;
            // A count above 1 in the log shows that the hub announced the same enemy more than
            // once.
            ++e.deaths;
            // The analytics events are matched by name, which works because SpawnEnemy gives each
            // enemy of the arena its own number.
            int reported = 0;
            for (const platform::AnalyticsEvent& ev : platform::Platform::AnalyticsLog().Events("engine"))
                if (ev.name == "beat_up_enemy" && ev.ParamText("name") == e.name) ++reported;
            engine::Log::Info("Arena: " + e.name + " is beaten (death event " + std::to_string(e.deaths) +
                              ", analytics " + std::to_string(reported) + ")");
        }
    }

    void OnBasicAttack(const PlayerAction& a) {
        const Player* p = a.player();
        if (!p) return;
        const int max = a.battleStats.maxAttackCounter;
        // A counter of 0 is read as the last step, the combo having wrapped round. With a maximum
        // of 3, the counters 1, 2, 0 are told as steps 1, 2, 3. OnEnemyVital uses the stored step
        // to say which blow did the damage.
        step_ = a.attackCounter == 0 ? max : a.attackCounter;
        std::string aim;
        // Facing and position were remembered for klonder_ only. For a klonder that has just been
        // swapped in they would be compared with those of another one, so nothing is said about
        // aim. A shift of 0.05 or less is not counted as movement.
        if (p == klonder_.get() && p->isFlipped != flipped_)
            aim = " (auto-aim turned it to its target)";
        else if (p == klonder_.get() && (p->transform()->position().xy() - position_).magnitude() > 0.05f)
            aim = " (auto-aim closed in on its target)";
        engine::Log::Info("Arena: " + ShortName(p) + " attacks, combo step " + std::to_string(step_) +
                          " of " + std::to_string(max) + aim);
    }

    // Called on each change of a watched enemy's hit points. The change does not say who caused
    // it, so the blow is named from what the current klonder is doing at that moment.
    void OnEnemyVital(std::size_t i) {
        Enemy& e = enemies_[i];
        Character* c = e.character.get();
        if (!c || !c->hpVital) return;
        const float now = c->hpVital->current;
        if (now < e.hp) {
            const Player* p = team ? team->currentPlayer.get() : nullptr;
            const CharacterAction* a = p ? p->action.get() : nullptr;
            std::string how = "";
            if (!a || !a->isAttacking())
                how = "";  // an ally's hit, or one landing after the klonder's attack
            else if (a->attackType == AttackType::BASIC)
                how = " from combo step " + std::to_string(step_);
            else
                how = " from a " + std::string(kAttackTypeNames[static_cast<int>(a->attackType)]) + " attack";
            engine::Log::Info("Arena: " + e.name + " takes " +
                              std::to_string(static_cast<int>(std::lround(e.hp - now))) + " damage" + how +
                              " (" + std::to_string(c->hpVital->currentInt()) + "/" +
                              std::to_string(c->hpVital->total) + " HP)");
        }
        // Kept up to date on healing too, so that the next damage is measured from the healed
        // value.
        e.hp = now;
        // The flag is not cleared again, so later changes at or below zero do not repeat the line.
        if (now <= 0 && !e.down) {
            e.down = true;
            engine::Log::Info("Arena: " + e.name + " is down");
            // This enemy's own flag is already set, so the last one to fall makes the test true.
            // Only enemies given to Watch count.
            bool all = true;
            for (const Enemy& other : enemies_) all = all && other.down;
            if (all) engine::Log::Info("Arena: every enemy is down");
        }
    }

    std::vector<Enemy> enemies_;
    engine::Ref<Player> klonder_;
    bool running_ = false, walking_ = false, rolling_ = false, dead_ = false, flipped_ = false;
    Vector2 position_;
    int step_ = 0;
    float klonderHp_ = 0.0f;
};

// Fills the lead klonder's burst meter once its vitals have started.
class BurstFiller : public engine::Component {
public:
    void Update() override {
        Player* p = PlayerCharacterContainer::Current();
        if (p && p->energyVital) p->energyVital->Init(p->energyVital->total, p->energyVital->total);
        // Works once: the object goes after its first Update, even if there was no klonder to
        // fill.
        Destroy(gameObject());
    }
};

ArenaSetupData ParseSetup(engine::DataReader& r) {
    ArenaSetupData d;
    d.id = r.RecordId();
    ArenaOptions& o = d.options;
    o.team = r.StringList("team", 1);
    o.klonderPosition = r.OptVector2("klonderPosition", o.klonderPosition);
    o.klonderLevel = r.OptInt("klonderLevel", o.klonderLevel, 1);
    // The options may start with positions of their own. Left in, they would stand before the
    // record's positions, and Assemble, which pairs enemyIds[i] with enemyPositions[i], would put
    // fighters in the wrong places.
    o.enemyPositions.clear();
    for (engine::DataReader& e : r.List("enemies")) {
        o.enemyIds.push_back(e.String("fighter"));
        o.enemyPositions.push_back(e.Vector2Field("position"));
    }
    o.enemyLevel = r.OptInt("enemyLevel", o.enemyLevel, 1);
    o.enemiesDecide = r.OptBool("enemiesDecide", true);
    o.alliesSkill = r.OptRef("allies", CooldownSkillData::kType).id;
    o.burstFull = r.OptBool("burstFull", false);
    // These two are not read from the record: each setup unlocks the moves and reports the fight.
    o.unlockMoves = true;
    o.reportFight = true;
    return d;
}

// Checks the fighter ids once records can be looked up through the link context. An unknown id and
// an id of the wrong kind give the same error, with the position in the list: a team of "tavrin"
// and "grunt" is reported as [1] "grunt" is not a klonder.
void LinkSetup(ArenaSetupData& d, engine::DataLinkContext& ctx) {
    const auto kindOf = [&](const std::string& id, FighterData::Kind kind) {
        const FighterData* f = FighterData::Find(id, ctx.registry());
        return f && f->kind == kind;
    };
    for (std::size_t i = 0; i < d.options.team.size(); ++i)
        if (!kindOf(d.options.team[i], FighterData::Kind::PLAYER))
            ctx.Error("team", "[" + std::to_string(i) + "] \"" + d.options.team[i] + "\" is not a klonder");
    for (std::size_t i = 0; i < d.options.enemyIds.size(); ++i)
        if (!kindOf(d.options.enemyIds[i], FighterData::Kind::ENEMY))
            ctx.Error("enemies", "[" + std::to_string(i) + "].fighter \"" + d.options.enemyIds[i] +
                                     "\" is not an enemy");
}

}  // namespace

// --- Setups -----------------------------------------------------------------------------------

const ArenaSetupData* ArenaSetupData::Find(std::string_view id) {
    return Data().Find<ArenaSetupData>(kType, id);
}

std::vector<std::string> ArenaSetupData::Names() {
    std::vector<std::string> names;
    for (const ArenaSetupData* d : Data().All<ArenaSetupData>(kType)) names.push_back(d->id);
    return names;
}

void ArenaSetupData::Register(engine::DataRegistry& data) {
    data.RegisterType<ArenaSetupData>(kType, "arena.json", "arenaSetups", &ParseSetup, &LinkSetup);
}

// --- ArenaFighter -----------------------------------------------------------------------------

Player* ArenaFighter::player() const {
    // Null for an enemy and also for an empty ArenaFighter, since dynamic_cast passes a null
    // pointer through. The typed accessors can therefore be called on either and tested
    // afterwards.
    return dynamic_cast<Player*>(character);
}
PlayerAction* ArenaFighter::playerAction() const {
    return dynamic_cast<PlayerAction*>(action);
}
Enemy* ArenaFighter::enemy() const {
    return dynamic_cast<Enemy*>(character);
}
EnemyAction* ArenaFighter::enemyAction() const {
    return dynamic_cast<EnemyAction*>(action);
}

Vital* ArenaFighter::energy() const {
    Player* p = player();
    return p ? p->energyVital.get() : nullptr;
}

PlayerController* ArenaFighter::controller() const {
    Player* p = player();
    return p ? p->GetController() : nullptr;
}

AutoAimController* ArenaFighter::autoAim() const {
    return body ? body->GetComponent<AutoAimController>() : nullptr;
}

Vector2 ArenaFighter::position() const {
    return body ? body->transform()->position().xy() : Vector2{};
}

float ArenaFighter::height() const {
    // The visual is the object behind the knock-up transform, and its local y is measured from its
    // parent. position() reads the body and does not include this height.
    return visual ? visual->transform()->localPosition().y : 0.0f;
}

bool ArenaFighter::alive() const {
    // An empty ArenaFighter counts as not alive.
    return action && !action->isDead;
}

// Collects the components as they are at this moment. The pointers are plain and own nothing, so
// the result must not be used after the fighter is destroyed; take a new one instead. A null
// character gives an empty ArenaFighter, and components the fighter lacks stay null.
ArenaFighter ArenaFighter::Of(Character* c) {
    ArenaFighter f;
    if (!c) return f;
    f.body = c->gameObject();
    f.character = c;
    f.action = c->action.get();
    f.movement = c->movement.get();
    f.hitBox = c->hitBox.get();
    f.hp = c->hpVital.get();
    f.knockUp = f.body->GetComponent<KnockUpController>();
    f.rb = f.body->GetComponent<engine::Rigidbody2D>();
    f.box = f.body->GetComponent<engine::BoxCollider2D>();
    f.bounds = f.body->GetComponent<CharacterBoundsController>();
    if (f.knockUp && f.knockUp->knockUpTransform) f.visual = f.knockUp->knockUpTransform->gameObject();
    if (f.visual) {
        f.anim = f.visual->GetComponent<AnimationController>();
        f.animator = f.visual->GetComponent<engine::Animator>();
    }
    return f;
}

// --- Design data ------------------------------------------------------------------------------

void ArenaScene::RegisterTypes(engine::DataRegistry& data) {
    // Runs before Load in LoadDesignData. Another kind of record that the arena needs has to be
    // registered here too.
    engine::EngineData::Register(data);
    EffectFactoryData::Register(data);
    ClipVolumeData::Register(data);
    GameFlairValuesContainer::Register(data);
    HitSparkData::Register(data);
    DamageTextData::Register(data);
    BurstCaptionData::Register(data);
    FighterMotionData::Register(data);
    FighterData::Register(data);
    BossData::Register(data);
    IndicatorController::IndicatorData::Register(data);
    TaongGData::Register(data);
    CrizyData::Register(data);
    MayorData::Register(data);
    D300Data::Register(data);
    GenBantayData::Register(data);
    JesterbeeData::Register(data);
    ProjectileData::Register(data);
    GlobalSettings::Register(data);
    UnlockablePlayerMovesData::Register(data);
    PlayerFighterData::Register(data);
    ArenaSetupData::Register(data);
    EndlessSceneData::Register(data);
}

bool ArenaScene::LoadDesignData(std::string* errors) {
    engine::DataRegistry& data = Data();
    // Loaded already (by an earlier arena or the game's start-up): reloading would pull the
    // records from under the objects that point at them.
    if (data.Contains(PlayerFighterData::kType, "tavrin") &&
        data.Contains(engine::AnimatorController::kType, "tavrin"))
        return true;
    RegisterTypes(data);
    engine::DataErrors found = data.Load(engine::DataRegistry::DesignDataDir());
    if (!found.Empty()) {
        if (errors) *errors = found.Message();
        return false;
    }
    // Reached only when the load gave no errors, so broken data is not applied.
    engine::EngineData::Apply(data);
    return true;
}

// --- Building ---------------------------------------------------------------------------------

PlayerPackage* ArenaScene::BuildKlonderTemplate(const std::string& fighterId) {
    // An id that is unknown, or that belongs to an enemy, gives null.
    const FighterData* data = FighterBuilder::Find(fighterId, FighterData::Kind::PLAYER);
    return data ? FighterBuilder::BuildKlonderTemplate(*data) : nullptr;
}

// Returns an empty ArenaFighter for an id that is no enemy, and adds nothing to the lists in that
// case, so the entries of enemies_ come from successful lookups.
ArenaFighter ArenaScene::SpawnEnemy(const std::string& fighterId, Vector2 position, int level) {
    const FighterData* data = FighterBuilder::Find(fighterId, FighterData::Kind::ENEMY);
    if (!data) return {};
    // The number counts all enemies of the arena and not those of one kind: the built-in fight has
    // "grunt 1", "bruiser 2" and "scrapper 3". This keeps the names distinct for the log and the
    // analytics count.
    ArenaFighter f(FighterBuilder::BuildEnemy(*data, data->id + " " + std::to_string(enemies_.size() + 1),
                                              Vector3(position.x, position.y, 0.0f)));
    f.character->level = level;
    enemies_.push_back(f);
    // The second list holds Refs that can be tested later, which the plain pointers in enemies_ do
    // not allow. LivingEnemies reads this one.
    enemyRefs_.emplace_back(f.character);
    return f;
}

void ArenaScene::BuildWalls(Vector2 center, Vector2 size) {
    // Static walls just outside the play area, on "Obstacle": bodies stop there and attack boxes
    // that reach past the edge find them.
    constexpr float kThick = 1.0f;
    // For an area 20 wide and 10 high around 0, the left wall is centred at x -10.5 and covers -11
    // to -10, so its inner face lies on the edge. The side walls are 12 high and the other two 20
    // wide; the extra unit at each end closes the corners.
    const Vector2 half = size * 0.5f;
    const struct {
        const char* name;
        Vector2 offset;
        Vector2 size;
    } walls[] = {
        {"Wall Left", {-half.x - kThick * 0.5f, 0.0f}, {kThick, size.y + 2.0f * kThick}},
        {"Wall Right", {half.x + kThick * 0.5f, 0.0f}, {kThick, size.y + 2.0f * kThick}},
        {"Wall Bottom", {0.0f, -half.y - kThick * 0.5f}, {size.x, kThick}},
        {"Wall Top", {0.0f, half.y + kThick * 0.5f}, {size.x, kThick}},
    };
    for (const auto& w : walls) {
        GameObject* go = GameObject::Create(w.name);
        go->SetLayer(ObstacleLayer());
        go->transform()->SetPosition(Vector3(center.x + w.offset.x, center.y + w.offset.y, 0.0f));
        go->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Static);
        go->AddComponent<engine::BoxCollider2D>()->SetSize(w.size);
    }
}

// For callers that need a running arena on return: the step lets the new components start.
// BuildScene calls Assemble alone and leaves the frames to the engine.
void ArenaScene::Build(const ArenaOptions& options) {
    Assemble(options);
    Step();
    // The settings' start takes the device's quality level; the arena's wins.
    QualitySettingsScreen::qualityIndex = options.qualityIndex;
}

void ArenaScene::BuildFightServices(Vector2 cameraCenter) {
    // Fighters pass through each other; walls stop them.
    engine::Physics2D::IgnoreLayerCollision(CharactersLayer(), CharactersLayer(), true);

    // The stage's tuning values from data/settings.json.
    GameObject::Create("Global Settings")->AddComponent<GlobalSettings>();
    // Opened on its own the Arena has no start-up scene before it, and without the triangle's
    // looks the move buttons and the element icons would draw clear.
    if (!WeaknessTriangle::Current())
        GameObject::Create("Weakness Triangle")
            ->AddComponent<WeaknessTriangle>()
            ->TakeLooks(engine::DataRegistry::Main());
    GameObject* hub = GameObject::Create("Game Event Manager");
    deathEvents = hub->AddComponent<GameEventManager>();

    GameObject* rig = GameObject::Create("Stage Camera Rig");
    // The fighters stand at z 0, so the rig starts ten units away from their plane. The camera is
    // the rig's child and is carried along when the rig moves.
    rig->transform()->SetPosition(Vector3(cameraCenter.x, cameraCenter.y, -10.0f));
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->transform()->SetParent(rig->transform(), false);
    camera = cameraObject->AddComponent<engine::Camera>();
    stageCamera = cameraObject->AddComponent<StageCamera>();
    stageCamera->_camera = camera;
    cameraRig = rig->AddComponent<CameraBoundsController>();
    cameraRig->cam = camera;
    shakes = rig->AddComponent<CameraShakeController>();
    flairs = GameObject::Create("Game Flair Controller")->AddComponent<GameFlairController>();
    flairs->camera = camera;

    // Both combo managers are made without a player. Assemble gives them the current klonder once
    // the team exists.
    combo = GameObject::Create("Combo Manager")->AddComponent<ComboManager>();
    burstCombo = GameObject::Create("Burst Combo Manager")->AddComponent<BurstComboManager>();
    damageTexts = DamageTextManager::Build(Data());
    sparks = OnHitEffectsPool::Build(Data());
    swaps = GameObject::Create("Swap Manager")->AddComponent<SwapManager>();
}

void ArenaScene::Assemble(const ArenaOptions& options) {
    // The lists restart with each assembly, which drops pointers to earlier fighters and lets the
    // enemy numbers begin at 1 again.
    enemies_.clear();
    enemyRefs_.clear();
    // Thrown items and shots as "projectile/<id>" templates, spawned effects as "effect/<id>" (the
    // engine's reset drops templates).
    ProjectileTemplates::RegisterTemplates(Data());
    EffectTemplates::RegisterTemplates(Data());
    FighterBuilder::RegisterSummonTemplates(Data());
    // Seeded before the area, the team and the enemies are made, so the same options start them
    // from the same random sequence.
    engine::Random::InitState(options.seed);
    // Set before anything is created, so that code which reads the level while the arena is being
    // made finds the right one. Build sets it again after its step.
    QualitySettingsScreen::qualityIndex = options.qualityIndex;
    GameObject* areaObject = GameObject::Create("Play Area");
    areaObject->transform()->SetPosition(Vector3(options.areaCenter.x, options.areaCenter.y, 0.0f));
    auto* areaBox = areaObject->AddComponent<engine::BoxCollider2D>();
    areaBox->SetSize(options.areaSize);
    // A trigger only marks the area and does not push bodies. Stopping them is the work of the
    // walls.
    areaBox->SetIsTrigger(true);
    area = areaObject->AddComponent<AreaBounds>();
    area->bounds = areaBox;
    if (options.walls) BuildWalls(options.areaCenter, options.areaSize);

    GameObject* cameraAreaObject = GameObject::Create("Camera Area");
    cameraAreaObject->transform()->SetPosition(Vector3(options.areaCenter.x, options.areaCenter.y, 0.0f));
    auto* cameraAreaBox = cameraAreaObject->AddComponent<engine::BoxCollider2D>();
    // One unit wider on each side and three units higher above and below than the play area: 20 by
    // 10 becomes 22 by 16.
    cameraAreaBox->SetSize(options.areaSize + Vector2{2.0f, 6.0f});
    cameraAreaBox->SetIsTrigger(true);
    cameraAreaObject->AddComponent<CameraAreaBounds>()->bounds = cameraAreaBox;

    BuildFightServices(options.areaCenter);

    std::vector<PlayerCharacterContainer::TeamMember> members;
    std::vector<std::pair<std::string, PlayerPackage*>> templates;
    for (const std::string& id : options.team) {
        PlayerPackage* package = nullptr;
        // A klonder listed twice uses the template that was built for its first place in the team.
        for (const auto& [known, t] : templates)
            if (known == id) package = t;
        if (!package) {
            package = BuildKlonderTemplate(id);
            templates.emplace_back(id, package);
        }
        // The place is set on the template, before InstantiatePackages uses it. All klonders of
        // the team get the same position.
        if (package)
            package->player->transform()->SetPosition(
                Vector3(options.klonderPosition.x, options.klonderPosition.y, 0.0f));
        // Added for each id of the team, in order, even when no template could be built.
        members.emplace_back(package, options.klonderLevel);
    }
    // Before the klonders start: they read their unlocks then.
    if (options.unlockMoves) {
        auto* hold = GameObject::Create("Arena Move Unlocks")->AddComponent<ArenaMoveHold>();
        // The moves are read from the templates because the team itself does not exist yet.
        for (const auto& [id, t] : templates)
            if (t) hold->Hold(t->player->playerAction()->unlockableMoves);
    }
    PlayerCharacterContainer::InstantiatePackages(members);
    team = PlayerCharacterContainer::instance.get();
    if (team && team->currentPlayer) {
        // Told directly: inside a scene builder the rig has not woken yet to be the instance.
        cameraRig->SetNewTarget(team->currentPlayer->transform());
        combo->player = team->currentPlayer;
        burstCombo->player = team->currentPlayer;
    }

    // The positions decide how many enemies there are. Missing ids are filled with enemyId: three
    // positions with the single id "grunt" give one grunt and two of enemyId. Ids beyond the last
    // position are not used.
    for (std::size_t i = 0; i < options.enemyPositions.size(); ++i) {
        const std::string& id = i < options.enemyIds.size() ? options.enemyIds[i] : options.enemyId;
        ArenaFighter e = SpawnEnemy(id, options.enemyPositions[i], options.enemyLevel);
        // The body is null when the id named no enemy.
        if (auto* brain = e.body ? e.body->GetComponent<EnemyController>() : nullptr)
            brain->hasControl = options.enemiesDecide;
    }
    // Done after all the spawns, and possible only because the team was made first. Without a
    // current klonder the enemies keep the facing they were built with.
    for (ArenaFighter& e : enemies_)
        if (team && team->currentPlayer)
            e.character->FaceDestination(team->currentPlayer->transform()->position());
    ArenaReporter* reporter = nullptr;
    if (options.reportFight) {
        reporter = GameObject::Create("Arena Reporter")->AddComponent<ArenaReporter>();
        reporter->team = team;
        // The enemies exist by now, so their hit points can be subscribed to. Ones spawned later
        // through SpawnEnemy are not watched.
        for (const ArenaFighter& e : enemies_) reporter->Watch(e.character);
    }
    if (options.burstFull) GameObject::Create("Arena Burst Filler")->AddComponent<BurstFiller>();
    // Last, because the skill needs the current klonder, and the reporter has to exist to announce
    // the allies.
    if (!options.alliesSkill.empty()) SummonAllies(options.alliesSkill, reporter);
}

// Gives the lead klonder the skill and uses it once, at the start of the fight. The reporter comes
// as a plain Component because its class is local to this source, and it may be null.
void ArenaScene::SummonAllies(const std::string& skillId, engine::Component* reporter) {
    Player* lead = team ? team->currentPlayer.get() : nullptr;
    const CooldownSkillData* data = CooldownSkillData::Find(skillId, Data());
    if (!lead || !data || !data->hasSummon) {
        engine::Log::Error("Arena: no summoning skill \"" + skillId + "\" in data/combat/skills.json");
        return;
    }
    // The cast is unchecked. It relies on hasSummon, tested above, to mean that AddTo makes a
    // SummonSkill.
    auto* skill = static_cast<SummonSkill*>(data->AddTo(*lead->gameObject(), lead));
    // The handler holds a reference to this local count, which is valid only until the function
    // returns.
    int made = 0;
    skill->onSummonEventHandler.Add(
        [this, lead, reporter, &made](GameObject* ally) {
            // Numbered in the order of the summons, so two allies with the same name can be told
            // apart in the log.
            ally->SetName(ally->name() + " " + std::to_string(++made));
            if (auto* action = ally->GetComponent<SummonAction>()) action->summonerCharacter = lead;
            if (Character* c = ally->GetComponent<Character>()) c->level = lead->level;
            allies_.emplace_back(ally);
            // dynamic_cast gives null for a null reporter, so an arena that does not report still
            // gets its allies.
            if (auto* r = dynamic_cast<ArenaReporter*>(reporter)) r->WatchAlly(ally, lead);
        },
        this);
    if (skill->CanBeUsed()) skill->Activate();
    // Must stay: a later use of the skill would otherwise call the handler with a dead `made` and,
    // in BuildScene, a dead ArenaScene. As a result only allies summoned during Activate are named
    // and listed here.
    skill->onSummonEventHandler.RemoveTag(this);
}

namespace {
// A static inside a function is made on first use and lasts until the program ends, so the choice
// outlives each arena scene.
std::string& SelectedSetup() {
    static std::string name;
    return name;
}
}  // namespace

// An empty name goes back to the built-in fight. An unknown name returns false and leaves the
// earlier choice standing. Setups are looked up in the design data, so until that is loaded no
// name but the empty one is accepted.
bool ArenaScene::SelectSetup(const std::string& name) {
    if (!name.empty() && !ArenaSetupData::Find(name)) return false;
    SelectedSetup() = name;
    return true;
}

ArenaOptions ArenaScene::SceneOptions() {
    // A chosen setup that can no longer be found falls through to the built-in fight.
    if (const ArenaSetupData* setup =
            SelectedSetup().empty() ? nullptr : ArenaSetupData::Find(SelectedSetup())) {
        ArenaOptions o = setup->options;
        // ParseSetup reads no quality level, and Assemble writes this field back to the settings.
        // Without the copy, opening the arena would replace the level in use.
        o.qualityIndex = QualitySettingsScreen::qualityIndex;
        return o;
    }
    ArenaOptions o;
    o.klonderPosition = {-1.5f, 0.0f};
    // One just behind the klonder (the first tap turns to it), two ahead.
    o.enemyPositions = {{-2.4f, 0.0f}, {1.5f, 0.8f}, {3.0f, -1.0f}};
    // In the order of the positions above: with the klonder at x -1.5, the grunt stands 0.9 to its
    // left, the bruiser 3 to its right and the scrapper 4.5 to its right.
    o.enemyIds = {"grunt", "bruiser", "scrapper"};
    o.enemiesDecide = true;
    o.enemyLevel = 4;  // enough hit points to take more than one combo
    o.qualityIndex = QualitySettingsScreen::qualityIndex;
    o.unlockMoves = true;
    o.reportFight = true;
    return o;
}

void ArenaScene::BuildScene(engine::Scene) {
    std::string errors;
    if (!LoadDesignData(&errors)) {
        engine::Log::Error("Arena: the design data is broken: " + errors);
        return;
    }
    // A local that ends with this function while the objects it made live on in the scene. Nothing
    // built by Assemble may keep a pointer to it.
    ArenaScene arena;
    arena.Assemble(SceneOptions());
    // The battle screen's buttons, burst flash and touch marks, as in a stage; the scene boots
    // alone, so it brings the event system the buttons need.
    if (!engine::EventSystem::current())
        GameObject::Create("Event System")->AddComponent<engine::EventSystem>();
    // Loaded additively, so the arena's objects stay. Where the battle screen is not registered
    // the arena runs without its buttons, and the reporter goes on looking for a menu.
    if (engine::SceneManager::IsRegistered(GlobalConstants::SCENE_NAME_BATTLE_SCREEN))
        engine::SceneManager::LoadScene(GlobalConstants::SCENE_NAME_BATTLE_SCREEN,
                                        engine::LoadSceneMode::Additive);
    engine::Log::Info("Arena: tap to attack, drag to run, flick to roll" +
                      std::string(SelectedSetup().empty() ? "" : " (setup \"" + SelectedSetup() + "\")"));
}

ArenaFighter ArenaScene::Klonder(int slot) const {
    if (!team) return {};
    // Looked up in the team on each call and not stored, so the answer fits the team as it is now.
    return ArenaFighter::Of(team->GetPackagePlayer(slot));
}

// The klonder in play at the time of the call. After a swap, an ArenaFighter taken earlier still
// describes the one that left.
ArenaFighter ArenaScene::ActiveKlonder() const {
    if (!team) return {};
    return ArenaFighter::Of(team->currentPlayer.get());
}

int ArenaScene::LivingEnemies() const {
    int n = 0;
    // Goes through the Refs, so an enemy whose object is gone is passed over and counts as beaten.
    for (const engine::Ref<Character>& e : enemyRefs_)
        if (e && e->action && !e->action->isDead) ++n;
    return n;
}

void ArenaScene::Step(int frames, float dt) {
    // Advances the whole engine, not just this arena: anything else that is loaded moves on by the
    // same frames.
    engine::Engine::StepFrames(frames, dt);
}
