/*
 * Loads the burst captions from design data: Register ties the record type to its file section and
 * parser, and All fetches the parsed records from the registry.
 */
#include "combat/combo/BurstCaptionData.h"

#include "engine/data/DataReader.h"
#include "engine/data/DataRegistry.h"

namespace {

BurstCaptionData Parse(engine::DataReader& r) {
    BurstCaptionData d;
    d.id = r.RecordId();
    d.min = r.Int("min", 0);
    d.max = r.Int("max", 0);
    // Equal bounds are accepted and give a caption for one exact total.
    if (d.max < d.min) r.Error("max", "is below min");
    d.caption = r.String("caption");
    return d;
}

}  // namespace

std::vector<const BurstCaptionData*> BurstCaptionData::All(const engine::DataRegistry& data) {
    return data.All<BurstCaptionData>(kType);
}

void BurstCaptionData::Register(engine::DataRegistry& data) {
    data.RegisterType<BurstCaptionData>(kType, "combat/burst.json", "burstCaptions", &Parse);
}
