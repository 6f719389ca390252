#pragma once
#include <string>

#include "engine/core/Component.h"

// Starts the ad-mediation SDK with the application key (a setting: 8 lower-case hexadecimal
// characters; a wrong one is refused by the SDK with an error line and no advert comes) and
// forwards the application's pause and resume to it while it lives.
class IronSourceInitializer : public engine::Component {
public:
    std::string appKey;

    void Start() override;

    // Initialises the SDK, then asks it to validate its integration.
    void Init();
    void OnApplicationPause(bool paused);
};
