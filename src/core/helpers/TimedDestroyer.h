#pragma once
#include "core/helpers/Destroyer.h"

// Destroys its target timeToLive seconds (scaled time) after it starts.
class TimedDestroyer : public Destroyer {
public:
    float timeToLive = 5.0f;

    void Start() override;
};
