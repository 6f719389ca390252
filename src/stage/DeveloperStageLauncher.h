#pragma once

class StageInfo;

// A developer's way into the story until the hub's stage screens are built: the player's next
// story stage on EASY, launched as those screens will launch it (the choice stored in
// GameManager, then the difficulty record's Play). It costs no energy and reports no start.
class DeveloperStageLauncher {
public:
    // The first story stage in chapter order that is unlocked and not yet cleared on EASY; the
    // last story stage once every one is; nullptr without a chapter manager or story stages.
    static StageInfo* NextStoryStage();
    // Launches NextStoryStage() with the klonders chosen last (else the roster's first unlocked
    // klonder). False, with an error line, when there is no stage to play or no klonder.
    static bool PlayNextStoryStage();
};
