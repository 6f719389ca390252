/*
 * Reads the coin record and resolves its sound in two steps. Parse looks at the record alone and
 * keeps the sound's id; Link later turns that id into a pointer through the registry. Until Link
 * has run, onTouchSound is null.
 */
#include "stage/CoinData.h"

#include "engine/data/DataRegistry.h"
#include "ui/audio/ClipVolumeData.h"

namespace {

CoinData Parse(engine::DataReader& r) {
    CoinData d;
    d.coinsValuePerLevel = StatsGrowthCurve::Read(r.OptObject("coinsValuePerLevel"));
    // The struct's own value is passed as the fallback, so defaults are kept in one place, the
    // header.
    d.minCoinDirection = r.OptVector2("minCoinDirection", d.minCoinDirection);
    d.maxCoinDirection = r.OptVector2("maxCoinDirection", d.maxCoinDirection);
    d.colliderSize = r.OptVector2("colliderSize", d.colliderSize);
    d.size = r.OptVector2("size", d.size);
    d.color = r.OptColor("color", d.color);
    d.magnetRadius = r.OptFloat("magnetRadius", d.magnetRadius, 0.0f);
    d.onTouchSoundId = r.OptRef("onTouchSound", ClipVolumeData::kType).id;
    return d;
}

void Link(CoinData& d, engine::DataLinkContext& ctx) {
    if (!d.onTouchSoundId.empty())
        d.onTouchSound = ctx.registry().Find<ClipVolumeData>(ClipVolumeData::kType, d.onTouchSoundId);
}

}  // namespace

void CoinData::Register(engine::DataRegistry& registry) {
    registry.RegisterFileType<CoinData>(kType, "coins.json", kRecordId, Parse, Link);
}

const CoinData* CoinData::Find() {
    return engine::DataRegistry::Main().Find<CoinData>(kType, kRecordId);
}
