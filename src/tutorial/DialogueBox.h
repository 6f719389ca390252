#pragma once
#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"

namespace DialogueSystem {

// The scene's dialogue box. While its image is up the back key is ignored.
class DialogueBox : public engine::Component {
public:
    // The last one created; absent in scenes without a dialogue box.
    static engine::NewestInstance<DialogueBox> instance;

    // The box's image: its object is active while a dialogue is on screen.
    engine::Ref<engine::GameObject> dialogueObject;

    void Awake() override;

    bool IsShowing() const;
};

}  // namespace DialogueSystem
