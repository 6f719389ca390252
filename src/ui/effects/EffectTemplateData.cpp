/*
 * Turns the effect design data into records: templates that describe one effect, and factories
 * that describe a pool of copies of one. Parsing checks ranges and stores references as ids. A
 * template's sprite pointer is filled in later by the link step, whereas a factory keeps just the
 * id of its effect, to be looked up through Find.
 */
#include "ui/effects/EffectTemplateData.h"

#include "engine/data/DataReader.h"
#include "engine/data/DataRegistry.h"
#include "engine/render/SpriteRegistry.h"

namespace {

EffectTemplateData ParseEffect(engine::DataReader& r) {
    EffectTemplateData e;
    e.id = r.RecordId();
    e.spriteId = r.Ref("sprite", engine::SpriteRegistry::kType).id;
    e.color = r.OptColor("color", engine::Color::white());
    e.scale = r.OptVector2("scale", {1, 1});
    e.offset = r.OptVector3("offset", {});
    e.ignoreFacing = r.OptBool("ignoreFacing", false);
    e.flipsOnFacing = r.OptBool("flipsOnFacing", false);
    e.minQualityLevel = r.OptInt("minQualityLevel", 2, 0, 9);
    e.isParentedToOrigin = r.OptBool("isParentedToOrigin", false);
    e.lifetime = r.Float("lifetime", 0.01f, 60.0f);
    e.radius = r.OptFloat("radius", 0.0f, 0.0f, 100.0f);

    // Each record builds its own clip because the length and the event time come from its
    // lifetime. Copies of the record share that clip, so changing it through one copy changes it
    // for all of them.
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = e.id + " life";
    clip->length = e.lifetime;
    // The event sits exactly at the clip's end: a lifetime of 0.4 gives a clip 0.4 long with
    // DestroyObject at 0.4. Both values must change together.
    clip->events.push_back({e.lifetime, "DestroyObject", {}});
    e.lifeClip = std::move(clip);
    return e;
}

EffectFactoryData ParseFactory(engine::DataReader& r) {
    EffectFactoryData f;
    f.id = r.RecordId();
    f.effectId = r.Ref("effect", EffectTemplateData::kType).id;
    f.preMade = r.Int("preMade", 1, 64);
    f.forceReuse = r.OptBool("forceReuse", false);
    return f;
}

}  // namespace

const EffectTemplateData* EffectTemplateData::Find(std::string_view id, const engine::DataRegistry& data) {
    return data.Find<EffectTemplateData>(kType, id);
}

const EffectFactoryData* EffectFactoryData::Find(std::string_view id, const engine::DataRegistry& data) {
    return data.Find<EffectFactoryData>(kType, id);
}

void EffectFactoryData::Register(engine::DataRegistry& data) {
    data.RegisterType<EffectTemplateData>(EffectTemplateData::kType, "effects.json", "effects", &ParseEffect,
                                          [](EffectTemplateData& e, engine::DataLinkContext& ctx) {
                                              // The pointer is looked up at link time from the id
                                              // that parsing kept, so it stays null on a record
                                              // that has only been parsed.
                                              e.sprite = ctx.registry().Find<engine::Sprite>(
                                                  engine::SpriteRegistry::kType, e.spriteId);
                                          });
    data.RegisterType<EffectFactoryData>(kType, "effects.json", "factories", &ParseFactory);
}
