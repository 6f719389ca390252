#pragma once
#include <string>

struct StageSceneData;

// Makes a stage scene from its design record: the fight's managers and camera rig, the Stage
// with its sections (start point, camera area, areas with their play areas and enemies, gauntlet
// waves, the exit to the next section), the backgrounds, and the klonder templates the team is
// copied from. The one builder of every stage scene.
class StageSceneBuilder {
public:
    // The record of that scene name in the main registry; an unknown name logs an error and
    // builds nothing.
    static void BuildScene(const std::string& sceneName);
    static void Build(const StageSceneData& data);
    // Whether the main registry holds a stage scene of that name.
    static bool HasScene(const std::string& sceneName);
};
