/*
 * Describes to the data registry how boss records are read and linked, and looks them up by id.
 * Reading fills the plain fields; a second function then turns the avatar's id into a sprite
 * pointer.
 */
#include "enemies/boss/BossData.h"

#include "engine/data/DataReader.h"
#include "engine/data/DataRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRegistry.h"

const BossData* BossData::Find(std::string_view id, const engine::DataRegistry& data) {
    return data.Find<BossData>(kType, id);
}

void BossData::Register(engine::DataRegistry& data) {
    data.RegisterType<BossData>(
        kType, "combat/bosses.json", "bosses",
        [](engine::DataReader& r) {
            BossData b;
            b.id = r.RecordId();
            b.bossAvatarId = r.Ref("bossAvatar", engine::SpriteRegistry::kType).id;
            b.bossAudio = r.OptString("bossAudio");
            b.bossName = r.String("bossName");
            return b;
        },
        [](BossData& b, engine::DataLinkContext& ctx) {
            // bossAvatar stays null until this link step, so code that runs earlier has just
            // bossAvatarId to go by.
            b.bossAvatar = ctx.registry().Find<engine::Sprite>(engine::SpriteRegistry::kType, b.bossAvatarId);
        });
}
