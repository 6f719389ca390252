#pragma once

// The battle HUD.
class BattleScreenUI {
public:
    static BattleScreenUI* instance;

    bool initialized = false;

    // Fills the stage name, the difficulty and the progress nodes once the stage scenes are in.
    void Init();
};
