#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// An on/off control: a click flips it. Its graphic (the check mark) is shown while on. In a group,
// turning one on turns the others off; a group that does not allow all off keeps one on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;
    UIEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    ToggleGroup* group() const { return group_.get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override { PlayEffect(); }  // the check mark may be set after the toggle was added

private:
    void Set(bool on, bool notify);
    void PlayEffect();
    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

}  // namespace engine
