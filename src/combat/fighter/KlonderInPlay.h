#pragma once
#include <functional>

class Character;

// The klonder in play, as the combat model and the enemies ask for it: they need nothing of the
// player's team. The team (player/team) names its lookup here when it wakes; with none named, or
// outside a fight, there is no klonder in play. Static, cleared by the data wipe.
class KlonderInPlay {
public:
    using Lookup = std::function<Character*()>;

    // The klonder the player controls now; null when there is none.
    static Character* Get();
    // Replaces the lookup (an empty one: there is never a klonder in play).
    static void SetLookup(Lookup lookup);
};
