#pragma once
#include "engine/core/Component.h"

// Quits the application; bound to a button.
class ExitGame : public engine::Component {
public:
    void Exit();

    KLONDERS_METHODS(ExitGame, engine::Component, {"Exit", &ExitGame::Exit})
};
