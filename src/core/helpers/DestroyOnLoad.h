#pragma once
#include "engine/core/Component.h"

// Marks an object that exists only while a scene is put together: it goes as soon as it is created.
class DestroyOnLoad : public engine::Component {
public:
    void Awake() override;
};
