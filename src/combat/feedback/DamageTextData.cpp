/*
 * Turns damage-number records into objects ready to show. Register hands Parse and Link to the
 * registry: Parse reads one record and builds its life clip, and Link checks the records against
 * one another. Build then makes a switched-off object from a record. It passes the clip on as a
 * raw pointer, so the record keeps ownership and must outlive the objects built from it. Type
 * numbers index both TypeNames and colors, so their order has to match DamageTextType.
 */
#include "combat/feedback/DamageTextData.h"

#include "combat/feedback/DamageText.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/data/DataReader.h"
#include "engine/data/DataRegistry.h"
#include "engine/render/TextMesh.h"

namespace {

DamageTextData Parse(engine::DataReader& r) {
    DamageTextData d;
    d.id = r.RecordId();
    d.textType = r.Enum("type", DamageTextData::TypeNames());
    d.color = r.OptColor("color", engine::Color::white());
    // Every type gets an entry before the overrides are read. The sample record in the header
    // lists no CRITICAL, so its slot 3 keeps #ffffff.
    d.colors.assign(DamageTextData::kTypeCount, d.color);
    if (r.Has("colors")) {
        engine::DataReader colors = r.Object("colors");
        for (const engine::JsonMember& m : colors.Value().Members()) {
            const std::string_view key = m.key;
            bool known = false;
            for (int i = 0; i < DamageTextData::kTypeCount; ++i) {
                if (key != DamageTextData::TypeNames()[static_cast<std::size_t>(i)]) continue;
                d.colors[static_cast<std::size_t>(i)] = colors.ColorField(key);
                known = true;
            }
            if (!known) colors.Error(key, "is not a damage text type");
        }
    }
    d.positionRandom = r.OptVector2("positionRandom", {0.3f, 0.2f});
    // ShowDamage draws between minus and plus this value; a negative one would turn that range
    // around.
    if (d.positionRandom.x < 0 || d.positionRandom.y < 0) r.Error("positionRandom", "must not be negative");
    d.characterSize = r.OptFloat("characterSize", 0.08f, 0.001f, 10.0f);
    d.fontSize = r.OptInt("fontSize", 48, 1, 500);
    d.lifetime = r.OptFloat("lifetime", 0.8f, 0.05f, 10.0f);
    d.rise = r.OptFloat("rise", 0.6f, -10.0f, 10.0f);

    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = d.id + " life";
    clip->length = d.lifetime;
    // The track moves the child named "Text", which Build must create under that same name. The
    // root stays where ShowDamage put it, and with the defaults the child climbs from 0 to 0.6
    // over 0.8 seconds.
    clip->floatTracks.push_back(
        {"Text", engine::ClipProperty::PositionY, engine::AnimationCurve::Linear(0, 0, d.lifetime, d.rise)});
    // The event is matched by name to DamageText's method table, so renaming the method there
    // means changing it here.
    clip->events.push_back({d.lifetime, "DestroyObject", {}});
    d.lifeClip = std::move(clip);
    return d;
}

void Link(DamageTextData& d, engine::DataLinkContext& ctx) {
    const std::vector<std::string> ids = ctx.registry().Ids(DamageTextData::kType);
    for (const std::string& other : ids) {
        // Only records listed before this one are compared, so a clashing pair is reported once,
        // on the later record.
        if (other == d.id) break;
        const DamageTextData* o = DamageTextData::Find(other, ctx.registry());
        if (o && o->textType == d.textType)
            ctx.Error("type", "another template (" + other + ") already stands for this type");
    }
    // The file-wide rule is told once, on the first record.
    if (ids.empty() || ids.front() != d.id) return;
    // 0 and 3 are the positions of NORMAL and CRITICAL in TypeNames.
    for (int required : {0, 3}) {
        if (!DamageTextData::ForType(required, ctx.registry()))
            ctx.Error("type",
                      "no template for " +
                          std::string(DamageTextData::TypeNames()[static_cast<std::size_t>(required)]));
    }
}

}  // namespace

const std::vector<std::string_view>& DamageTextData::TypeNames() {
    static const std::vector<std::string_view> names = {"NORMAL",   "EFFECTIVE", "WEAK",
                                                        "CRITICAL", "PLAYER",    "HP_HEAL"};
    return names;
}

const DamageTextData* DamageTextData::Find(std::string_view id, const engine::DataRegistry& data) {
    return data.Find<DamageTextData>(kType, id);
}

const DamageTextData* DamageTextData::ForType(int textType, const engine::DataRegistry& data) {
    for (const DamageTextData* d : data.All<DamageTextData>(kType))
        if (d->textType == textType) return d;
    return nullptr;
}

void DamageTextData::Register(engine::DataRegistry& data) {
    data.RegisterType<DamageTextData>(kType, "combat/damage_text.json", "damageTexts", &Parse, &Link);
}

DamageText* DamageTextData::Build() const {
    engine::GameObject* root = engine::GameObject::Create(id);
    // Kept off while it is assembled; ShowDamage switches it on.
    root->SetActive(false);
    engine::GameObject* label = engine::GameObject::Create("Text");
    label->transform()->SetParent(root->transform(), false);
    auto* mesh = label->AddComponent<engine::TextMesh>();
    mesh->color = color;
    mesh->characterSize = characterSize;
    mesh->fontSize = fontSize;
    mesh->anchor = engine::TextAnchor::MiddleCenter;
    mesh->sortingLayerName = "Effects";
    auto* text = root->AddComponent<DamageText>();
    text->colors = colors;
    text->textMesh = mesh;
    text->positionRandom = positionRandom;
    auto* player = root->AddComponent<engine::ClipPlayer>();
    player->clip = lifeClip.get();
    player->AddClip(lifeClip.get());
    return text;
}
