/*
 * Turns design records into scene objects. An effect record becomes an inactive object with a
 * sprite, an effect component and a clip player; a factory record becomes a pool object with
 * ready-made effects parented under it. RegisterTemplates wraps both builders in lambdas, so the
 * building happens when a template's lambda runs, not in the registering loop. Both builders share
 * CopyRules, because a factory is itself an InstantiatedEffect and carries the same spawn rules as
 * its copies.
 */
#include "ui/effects/EffectTemplates.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/core/Templates.h"
#include "engine/data/DataRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/util/Log.h"
#include "ui/effects/RandomOffsetInstantiatedEffect.h"

namespace {

void CopyRules(const EffectTemplateData& data, InstantiatedEffect& effect) {
    effect.offset = data.offset;
    effect.ignoreFacing = data.ignoreFacing;
    effect.flipsOnFacing = data.flipsOnFacing;
    effect.minQualityLevel = data.minQualityLevel;
    effect.isParentedToOrigin = data.isParentedToOrigin;
}

}  // namespace

InstantiatedEffect* EffectTemplates::BuildEffect(const EffectTemplateData* data) {
    if (!data) return nullptr;
    engine::GameObject* go = engine::GameObject::Create(data->id);
    // Switched off before the components go on, so the object is inactive while it is being put
    // together.
    go->SetActive(false);
    go->transform()->SetLocalScale({data->scale.x, data->scale.y, 1});
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(data->sprite);
    renderer->color = data->color;
    InstantiatedEffect* effect;
    // A radius of 0 or less gives the plain effect with its fixed offset. A radius of 0.5 gives
    // the scattered one, whose GetOffset does not read the offset copied below.
    if (data->radius > 0.0f) {
        auto* scattered = go->AddComponent<RandomOffsetInstantiatedEffect>();
        scattered->radius = data->radius;
        effect = scattered;
    } else {
        effect = go->AddComponent<InstantiatedEffect>();
    }
    CopyRules(*data, *effect);
    auto* player = go->AddComponent<engine::ClipPlayer>();
    player->clip = data->lifeClip.get();
    player->AddClip(data->lifeClip.get());
    return effect;
}

ObjectPoolFactory* EffectTemplates::BuildFactory(const EffectFactoryData* data,
                                                 const engine::DataRegistry& registry) {
    if (!data) return nullptr;
    // The effect is looked up when the factory is built, not when it is registered, so a wrong
    // effectId shows up as an error line and a null object at that point.
    const EffectTemplateData* effectData = EffectTemplateData::Find(data->effectId, registry);
    if (!effectData) {
        engine::Log::Error("Effect factory " + data->id + ": no effect " + data->effectId);
        return nullptr;
    }
    engine::GameObject* go = engine::GameObject::Create(data->id);
    auto* factory = go->AddComponent<ObjectPoolFactory>();
    CopyRules(*effectData, *factory);
    factory->forceReuse = data->forceReuse;
    // With preMade at 0 the pool starts empty, and GetNext then has nothing to give even with
    // forceReuse, since inUse is empty too.
    for (int i = 0; i < data->preMade; ++i) {
        InstantiatedEffect* made = BuildEffect(effectData);
        made->transform()->SetParent(go->transform(), false);
        // This link makes DestroyObject return the copy to the pool; without it the copy would be
        // destroyed at the end of its clip.
        made->SetFactory(factory);
        factory->available.emplace_back(made->gameObject());
    }
    return factory;
}

void EffectTemplates::RegisterTemplates(const engine::DataRegistry& registry) {
    for (const EffectTemplateData* e : registry.All<EffectTemplateData>(EffectTemplateData::kType)) {
        engine::Templates::Register("effect/" + e->id, [e]() -> engine::GameObject* {
            InstantiatedEffect* effect = BuildEffect(e);
            return effect ? effect->gameObject() : nullptr;
        });
    }
    for (const EffectFactoryData* f : registry.All<EffectFactoryData>(EffectFactoryData::kType)) {
        // The registry is captured by reference, so it must itself outlive the template, not just
        // its records.
        engine::Templates::Register("effectFactory/" + f->id, [f, &registry]() -> engine::GameObject* {
            ObjectPoolFactory* factory = BuildFactory(f, registry);
            return factory ? factory->gameObject() : nullptr;
        });
    }
}
