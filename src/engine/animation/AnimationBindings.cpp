/*
 * Writes sampled clip values onto a root object and its children. Apply drives everything: it
 * finds or builds the clip's binding, resolves each target path to an object, then writes float
 * properties, sprites and active flags in that order. Targets are shared by all clips bound to the
 * same root, so a path used by several clips is looked up once. The caches last until Clear runs
 * or Apply is given another root.
 */
#include "engine/animation/AnimationBindings.h"

#include "engine/core/Component.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/util/Log.h"

namespace engine {

void AnimationBindings::Clear() {
    targets_.clear();
    clips_.clear();
    root_ = nullptr;
}

// Hands out an index rather than a pointer, because targets_ may move its elements as it grows.
// Tracks with the same path get the same index and so share one lookup and one warning.
int AnimationBindings::TargetFor(const std::string& path) {
    for (std::size_t i = 0; i < targets_.size(); ++i)
        if (targets_[i].path == path) return static_cast<int>(i);
    targets_.push_back(Target{path, {}, {}, false, false});
    return static_cast<int>(targets_.size() - 1);
}

// The clip's address is the key, and the cached numbers index its track lists, so those lists must
// stay as they were when the clip was first bound. The returned reference holds only until clips_
// grows again.
AnimationBindings::ClipBinding& AnimationBindings::BindingFor(const AnimationClip& clip) {
    for (auto& b : clips_)
        if (b.clip == &clip) return b;
    ClipBinding b;
    b.clip = &clip;
    for (std::size_t i = 0; i < clip.floatTracks.size(); ++i) {
        const ClipFloatTrack& tr = clip.floatTracks[i];
        int target = TargetFor(tr.path);
        // Float tracks of one object go into one group, so Apply reads and writes its transform
        // once. Tracks position.x and position.y on "Body" make one group with two entries.
        FloatGroup* group = nullptr;
        for (auto& g : b.floatGroups)
            if (g.target == target) group = &g;
        if (!group) {
            b.floatGroups.push_back(FloatGroup{target, {}});
            group = &b.floatGroups.back();
        }
        group->tracks.push_back(static_cast<int>(i));
        switch (tr.property) {
            case ClipProperty::RotationZ:
                group->rotation = true;
                break;
            case ClipProperty::ColorR:
            case ClipProperty::ColorG:
            case ClipProperty::ColorB:
            case ClipProperty::ColorA:
                group->color = true;
                break;
            default:
                group->transform = true;
                break;
        }
    }
    // Entry i here belongs to track i of the clip; Apply relies on the two lists running in
    // parallel.
    for (auto& tr : clip.spriteTracks) b.spriteTargets.push_back(TargetFor(tr.path));
    for (auto& tr : clip.activeTracks) b.activeTargets.push_back(TargetFor(tr.path));
    clips_.push_back(std::move(b));
    return clips_.back();
}

GameObject* AnimationBindings::Resolve(GameObject* root, Target& t) {
    if (!t.resolved) {
        // Set before the search so that a failure is remembered too. A child added at this path
        // later is not found until the bindings are cleared.
        t.resolved = true;
        if (t.path.empty()) {
            t.object = root;
        } else if (Transform* found = root->transform()->Find(t.path)) {
            t.object = found->gameObject();
        } else {
            Log::Warning("Animation on \"" + root->name() + "\": no child at path \"" + t.path +
                         "\"; its tracks are skipped");
        }
    }
    return t.object.get();
}

SpriteRenderer* AnimationBindings::RendererOf(GameObject* root, Target& t) {
    GameObject* go = Resolve(root, t);
    if (!go) return nullptr;
    if (!t.rendererLooked) {
        // A missing renderer is remembered as well, so GetComponent is not repeated on every
        // Apply.
        t.rendererLooked = true;
        t.renderer = go->GetComponent<SpriteRenderer>();
    }
    return t.renderer.get();
}

void AnimationBindings::Apply(GameObject* root, const AnimationClip& clip, float time, float weight) {
    if (!root) return;
    // Paths are relative to the root, so objects found under another root are of no use here.
    if (root != root_) {
        Clear();
        root_ = root;
    }
    ClipBinding& b = BindingFor(clip);
    const float w = weight;
    // Moves the fraction w of the way: from 2 towards 10 with w 0.25 gives 4. Full weight returns
    // v itself, free of rounding.
    auto blend = [w](float current, float v) { return w >= 1.0f ? v : current + (v - current) * w; };

    for (auto& g : b.floatGroups) {
        Target& target = targets_[static_cast<std::size_t>(g.target)];
        GameObject* go = Resolve(root, target);
        if (!go) continue;
        Transform* t = go->transform();
        Vector3 pos, scale;
        float rotZ = 0;
        // The whole vector is read first, so components without a track are written back
        // unchanged: a position.x track leaves y and z alone.
        if (g.transform) {
            pos = t->localPosition();
            scale = t->localScale();
        }
        if (g.rotation) rotZ = t->localEulerAngles().z;
        SpriteRenderer* sr = g.color ? RendererOf(root, target) : nullptr;
        Color col = sr ? sr->color : Color::white();
        bool posSet = false, scaleSet = false, rotSet = false, colSet = false;
        for (int idx : g.tracks) {
            const ClipFloatTrack& tr = clip.floatTracks[static_cast<std::size_t>(idx)];
            float v = tr.curve.Evaluate(time);
            switch (tr.property) {
                case ClipProperty::PositionX:
                    pos.x = blend(pos.x, v);
                    posSet = true;
                    break;
                case ClipProperty::PositionY:
                    pos.y = blend(pos.y, v);
                    posSet = true;
                    break;
                case ClipProperty::PositionZ:
                    pos.z = blend(pos.z, v);
                    posSet = true;
                    break;
                case ClipProperty::ScaleX:
                    scale.x = blend(scale.x, v);
                    scaleSet = true;
                    break;
                case ClipProperty::ScaleY:
                    scale.y = blend(scale.y, v);
                    scaleSet = true;
                    break;
                case ClipProperty::RotationZ: {
                    float cur = rotZ;
                    // Blends along the shorter way round: from 350 towards 10 with w 0.5 the
                    // difference is 20, giving 360, not the 180 a plain blend would give.
                    rotZ = w >= 1.0f ? v : cur + Mathf::DeltaAngle(cur, v) * w;
                    rotSet = true;
                    break;
                }
                case ClipProperty::ColorR:
                    col.r = blend(col.r, v);
                    colSet = true;
                    break;
                case ClipProperty::ColorG:
                    col.g = blend(col.g, v);
                    colSet = true;
                    break;
                case ClipProperty::ColorB:
                    col.b = blend(col.b, v);
                    colSet = true;
                    break;
                case ClipProperty::ColorA:
                    col.a = blend(col.a, v);
                    colSet = true;
                    break;
            }
        }
        if (posSet) t->SetLocalPosition(pos);
        if (scaleSet) t->SetLocalScale(scale);
        if (rotSet) t->SetLocalRotation(Quaternion::ZRotation(rotZ));
        if (colSet && sr) sr->color = col;
    }
    if (w < 0.5f) return;
    for (std::size_t i = 0; i < clip.spriteTracks.size(); ++i) {
        SpriteRenderer* sr = RendererOf(root, targets_[static_cast<std::size_t>(b.spriteTargets[i])]);
        // A key without a sprite id yields null, which is written too and clears the renderer's
        // sprite.
        if (sr) sr->sprite = clip.spriteTracks[i].At(time);
    }
    // Active flags last: switching an object off may switch off the animator itself.
    for (std::size_t i = 0; i < clip.activeTracks.size(); ++i) {
        GameObject* go = Resolve(root, targets_[static_cast<std::size_t>(b.activeTargets[i])]);
        bool v = clip.activeTracks[i].At(time);
        // SetActive is called only on a real change, not on every frame the flag holds.
        if (go && go->activeSelf() != v) go->SetActive(v);
    }
}

}  // namespace engine
