#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
}
class ComboManager;

// The battle screen's hit counter: pops on every new hit, fades when the combo ends.
class ComboDisplay : public engine::Component {
public:
    engine::Ref<ComboManager> comboManager;
    engine::Ref<engine::Text> txtComboCount;
    engine::Ref<engine::Text> txtComboText;
    engine::Ref<engine::GameObject> animationObject;
    int currentCombo = 0;
    float hideDelay = 0.5f;

    void Hide();

    void Update() override;

private:
    void SetAlpha(float alpha);
    engine::Routine Fade();
    engine::RoutineHandle fadeRoutine_;
};
