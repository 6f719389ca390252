/*
 * Checks how a curve is evaluated, who owns its points, and how point lists are built from
 * transforms or design data. A curve reaches its points through a shared pointer, so a plain copy
 * sees the same list and Clone is needed before changing it. Design data passes through a registry
 * that needs Register before loading; bad records come back as errors naming file, record and
 * field.
 */
#include <gtest/gtest.h>

#include "core/rules/BezeirCurve.h"
#include "engine/core/Engine.h"
#include "engine/data/DataRegistry.h"
#include "engine/util/Log.h"

using engine::Log;
using engine::LogLevel;
using engine::Vector2;

namespace {

// Builds a new point list on each call, so a test may change its curve freely. For these points
// the curve is x = 2t and y = 4t(1 - t).
BezeirCurve ThreePointCurve() {
    BezeirCurve curve;
    curve.data = std::make_shared<BezeirCurvePointsData>();
    curve.data->points = {{0, 0}, {1, 2}, {2, 0}};
    return curve;
}

}  // namespace

TEST(BezeirCurve, ThreePointsAtStartMiddleAndPastTheEnd) {
    BezeirCurve curve = ThreePointCurve();
    struct Case {
        float t;
        Vector2 expected;
    };
    // Times outside 0 to 1 are held at the ends: 1.5 gives the last point and -0.5 the first. At
    // 0.25 the formula gives x = 0.5 and y = 4 x 0.25 x 0.75 = 0.75.
    for (auto c : {Case{0.0f, {0, 0}}, Case{0.5f, {1, 1}}, Case{1.0f, {2, 0}}, Case{1.5f, {2, 0}},
                   Case{-0.5f, {0, 0}}, Case{0.25f, {0.5f, 0.75f}}}) {
        Vector2 p = curve.GetPosition(c.t);
        EXPECT_FLOAT_EQ(p.x, c.expected.x) << c.t;
        EXPECT_FLOAT_EQ(p.y, c.expected.y) << c.t;
    }
}

TEST(BezeirCurve, OnePointIsThatPointAtAnyTime) {
    EXPECT_EQ(BezeirCurve::GetInnerPoint({{3, -4}}, 0.7f), Vector2(3, -4));
}

TEST(BezeirCurve, WithoutPointsGivesZeroAndWarnsOnce) {
    Log::ClearEntries();
    BezeirCurve empty;
    empty.data = std::make_shared<BezeirCurvePointsData>();
    BezeirCurve noAsset;
    // Six reads in all. An empty point list and a missing one must give the same answer, and each
    // curve has to remember that it has already warned.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(empty.GetPosition(0.5f), Vector2::zero());
        EXPECT_EQ(noAsset.GetPosition(0.5f), Vector2::zero());
    }
    EXPECT_EQ(Log::Count(LogLevel::Warning), 2);  // one per curve, not one per frame
}

TEST(BezeirCurve, CloneMovesItsOwnPointsOnly) {
    BezeirCurve asset = ThreePointCurve();
    asset.pauseDuration = 0.1f;
    asset.knockUpDuration = 0.8f;
    BezeirCurve shared = asset;  // a plain copy shares the asset
    BezeirCurve clone = asset.Clone();
    // If Clone copied only the pointer, this write would move the asset's first point, and that of
    // the plain copy with it.
    clone.data->points[0] = {0, 5};

    EXPECT_EQ(asset.data->points[0], Vector2(0, 0));
    EXPECT_EQ(shared.data, asset.data);
    EXPECT_NE(clone.data, asset.data);
    EXPECT_FLOAT_EQ(clone.pauseDuration, 0.1f);
    EXPECT_FLOAT_EQ(clone.knockUpDuration, 0.8f);
    EXPECT_EQ(clone.GetPosition(0.0f), Vector2(0, 5));
}

TEST(BezeirCurve, TransformsToPointsReadsWorldXY) {
    engine::Engine::ResetForTests();
    auto* parent = engine::GameObject::Create("points");
    parent->transform()->SetPosition({10, 0, 0});
    std::vector<engine::Ref<engine::Transform>> transforms;
    for (float x : {0.0f, 1.0f}) {
        auto* p = engine::GameObject::Create("p");
        p->transform()->SetParent(parent->transform(), false);
        // Set after parenting, so the world position is the parent's plus this one: x = 1 gives
        // (10 + 1, 0 + 2) = (11, 2). The z of 5 has no place in the result.
        p->transform()->SetLocalPosition({x, 2 * x, 5});
        transforms.push_back(p->transform());
    }
    // A null between the two transforms is skipped: three entries give two points, still in order.
    transforms.insert(transforms.begin() + 1, nullptr);
    auto points = BezeirCurve::TransformsToPoints(transforms);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0], Vector2(10, 0));
    EXPECT_EQ(points[1], Vector2(11, 2));
    engine::Engine::ResetForTests();
}

TEST(BezeirCurvePointsData, SampleKnockUpLoadsAsItsOwnCopy) {
    engine::DataRegistry registry;
    BezeirCurvePointsData::Register(registry);
    engine::DataErrors errors = registry.Load(engine::DataRegistry::DesignDataDir());
    ASSERT_TRUE(errors.Empty()) << errors.Message();
    auto data = BezeirCurvePointsData::Load("knockup_sample", registry);
    ASSERT_TRUE(data);
    ASSERT_GE(data->points.size(), 2u);
    EXPECT_EQ(data->points.front(), Vector2(0, 0));  // a knock-up starts on the floor
    EXPECT_FLOAT_EQ(data->points.back().y, 0.0f);
    // If Load handed out the registry's own record, this write would show in later loads. The next
    // Load must still start at (0, 0).
    data->points[0] = {5, 5};
    EXPECT_EQ(BezeirCurvePointsData::Load("knockup_sample", registry)->points[0], Vector2(0, 0));
    EXPECT_EQ(BezeirCurvePointsData::Load("no_such_curve", registry), nullptr);
}

TEST(BezeirCurvePointsData, BadRecordsNameFileRecordAndField) {
    struct Case {
        const char* record;
        const char* field;
    };
    // A missing or empty list is reported on the whole field, a bad point with its index counted
    // from 0. 1e300 is a valid JSON number but lies beyond the range of a float, so it is refused
    // as well.
    for (auto c : {Case{R"({"id": "c"})", "points"}, Case{R"({"id": "c", "points": []})", "points"},
                   Case{R"({"id": "c", "points": [[0, 0], [1, "a"]]})", "points[1]"},
                   Case{R"({"id": "c", "points": [[0, 0, 0]]})", "points[0]"},
                   Case{R"({"id": "c", "points": [[0, 1e300]]})", "points[0]"}}) {
        engine::DataRegistry registry;
        BezeirCurvePointsData::Register(registry);
        std::string file = std::string(R"({"curves": [)") + c.record + "]}";
        engine::DataErrors errors = registry.LoadFromTexts({{"curves/bad.json", file}});
        EXPECT_TRUE(errors.Has("curves/bad.json", "c", c.field)) << c.record << "\n" << errors.Message();
    }
}
