/*
 * Gathers compile-time constants as static members of a struct that holds no data of its own;
 * being constexpr they are implicitly inline, so many source files can include them without a
 * separate definition.
 */
#pragma once

// Fixed names and numbers shared by the whole game: scene names, stored keys, tags, costs, caps.
struct GlobalConstants {
    static constexpr int ANIMATOR_PARAMETER_IDLE = 0;
    static constexpr int ANIMATOR_PARAMETER_WALKING = 1;
    static constexpr int ANIMATOR_PARAMETER_RUNNING = 2;
    static constexpr const char* ANIMATOR_DROP_ITEM_TRIGGER = "drop item";
    static constexpr const char* ANIMATOR_DESTROY_ITEM_TRIGGER = "destroy item";
    static constexpr const char* ANIMATOR_THROW_ITEM_TRIGGER = "throw item";

    static constexpr float DURABILITY_PER_ITEM_HIT = 1.0f;
    static constexpr float TARGET_POSITION_ALIGNMENT_SIZE = 1.0f;
    static constexpr int MAX_TOUCH_HANDLED = 2;

    // These texts are the keys themselves: a value stored under the old text is no longer found
    // once the text changes.
    static constexpr const char* PLAYER_PREFS_FTUX = "FTUX";
    static constexpr const char* PLAYER_PREFS_1ST_PLAY = "First Play";

    // The text does not always follow the constant's name: the FTUX stage is "Tutorial Stage", for
    // example.
    static constexpr const char* SCENE_NAME_INITIALIZATION = "Initialization";
    static constexpr const char* SCENE_NAME_FTUX_STAGE = "Tutorial Stage";
    static constexpr const char* SCENE_NAME_TITLESCREEN = "Title Screen";
    static constexpr const char* SCENE_NAME_OVERWORLD = "Over World";
    static constexpr const char* SCENE_NAME_STAGE_INFO_SCREEN = "Stage Screen";
    static constexpr const char* SCENE_NAME_BATTLE_SCREEN = "Battle Screen";
    static constexpr const char* SCENE_NAME_VICTORY_SCREEN = "Victory Screen";
    static constexpr const char* SCENE_NAME_GAME_OVER = "Game Over Screen";
    static constexpr const char* SCENE_NAME_REWARD_MENU = "Reward Screen";

    static constexpr const char* PLAYER_TAG = "Player";
    static constexpr const char* ENEMY_TAG = "Enemy";

    static constexpr int PLAY_ENERGY_COST = 2;
    static constexpr int PLAY_TICKET_COST = 0;
    static constexpr int ENERGY_PER_AUTO_LOOT = 2;
    static constexpr int TICKET_PER_AUTO_LOOT = 2;
    static constexpr int RESBAK_ENERGY_COST = 50;
    static constexpr int AUTO_LOOT_ENERGY_COST = 2;
    // 28800 seconds is 8 hours (8 * 3600).
    static constexpr int QUICK_LOOT_COOLDOWN_SEC = 28800;
    // At a PLAY_ENERGY_COST of 2, 50 energy pays for 25 plays.
    static constexpr int ENERGY_SATURATION_CAP = 50;
    static constexpr int UNLOCK_GOLD_COST = 200;
    static constexpr int MAX_LEVEL_CAP = 70;
    // 70 is a multiple of 5, so steps of 5 from any lower multiple of 5 land exactly on
    // MAX_LEVEL_CAP.
    static constexpr int PER_CAP_UP_INCREASE = 5;
    static constexpr int EQUIP_CAT_SLOTS = 3;
    static constexpr float VICTORY_DELAY = 0.0f;
    // Zero is a real id here, so it cannot double as "no item".
    static constexpr int GEM_ID = 0;
    static constexpr int GOLD_ID = 1;
    // The spelling is the game's own; the area-query buffers of every fighter have this length.
    static constexpr int MAX_NON_ALLOC_ARRAY_LENGHT = 20;

    static constexpr const char* STAGE_COMPLETED_FLAG_KEY = "Stage completed flag";
};
