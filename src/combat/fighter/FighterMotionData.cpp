/*
 * Gives the registry its readers for fighters' motion records and looks up knock-up curves from
 * it. A curve is built in two steps: parsing checks its points and keeps the movement as an id,
 * then linking turns that id into a pointer through the registry. FindKnockUpCurve hands out the
 * registered record itself, so a caller that wants to change a curve needs its own clone.
 */
#include "combat/fighter/FighterMotionData.h"

#include <cmath>
#include <memory>
#include <string>

#include "combat/animation/ActionClips.h"
#include "combat/fighter/ContinuousMovementData.h"
#include "combat/fighter/FlippableObjectData.h"
#include "combat/projectiles/ProjectileData.h"
#include "core/rules/BezeirCurve.h"
#include "engine/data/DataReader.h"
#include "engine/data/DataRegistry.h"
#include "engine/util/Log.h"
#include "ui/audio/FadeOptionData.h"

namespace {

// Carries the movement's id from parsing to linking; callers of FindKnockUpCurve see only the
// BezeirCurve base.
struct KnockUpCurveRecord : BezeirCurve {
    std::string movementId;
};

KnockUpCurveRecord ParseKnockUpCurve(engine::DataReader& r) {
    KnockUpCurveRecord curve;
    auto points = std::make_shared<BezeirCurvePointsData>();
    points->id = r.RecordId();
    for (engine::DataReader& p : r.List("points", 2)) {
        const engine::JsonNode& v = p.Value();
        // Both numbers must also fit a float, because AsFloat narrows them below.
        const bool ok = v.IsList() && v.Size() == 2 && v[0].IsNumber() && v[1].IsNumber() &&
                        engine::JsonData::FitsFloat(v[0].AsDouble()) &&
                        engine::JsonData::FitsFloat(v[1].AsDouble());
        if (!ok) {
            // A bad point is reported and skipped, so the remaining points are still checked in
            // the same pass.
            p.Error("", "expected [x, y]");
            continue;
        }
        points->points.emplace_back(v[0].AsFloat(), v[1].AsFloat());
    }
    curve.data = std::move(points);
    curve.pauseDuration = r.OptFloat("pauseDuration", 0.0f, 0.0f, 10.0f);
    curve.knockUpDuration = r.Float("knockUpDuration", 0.001f, 30.0f);
    curve.movementId = r.OptRef("movement", ContinuousMovementData::kType).id;
    return curve;
}

void LinkKnockUpCurve(KnockUpCurveRecord& curve, engine::DataLinkContext& ctx) {
    // The movement is optional: without an id there is no drift to look up.
    if (curve.movementId.empty()) return;
    curve.movementData =
        ctx.registry().Find<ContinuousMovementData>(ContinuousMovementData::kType, curve.movementId);
}

FadeOptionData ParseFadeOption(engine::DataReader& r) {
    FadeOptionData d;
    d.audioType = r.Enum("audioType", TaggedAudioSource::kAudioTypeNames);
    d.duration = r.OptFloat("duration", 1.0f, 0.0f, 60.0f);
    return d;
}

}  // namespace

void FighterMotionData::Register(engine::DataRegistry& data) {
    ContinuousMovementData::Register(data);
    FlippableObjectData::Register(data);
    data.RegisterType<FadeOptionData>(kFadeOptionType, "combat/movements.json", "fadeOptions",
                                      &ParseFadeOption);
    data.RegisterType<KnockUpCurveRecord>(kKnockUpCurveType, "combat/knockup.json", "curves",
                                          &ParseKnockUpCurve, &LinkKnockUpCurve);
    ActionClips::Register(data);
    ProjectileData::Register(data);
}

const BezeirCurve* FighterMotionData::FindKnockUpCurve(std::string_view id,
                                                       const engine::DataRegistry& data) {
    // The lookup must name KnockUpCurveRecord, the type registered for kKnockUpCurveType; the
    // pointer converts to its base on return.
    const BezeirCurve* c = data.Find<KnockUpCurveRecord>(kKnockUpCurveType, id);
    if (!c)
        engine::Log::Warning("Knock-up curve \"" + std::string(id) + "\" is not in data/combat/knockup.json");
    return c;
}

const BezeirCurve* FighterMotionData::FindKnockUpCurve(std::string_view id) {
    return FindKnockUpCurve(id, engine::DataRegistry::Main());
}
