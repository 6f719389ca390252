#pragma once
// A fight assembled from the design data and the real combat classes: a play area with walls, the
// stage camera rig, the battle team of klonders with their touch controllers and auto-aim, a few
// enemies and the managers a fight reports to (death-event hub, swaps, combo and burst meters,
// damage numbers, hit sparks, flairs, camera shakes). The app's "Arena" scene, the arena tests
// and the benchmarks build it.
#include <string>
#include <string_view>
#include <vector>

#include "combat/fighter/FighterParts.h"
#include "engine/core/Ref.h"
#include "engine/util/Math.h"

namespace engine {
class Animator;
class DataRegistry;
class Scene;
class BoxCollider2D;
class Camera;
class Component;
class GameObject;
class Rigidbody2D;
}  // namespace engine

class AnimationController;
class AreaBounds;
class BurstComboManager;
class CameraBoundsController;
class CameraShakeController;
class Character;
class CharacterAction;
class CharacterBoundsController;
class CharacterMovement;
class ComboManager;
class DamageTextManager;
class Enemy;
class EnemyAction;
struct FighterData;
class GameEventManager;
class GameFlairController;
class HitBox;
class KnockUpController;
class OnHitEffectsPool;
class Player;
class PlayerAction;
class PlayerCharacterContainer;
class PlayerController;
class AutoAimController;
class PlayerPackage;
class StageCamera;
class SwapManager;
class Vital;

// The parts of one fighter in the arena, found on its objects.
struct ArenaFighter : FighterParts {
    ArenaFighter() = default;
    explicit ArenaFighter(const FighterParts& parts) : FighterParts(parts) {}

    Player* player() const;
    PlayerAction* playerAction() const;
    Enemy* enemy() const;
    EnemyAction* enemyAction() const;
    Vital* energy() const;                 // a klonder's burst meter; none on enemies
    PlayerController* controller() const;  // a klonder's touch controller; none on enemies
    AutoAimController* autoAim() const;
    engine::Vector2 position() const;
    // Height of the visual above the body (the knock-up arc).
    float height() const;
    bool alive() const;

    // The parts of the fighter whose Character this is; empty parts for none.
    static ArenaFighter Of(Character* character);
};

struct ArenaOptions {
    int seed = 20261226;
    std::vector<std::string> team{"tavrin", "tavrin"};  // fighter ids, slot 0 leads
    int klonderLevel = 1;
    engine::Vector2 klonderPosition{-2.0f, 0.0f};
    std::string enemyId = "grunt";
    std::vector<engine::Vector2> enemyPositions{{-1.3f, 0.0f}};
    // Fighter ids by position; positions beyond the list take enemyId.
    std::vector<std::string> enemyIds;
    // The enemies' decision loops run (they see the klonder, claim slots and attack); off, they
    // stand where they were put until a test drives them.
    bool enemiesDecide = false;
    int enemyLevel = 1;
    engine::Vector2 areaCenter{0.0f, 0.0f};
    engine::Vector2 areaSize{16.0f, 6.0f};
    // Static walls round the play area; off, fighters may come in from beyond its sides (the
    // play-area clamp keeps the klonder in).
    bool walls = true;
    int qualityIndex = 2;  // sparks and damage numbers show from 2 up
    // Unlocks every move the klonders list, so that every control can be tried: in memory, for
    // as long as the arena lives; the player's saved unlocks stay as they were.
    bool unlockMoves = false;
    // Logs what happens in the fight ("Arena: ..." info lines): attacks by combo step and what the
    // auto-aim did for them, runs, rolls, hits with their damage and the fighters that go down.
    bool reportFight = false;
    // The lead klonder's burst meter starts full.
    bool burstFull = false;
    // A summoning skill (data/combat/skills.json) the lead klonder uses as the fight starts: its
    // allies fight for it and their hits count as its own.
    std::string alliesSkill;
};

// A practice setup of the app's Arena (data/arena.json, type "arenaSetup", section
// "arenaSetups"), picked with `--scene Arena --arena NAME`:
//
//   { "id": "summons", "team": ["tavrin"], "klonderPosition": [-3, 0], "klonderLevel": 1,
//     "enemies": [ { "fighter": "grunt", "position": [2, 0] } ], "enemyLevel": 2,
//     "enemiesDecide": true, "allies": "cat_summon", "burstFull": false }
//
// Team members are klonder ids, enemies enemy ids (both in data/combat/fighters.json), allies a
// summoning skill of data/combat/skills.json. Every move is unlocked for the scene and the fight
// is reported with --verbose.
struct ArenaSetupData {
    static constexpr const char* kType = "arenaSetup";

