/*
 * Declares a component that holds an animator and the controllers it can be given, and exposes its
 * swap and trigger methods by name.
 */
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class AnimatorController;
}  // namespace engine

// Swaps the state machine's controller at run time; bound in scenes.
class RuntimeAnimControlSwapping : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    // Shared ownership keeps a controller alive here while the animator uses another.
    std::shared_ptr<const engine::AnimatorController> animControl1;
    std::shared_ptr<const engine::AnimatorController> animControl2;
    std::shared_ptr<const engine::AnimatorController> defaultAnimControl;

    void Swap1();
    void Swap2();
    void Trigger1();

    void Start() override;

    // The strings stand apart from the identifiers: renaming a method does not rename its entry.
    KLONDERS_METHODS(RuntimeAnimControlSwapping, engine::Component,
                     {"Swap1", &RuntimeAnimControlSwapping::Swap1},
                     {"Swap2", &RuntimeAnimControlSwapping::Swap2},
                     {"Trigger1", &RuntimeAnimControlSwapping::Trigger1})
};
