/*
 * Plays a mark's clip from the moment it is enabled, fading each sprite from the alpha it had
 * then, and destroys the object at the end.
 */
#include "player/input/TouchMark.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

void TouchMark::OnEnable() {
    age_ = 0.0f;
    alphas_.clear();
    // A missing sprite still gets an entry, which keeps both lists in step.
    for (const auto& s : sprites) alphas_.push_back(s ? s->color.a : 0.0f);
}

void TouchMark::Update() {
    age_ += engine::Time::unscaledDeltaTime();
    const float t = lifetime > 0.0f ? std::min(age_ / lifetime, 1.0f) : 1.0f;
    // Full size comes at a third of the lifetime: from 0.6, t = 1/6 gives 0.8.
    const float scale = startScale + (1.0f - startScale) * std::min(t * 3.0f, 1.0f);
    transform()->SetLocalScale({scale, scale, 1.0f});
    for (std::size_t i = 0; i < sprites.size() && i < alphas_.size(); ++i)
        if (sprites[i]) sprites[i]->color.a = alphas_[i] * (1.0f - t);
    if (t >= 1.0f) Destroy(gameObject());
}
