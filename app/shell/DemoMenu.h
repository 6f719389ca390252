#pragma once
#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace app {

// The demo canvas's behaviour: counts clicks of its button, counts the back key, shows fingers down and the application's pause, and keeps a
// bar and a radial fill moving.
class DemoMenu : public engine::Component {
public:
    engine::Ref<engine::Text> clicksText;
    engine::Ref<engine::Text> statusText;
    engine::Ref<engine::Image> bar;
    engine::Ref<engine::Image> radial;
    int clicks = 0;
    int backPresses = 0;
    bool paused = false;

    void OnPlay();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    KLONDERS_METHODS(DemoMenu, engine::Component, {"OnPlay", &DemoMenu::OnPlay})

private:
    void ShowStatus();
    bool listening_ = false;
};

}  // namespace app
