#pragma once

// The game's quality level (0..4, the engine's), which effect code reads: hit sparks, damage
// numbers, the off-screen indicator and spawned effects appear only at level 2 and above. The
// quality selector of the settings panel (menus/QualitySettingsScreen) writes it; it is kept here,
// below everything that reads it.
class EffectQuality {
public:
    // The built-in default level, until the selector or the device says otherwise.
    static constexpr int kBuiltInLevel = 3;

    static int level;

    // Whether effects of a minimum level show at the current level.
    static bool Shown(int minimumLevel = 2) { return level >= minimumLevel; }
};
