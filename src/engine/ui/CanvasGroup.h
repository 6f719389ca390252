#pragma once
#include "engine/core/Component.h"

namespace engine {

// Opacity and interactivity of a UI subtree. Nested groups multiply their alpha and combine their
// flags (all must allow), up to and including a group that ignores its parents. With blocksRaycasts
// off, pointers pass through the subtree to what lies under it; with interactable off, buttons and
// other selectables in it stop reacting (they still catch the pointer).
class CanvasGroup : public Component {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on);
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool on);

    // The combined state of the groups above and on `t` (enabled groups only).
    static float EffectiveAlpha(const Transform* t);
    static bool AllowsInteraction(const Transform* t);
    static bool AllowsRaycasts(const Transform* t);

    void OnEnable() override;
    void OnDisable() override;

private:
    void MarkChanged();
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
