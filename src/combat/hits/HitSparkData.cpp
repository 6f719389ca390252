/*
 * Turns hit-spark records from JSON into switched-off template objects. Parsing reads and checks
 * the fields and gives the record its own one-state animation; linking then turns the sprite id
 * into a sprite pointer. Building comes last, because the template takes both the linked sprite
 * and the parsed controller. The animation carries the event that ends a spark, so the record's
 * lifetime decides how long a spark plays.
 */
#include "combat/hits/HitSparkData.h"

#include "combat/hits/OnHitEffect.h"
#include "engine/animation/Animator.h"
#include "engine/data/DataReader.h"
#include "engine/data/DataRegistry.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteRenderer.h"

namespace {

HitSparkData Parse(engine::DataReader& r) {
    HitSparkData d;
    d.id = r.RecordId();
    d.spriteId = r.Ref("sprite", engine::SpriteRegistry::kType).id;
    d.color = r.OptColor("color", engine::Color::white());
    d.scale = r.OptVector2("scale", {1, 1});
    d.randomColor = r.OptBool("randomColor", false);
    if (r.Has("colors")) {
        const engine::JsonNode& list = *r.Value().Find("colors");
        if (!list.IsList()) r.Error("colors", "must be a list of colours");
        engine::JsonDocument fields;
        for (std::size_t i = 0; i < list.Items().size(); ++i) {
            // Each entry is read as a field of its own so a bad one is named by its index.
            const std::string key = "colors[" + std::to_string(i) + "]";
            const engine::JsonMember field{key, list[i]};
            const engine::JsonNode entry = fields.AddObject({&field, 1});
            // This reader shares the record's file, id, error list and path, so a bad colour is
            // reported together with the record's other errors. In a list of two, a bad second
            // entry is named colors[1].
            engine::DataReader reader(entry, r.File(), r.RecordId(), r.Errors(), r.Registry(), r.Path());
            d.colors.push_back(reader.ColorField(key));
        }
    }
    if (d.randomColor && d.colors.empty()) r.Error("colors", "a random colour needs at least one colour");
    d.flipsX = r.OptBool("flipsX", false);
    d.flipsY = r.OptBool("flipsY", false);
    d.lifetime = r.OptFloat("lifetime", 0.25f, 0.02f, 10.0f);

    // The end event sits exactly at the clip's length: a lifetime of 0.25 gives a clip 0.25 long
    // with DestroyObject at 0.25.
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = d.id + " life";
    clip->length = d.lifetime;
    clip->events.push_back({d.lifetime, "DestroyObject", {}});
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = d.id;
    engine::AnimatorState state;
    state.name = "spark";
    state.clipId = clip->name;
    controller->states.push_back(state);
    // Resolve is handed a bare pointer, taken before the shared_ptr is moved from. The move leaves
    // the clip itself in place, so the pointer stays good for as long as lifeClip, here or in a
    // copy of the record, holds the clip.
    const engine::AnimationClip* life = clip.get();
    controller->Resolve(
        [life](const std::string&) { return life; },
        [&r](const std::string& field, const std::string& message) { r.Error(field, message); });
    d.lifeClip = std::move(clip);
    d.controller = std::move(controller);
    return d;
}

void Link(HitSparkData& d, engine::DataLinkContext& ctx) {
    d.sprite = ctx.registry().Find<engine::Sprite>(engine::SpriteRegistry::kType, d.spriteId);
}

}  // namespace

const HitSparkData* HitSparkData::Find(std::string_view id, const engine::DataRegistry& data) {
    return data.Find<HitSparkData>(kType, id);
}

void HitSparkData::Register(engine::DataRegistry& data) {
    data.RegisterType<HitSparkData>(kType, "combat/hit_sparks.json", "hitSparks", &Parse, &Link);
}

OnHitEffect* HitSparkData::Build() const {
    engine::GameObject* go = engine::GameObject::Create(id);
    // Switched off before the components go on, so the template is not active while half filled.
    go->SetActive(false);
    go->transform()->SetLocalScale({scale.x, scale.y, 1});
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->color = color;
    renderer->sortingLayerName = "Effects";
    auto* animator = go->AddComponent<engine::Animator>();
    animator->SetController(std::shared_ptr<const engine::AnimatorController>(controller));
    auto* effect = go->AddComponent<OnHitEffect>();
    effect->animator = animator;
    effect->spriteRenderer = renderer;
    effect->randomColor = randomColor;
    effect->colors = colors;
    effect->flipsX = flipsX;
    effect->flipsY = flipsY;
    return effect;
}
