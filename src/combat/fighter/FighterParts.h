#pragma once

// Links a fighter's parts as the fighter templates do. `f` holds them as members: character,
// action, movement, hitBox, knockUp, anim, animator and box, and where it has them hp, rb and
// visual (the child the knock-up lifts). The arena's assembly and the tests' fighters share it.
template <class F>
void LinkFighterParts(const F& f) {
    f.character->action = f.action;
    f.character->movement = f.movement;
    f.character->hitBox = f.hitBox;
    f.hitBox->character = f.character;
    f.action->knockUpController = f.knockUp;
    f.action->animationController = f.anim;
    f.movement->boxCollider = f.box;
    f.movement->knockUpController = f.knockUp;
    f.movement->animationController = f.anim;
    f.knockUp->character = f.character;
    f.knockUp->animationController = f.anim;
    f.anim->characterAction = f.action;
    f.anim->characterMovement = f.movement;
    f.anim->animator = f.animator;
    if constexpr (requires { f.hp; }) f.character->hpVital = f.hp;
    if constexpr (requires { f.rb; }) f.movement->rb = f.rb;
    if constexpr (requires { f.visual; }) f.knockUp->knockUpTransform = f.visual->transform();
}
