#pragma once
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

// Applies sampled clips to an object's hierarchy: finds each track's object by its path once
// (a missing path warns once and is skipped), then writes local position, scale, z rotation, the
// sprite renderer's colour and sprite, and the active flag. With a weight below 1 float properties
// move that fraction of the way from their current values (cross-fades); sprites and active
// flags switch once the weight reaches 0.5. Properties a clip does not animate keep their values.
class AnimationBindings {
public:
    void Clear();
    void Apply(GameObject* root, const AnimationClip& clip, float time, float weight);

private:
    struct Target {
        std::string path;
        Ref<GameObject> object;
        Ref<SpriteRenderer> renderer;
        bool resolved = false;
        bool rendererLooked = false;
    };
    struct FloatGroup {
        int target = -1;
        std::vector<int> tracks;
        bool transform = false, rotation = false, color = false;
    };
    struct ClipBinding {
        const AnimationClip* clip = nullptr;
        std::vector<FloatGroup> floatGroups;
        std::vector<int> spriteTargets;
        std::vector<int> activeTargets;
    };

    int TargetFor(const std::string& path);
    ClipBinding& BindingFor(const AnimationClip& clip);
    GameObject* Resolve(GameObject* root, Target& t);
    SpriteRenderer* RendererOf(GameObject* root, Target& t);

    std::vector<Target> targets_;
    std::vector<ClipBinding> clips_;
    GameObject* root_ = nullptr;
};

}  // namespace engine
