#pragma once

// Builds the stage's team from the klonders chosen for it: the roster's records and the fighter
// builder live above the team, so the stage hands the team its members ready made.
class TeamBuilder {
public:
    // The team from GameManager's selection, each klonder from its roster record's package
    // fighter (one template per fighter, dropped once the team has its copies); a klonder
    // without one leaves its slot empty, with an error line.
    static void InstantiatePackages();
};
