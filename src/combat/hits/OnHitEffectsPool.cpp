/*
 * Holds the shared spark pool and one template for each spark record. Building hangs the templates
 * under the pool's own object, and Awake makes the pool the current instance that
 * OnHitEffect::Instantiate draws from.
 */
#include "combat/hits/OnHitEffectsPool.h"

#include "combat/hits/HitSparkData.h"
#include "combat/hits/OnHitEffect.h"
#include "engine/data/DataRegistry.h"

void OnHitEffectsPool::SetOriginalObject(engine::GameObject* original) {
    // Sparks are redressed on each showing, so one original is enough for every kind.
    if (!originalObject) Pool::SetOriginalObject(original);
}

const OnHitEffect* OnHitEffectsPool::Template(std::string_view id) const {
    auto it = templates.find(id);
    return it == templates.end() ? nullptr : it->second.get();
}

OnHitEffectsPool* OnHitEffectsPool::Build(const engine::DataRegistry& data) {
    engine::GameObject* root = engine::GameObject::Create("Hit Sparks");
    auto* pool = root->AddComponent<OnHitEffectsPool>();
    for (const HitSparkData* record : data.All<HitSparkData>(HitSparkData::kType)) {
        OnHitEffect* spark = record->Build();
        spark->transform()->SetParent(root->transform(), false);
        pool->templates[record->id] = spark;
    }
    return pool;
}

void OnHitEffectsPool::Awake() {
    instance.Claim(this);
}
