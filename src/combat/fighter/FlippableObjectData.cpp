/*
 * Reads the spawn records of animation events into FlippableObjectData and registers their type.
 * The offsets default to 0 and the flip to false, so a record needs only its id and its object.
 */
#include "combat/fighter/FlippableObjectData.h"

#include "engine/data/DataReader.h"
#include "engine/data/DataRegistry.h"

FlippableObjectData FlippableObjectData::Parse(engine::DataReader& r) {
    FlippableObjectData d;
    d.id = r.RecordId();
    d.facingOffset = r.OptFloat("facingOffset", 0.0f, -100.0f, 100.0f);
    d.heightOffset = r.OptFloat("heightOffset", 0.0f, -100.0f, 100.0f);
    d.flipsWithCharacter = r.OptBool("flipsWithCharacter", false);
    d.Object = engine::Template(r.String("object"));
    return d;
}

void FlippableObjectData::Register(engine::DataRegistry& data) {
    data.RegisterType<FlippableObjectData>(kType, "combat/movements.json", "flippableObjects", &Parse);
}