    std::string id;
    ArenaOptions options;

    static const ArenaSetupData* Find(std::string_view id);
    static std::vector<std::string> Names();
    static void Register(engine::DataRegistry& data);
};

// Builds and holds one arena. Call LoadDesignData once and Engine::ResetForTests before Build;
// the objects belong to the engine and go with its next reset.
class ArenaScene {
public:
    // The app's "Arena" scene: two starting klonders against three plain enemies, one of each
    // element, that fight back; every move unlocked for the arena, the fight reported in the log.
    static constexpr const char* kSceneName = "Arena";
    static void BuildScene(engine::Scene scene);
    // Today's fight, or the setup chosen with SelectSetup.
    static ArenaOptions SceneOptions();
    // The setup the next "Arena" scene plays; an empty name goes back to today's fight. False,
    // with nothing changed, for a name data/arena.json does not hold.
    static bool SelectSetup(const std::string& name);

    // The design-data types a fight reads.
    static void RegisterTypes(engine::DataRegistry& data);
    // Registers them into the main registry and loads the shipped data folder, unless it is
    // loaded already (by an earlier arena or the game's start-up). Every complaint goes to
    // `errors`; false when there was one.
    static bool LoadDesignData(std::string* errors = nullptr);

    // Seeds Random, sets the physics layers and quality level, builds every object and runs one
    // frame so that every part has started. Unknown fighter ids are logged and skipped.
    void Build(const ArenaOptions& options = {});

    // A klonder package template from a "fighter" record of kind PLAYER and its "playerFighter"
    // record (switched off, as the team copies it); none, logged, for an unknown id or an enemy
    // record. Its sparks come from the scene's spark pool when there is one.
    static PlayerPackage* BuildKlonderTemplate(const std::string& fighterId);
    // An enemy from a "fighter" record of kind ENEMY at `position`; empty parts for an unknown id.
    ArenaFighter SpawnEnemy(const std::string& fighterId, engine::Vector2 position, int level = 1);

    // The managers a fight reports to and the stage camera rig at `cameraCenter`, into the
    // fields below: no play area, no fighters. The stage scenes share it.
    void BuildFightServices(engine::Vector2 cameraCenter);

    ArenaFighter ActiveKlonder() const;
    ArenaFighter Klonder(int slot) const;  // empty parts for an empty or missing slot
    // Parts as spawned; an enemy's parts are gone once its death clip destroys it (see EnemyExists).
    const std::vector<ArenaFighter>& Enemies() const { return enemies_; }
    bool EnemyExists(int index) const {
        return index >= 0 && index < static_cast<int>(enemyRefs_.size()) &&
               enemyRefs_[static_cast<std::size_t>(index)];
    }
    // Enemies still alive (not dead and not destroyed).
    int LivingEnemies() const;

    // Frames of 1/60 s.
    static void Step(int frames = 1, float dt = 1.0f / 60.0f);
    // Steps until `done` holds or `maxFrames` ran; true when it held.
    template <class Pred>
    static bool StepUntil(Pred done, int maxFrames, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Step(1, dt);
        }
        return done();
    }

    AreaBounds* area = nullptr;
    CameraBoundsController* cameraRig = nullptr;
    StageCamera* stageCamera = nullptr;
    engine::Camera* camera = nullptr;
    GameEventManager* deathEvents = nullptr;
    PlayerCharacterContainer* team = nullptr;
    SwapManager* swaps = nullptr;
    ComboManager* combo = nullptr;
    BurstComboManager* burstCombo = nullptr;
    DamageTextManager* damageTexts = nullptr;
    OnHitEffectsPool* sparks = nullptr;
    GameFlairController* flairs = nullptr;
    CameraShakeController* shakes = nullptr;

    // The allies summoned at the start, in order; an entry reads empty once its ally is gone.
    const std::vector<engine::Ref<engine::GameObject>>& Allies() const { return allies_; }

    // Build without the frame: what a scene builder may do.
    void Assemble(const ArenaOptions& options);

private:
    void SummonAllies(const std::string& skillId, engine::Component* reporter);
    std::vector<engine::Ref<engine::GameObject>> allies_;
    void BuildWalls(engine::Vector2 center, engine::Vector2 size);

    std::vector<ArenaFighter> enemies_;
    std::vector<engine::Ref<Character>> enemyRefs_;  // read as empty once destroyed
};
