#pragma once
#include <string>

#include "combat/fighter/FighterData.h"
#include "engine/util/Math.h"

namespace engine {
class Animator;
class BoxCollider2D;
class GameObject;
class Rigidbody2D;
}  // namespace engine

class AnimationController;
class Character;
class CharacterAction;
class CharacterBoundsController;
class CharacterMovement;
class HitBox;
class KnockUpController;
class PlayerPackage;
class Vital;

// The parts of one fighter, side by side on its body, with the lifted visual child.
struct FighterParts {
    engine::GameObject* body = nullptr;    // the fighter's own object (tagged, on "Characters")
    engine::GameObject* visual = nullptr;  // the lifted child: sprite, state machine and facade
    Character* character = nullptr;
    CharacterAction* action = nullptr;
    CharacterMovement* movement = nullptr;
    HitBox* hitBox = nullptr;
    KnockUpController* knockUp = nullptr;
    AnimationController* anim = nullptr;
    engine::Animator* animator = nullptr;
    Vital* hp = nullptr;
    engine::Rigidbody2D* rb = nullptr;
    engine::BoxCollider2D* box = nullptr;
    CharacterBoundsController* bounds = nullptr;
};

// Makes klonders and enemies from their "fighter" records alone: body, lifted visual, collider,
// state machine and facade, vitals, movement and knock-up. The one place fighters are put
// together; the arena, the stage and the benchmarks ask it.
class FighterBuilder {
public:
    // The record of that id and kind; none, with an error line, for an unknown id or the other kind.
    static const FighterData* Find(const std::string& id, FighterData::Kind kind);

    // An enemy of an ENEMY record at `position`, named `name`, with its controller.
    static FighterParts BuildEnemy(const FighterData& data, const std::string& name,
                                   engine::Vector3 position);
    // A klonder package template of a PLAYER record, switched off, as the team copies it.
    static PlayerPackage* BuildKlonderTemplate(const FighterData& data);

    // Wires the parts to each other as every fighter's are; parts left empty are skipped.
    static void LinkParts(const FighterParts& f);
};
