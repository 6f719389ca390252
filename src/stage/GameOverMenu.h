#pragma once

// The game-over screen's revive record; the screen itself is not built yet. A revive costs the
// run its no-death star; the stage clears the flag when it starts.
class GameOverMenu {
public:
    static inline bool hasRevived = false;
};
