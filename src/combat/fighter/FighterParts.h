#pragma once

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

// Wires a fighter's parts to each other as every fighter's are; parts left empty are skipped.
void LinkFighterParts(const FighterParts& f);

// The same for any holder of parts as members: character, action, movement, hitBox, knockUp,
// anim, animator and box, and where it has them hp, rb and visual (the tests' fighters).
template <class F>
void LinkFighterParts(const F& f) {
    FighterParts p;
    p.character = f.character;
    p.action = f.action;
    p.movement = f.movement;
    p.hitBox = f.hitBox;
    p.knockUp = f.knockUp;
    p.anim = f.anim;
    p.animator = f.animator;
    p.box = f.box;
    if constexpr (requires { f.hp; }) p.hp = f.hp;
    if constexpr (requires { f.rb; }) p.rb = f.rb;
    if constexpr (requires { f.visual; }) p.visual = f.visual;
    LinkFighterParts(p);
}
