#pragma once

// The "Stage completed flag" presence key: set on every stage win, read by the hub's rating
// prompt, cleared by the prompt and the title screen.
class StageFlagControl {
public:
    static void SetStageCompletedFlag();
    static bool HasStageCompletedFlag();
    // Deletes the key and nothing else.
    static void DeleteStageCompletedFlag();
};
