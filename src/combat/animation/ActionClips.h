#pragma once
#include <string>
#include <vector>

#include "combat/animation/AnimationClipModifier.h"
#include "combat/animation/ModifiedClip.h"

namespace engine {
class AnimationClip;
class DataReader;
class DataRegistry;
}  // namespace engine

// The clips a fighter's action times itself by. Design data: type "actionClips",
// data/combat/action_clips.json, section "actionClips":
//
//   { "id": "tavrin", "animatorController": "tavrin",
//     "attackClips": [ { "clip": "tavrin_attack_1", "targetFrameCount": 8 }, ... ],
//     "jumpAttackClip": "tavrin_jump_attack", ..., "downClip": { "clip": "tavrin_down", "desiredDuration": 1.2 } }
//
// Clip names refer to animationClip records (data/animation); every one must exist. A target frame
// count left out (or 0) is the clip's own. Every attack clip must call ActivateAttack. The named
// controller's clip events that take design data must name records that exist (see
// AnimationController's event forms), so a fighter's clips are checked when the game's data loads
// while the animation files stay readable by the engine alone.
struct ActionClips {
    static constexpr const char* kType = "actionClips";

    std::string id;
    std::vector<ModifiedClip> mAttackClips;                 // one per step of the basic combo
    std::vector<const engine::AnimationClip*> attackClips;  // the unretimed sources
    const engine::AnimationClip* itemAttackClip = nullptr;
    const engine::AnimationClip* jumpAttackClip = nullptr;
    const engine::AnimationClip* chargeAttackClip = nullptr;
    const engine::AnimationClip* dashAttackClip = nullptr;
    const engine::AnimationClip* grabAttackClip = nullptr;
    const engine::AnimationClip* grabThrowClip = nullptr;
    const engine::AnimationClip* pickUpClip = nullptr;
    const engine::AnimationClip* throwItemClip = nullptr;
    const engine::AnimationClip* getUpClip = nullptr;
    // The burst special of a fighter without one of its own: the special lasts this clip.
    const engine::AnimationClip* specialAttackClip = nullptr;
    AnimationClipModifier mDownClip;

    // Authoring only: one retimed entry per source clip at its own frame count.
    void CopyAttackClipsToModified();

    static void Register(engine::DataRegistry& data);
    // By id; null, with a warning, when there is none. The one-argument form reads Main().
    static const ActionClips* Find(const std::string& id, const engine::DataRegistry& data);
    static const ActionClips* Find(const std::string& id);

    // Clip ids as read, resolved when the data links.
    struct SourceIds {
        std::vector<std::string> attackClips;
        std::vector<int> targetFrameCounts;
        std::vector<std::pair<std::string, std::string>> singles;  // field name, clip id
        std::string downClip;
        std::string animatorController;
    };
    SourceIds sourceIds;
};
