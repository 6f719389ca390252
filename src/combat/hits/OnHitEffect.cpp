/*
 * Shows hit sparks by reusing pooled objects. A spark is fetched from the shared pool, dressed
 * from a template, placed, and switched on; the end event of its animation later switches it off
 * and hands it back. Since a reused spark still carries its last look, the look is written again
 * on each showing.
 */
#include "combat/hits/OnHitEffect.h"

#include "combat/hits/OnHitEffectsPool.h"
#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/util/Random.h"

OnHitEffect* OnHitEffect::Instantiate(const OnHitEffect* onHitEffect, engine::Vector3 position,
                                      bool isFlipped) {
    OnHitEffectsPool* pool = OnHitEffectsPool::instance.get();
    if (!onHitEffect || !pool) return nullptr;
    // Must come before GetObject, so that the pool has something to copy on its first use.
    pool->SetOriginalObject(onHitEffect->gameObject());
    PooledObject* pooled = pool->GetObject();
    auto* spark = dynamic_cast<OnHitEffect*>(pooled);
    if (!spark) {
        if (pooled) pool->Release(pooled);
        return nullptr;
    }
    // One pool serves every kind: the spark takes the look of the template it is shown for.
    if (spark->animator && onHitEffect->animator)
        spark->animator->SetController(onHitEffect->animator->runtimeAnimatorController());
    spark->randomColor = onHitEffect->randomColor;
    spark->colors = onHitEffect->colors;
    if (spark->spriteRenderer && onHitEffect->spriteRenderer) {
        // The plain colour goes on before RandomizeColor runs, so a spark without a random colour
        // does not keep the one from its last showing.
        spark->spriteRenderer->color = onHitEffect->spriteRenderer->color;
        spark->spriteRenderer->sprite = onHitEffect->spriteRenderer->sprite;
    }
    spark->transform()->SetPosition(position);
    spark->RandomizeColor();
    spark->SetScale(isFlipped);
    // Switched on last, once look, place and mirroring are set.
    spark->gameObject()->SetActive(true);
    return spark;
}

void OnHitEffect::SetScale(bool isFlipped) {
    transform()->SetLocalScale({isFlipped ? -1.0f : 1.0f, 1, 1});
}

void OnHitEffect::RandomizeColor() {
    if (!randomColor || colors.empty() || !spriteRenderer) return;
    spriteRenderer->color =
        colors[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(colors.size())))];
}

void OnHitEffect::SetFlip() {
    // Works on the current scale, so a later SetScale would overwrite the flips.
    engine::Vector3 scale = transform()->localScale();
    if (flipsX && engine::Random::Range(0, 2) == 0) scale.x = -scale.x;
    if (flipsY && engine::Random::Range(0, 2) == 0) scale.y = -scale.y;
    scale.z = 1;
    transform()->SetLocalScale(scale);
}

void OnHitEffect::Release() {
    gameObject()->SetActive(false);
    PooledObject::Release();
}

// Reached by name from the clip event, so the name must match the one HitSparkData puts in the
// clip.
void OnHitEffect::DestroyObject() {
    Release();
}
