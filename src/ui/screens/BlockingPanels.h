#pragma once

// The panels that stop the back key while they show (the enemies also wait for the dialogue), each
// answered by the folder that owns it (the dialogue box: tutorial; the draw and the reward screen:
// economy), which names its question when its code loads. The back key asks them in the order of
// the slots below; a slot nobody filled answers "not showing". The questions are functions, so the
// data wipe keeps them.
class BlockingPanels {
public:
    enum class Panel { DIALOGUE, GACHA, REWARD, COUNT };
    using Query = bool (*)();

    // Names (or replaces) the question of a panel. Returns true so that it can initialise a static:
    //   const bool kBlockingRegistered = BlockingPanels::Set(BlockingPanels::Panel::GACHA, [] {...});
    static bool Set(Panel panel, Query isShowing);
    // Whether one of them shows, asked in slot order (the first that shows ends the asking).
    static bool AnyShowing();
    // Whether that one shows (the enemies wait while a dialogue does).
    static bool Showing(Panel panel);
};
