#pragma once
#include "engine/Component.h"

// Quits the application; bound to a button.
class ExitGame : public engine::Component {
public:
    void Exit();

    KLONDERS_METHODS(ExitGame, engine::Component, {"Exit", &ExitGame::Exit})
};
