/*
 * Works out how a control should look from whether it is enabled, interactable, held and hovered.
 * Pointer callbacks and SetInteractable change a flag, then call UpdateVisualState, which derives
 * the state afresh and pushes a tint or an override sprite to the target graphic. The derived
 * state is not stored, so a change in a canvas group shows at the next UpdateAllVisualStates,
 * which walks the shared list that OnEnable and OnDisable maintain.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

namespace {
// A function-local static is built on first use, so the list is ready whatever order other static
// objects start in. It holds plain pointers, so OnDisable has to take a control out before it is
// destroyed.
std::vector<Selectable*>& Enabled() {
    static std::vector<Selectable*> list;
    return list;
}
}  // namespace

// The pointer flags keep their false defaults: a copy made while the original is held starts
// neither pressed nor hovered.
Selectable::Selectable(const Selectable& other)
    : Component(other),
      IPointerDownHandler(other),
      IPointerUpHandler(other),
      IPointerEnterHandler(other),
      IPointerExitHandler(other),
      transition(other.transition),
      colors(other.colors),
      spriteState(other.spriteState),
      targetGraphic(other.targetGraphic),
      interactable_(other.interactable_) {}

void Selectable::SetInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    UpdateVisualState();
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::AllowsInteraction(transform());
}

Image* Selectable::image() const {
    return dynamic_cast<Image*>(targetGraphic.get());
}

// The order of the tests is the priority. A held control that the pointer has left still reads
// Pressed, and one that is not interactable reads Disabled even while held.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::UpdateVisualState() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    SelectionState state = isActiveAndEnabled() ? currentSelectionState() : SelectionState::Normal;
    if (transition == Transition::ColorTint) {
        Color c = colors.normalColor;
        switch (state) {
            case SelectionState::Normal:
                c = colors.normalColor;
                break;
            case SelectionState::Highlighted:
                c = colors.highlightedColor;
                break;
            case SelectionState::Pressed:
                c = colors.pressedColor;
                break;
            case SelectionState::Selected:
                c = colors.selectedColor;
                break;
            case SelectionState::Disabled:
                c = colors.disabledColor;
                break;
        }
        g->SetTintColor(c * colors.colorMultiplier);
    } else if (transition == Transition::SpriteSwap) {
        if (Image* img = image()) {
            // Null means no override. Normal passes it too, so going back to Normal removes the
            // sprite of the previous state.
            const Sprite* s = nullptr;
            switch (state) {
                case SelectionState::Normal:
                    break;
                case SelectionState::Highlighted:
                    s = spriteState.highlightedSprite;
                    break;
                case SelectionState::Pressed:
                    s = spriteState.pressedSprite;
                    break;
                case SelectionState::Selected:
                    s = spriteState.selectedSprite;
                    break;
                case SelectionState::Disabled:
                    s = spriteState.disabledSprite;
                    break;
            }
            img->SetOverrideSprite(s);
        }
    }
}

void Selectable::UpdateAllVisualStates() {
    auto list = Enabled();
    for (Selectable* s : list) s->UpdateVisualState();
}

void Selectable::OnPointerDown(PointerEventData& d) {
    if (d.button != PointerEventData::InputButton::Left) return;
    pointerDown_ = true;
    UpdateVisualState();
}

void Selectable::OnPointerUp(PointerEventData& d) {
    if (d.button != PointerEventData::InputButton::Left) return;
    pointerDown_ = false;
    UpdateVisualState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    UpdateVisualState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    UpdateVisualState();
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    Enabled().push_back(this);
    UpdateVisualState();
}

void Selectable::OnDisable() {
    std::erase(Enabled(), this);
    // Forgetting the pointer keeps a control that was disabled while held from coming back
    // Pressed.
    pointerInside_ = pointerDown_ = false;
    UpdateVisualState();
}

}  // namespace engine
