/*
 * Covers the curve maths, the sharing of point data and the loading of curves from JSON. A curve
 * holds a shared pointer to its points, so a plain copy moves with the original while Clone gets
 * points of its own. Loading either gives data or gives nothing and adds messages that name the
 * file and the field at fault.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/BezeirCurve.h"
#include "engine/Engine.h"
#include "engine/Log.h"

using engine::Log;
using engine::LogLevel;
using engine::Vector2;

namespace {

BezeirCurve ThreePointCurve() {
    BezeirCurve curve;
    curve.data = std::make_shared<BezeirCurvePointsData>();
    curve.data->points = {{0, 0}, {1, 2}, {2, 0}};
    return curve;
}

}  // namespace

TEST(BezeirCurve, ThreePointsAtStartMiddleAndPastTheEnd) {
    BezeirCurve curve = ThreePointCurve();
    struct Case { float t; Vector2 expected; };
    // With weights (1-t)^2, 2t(1-t) and t^2, t = 0.25 gives x = 0.375 * 1 + 0.0625 * 2 = 0.5 and y
    // = 0.375 * 2 = 0.75. Times below 0 or above 1 are held at the first and last point.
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
    // The log is shared between tests, so older warnings would spoil the count below.
    Log::ClearEntries();
    BezeirCurve empty;
    empty.data = std::make_shared<BezeirCurvePointsData>();
    // Has no data object at all, unlike the curve above, whose data is there but holds no points.
    // Both must give zero.
    BezeirCurve noAsset;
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
    clone.data->points[0] = {0, 5};

    EXPECT_EQ(asset.data->points[0], Vector2(0, 0));
    EXPECT_EQ(shared.data, asset.data);
    EXPECT_NE(clone.data, asset.data);
    EXPECT_FLOAT_EQ(clone.pauseDuration, 0.1f);
    EXPECT_FLOAT_EQ(clone.knockUpDuration, 0.8f);
    EXPECT_EQ(clone.GetPosition(0.0f), Vector2(0, 5));
}

TEST(BezeirCurve, TransformsToPointsReadsWorldXY) {
    // Reset before and after, so objects left by other tests do not reach this one, nor its own
    // the next.
    engine::Engine::ResetForTests();
    auto* parent = engine::GameObject::Create("points");
    parent->transform()->SetPosition({10, 0, 0});
    std::vector<engine::Ref<engine::Transform>> transforms;
    for (float x : {0.0f, 1.0f}) {
        auto* p = engine::GameObject::Create("p");
        p->transform()->SetParent(parent->transform(), false);
        // The parent's offset of 10 is added to x, so local (1, 2) reads as (11, 2). The depth of
        // 5 is dropped.
        p->transform()->SetLocalPosition({x, 2 * x, 5});
        transforms.push_back(p->transform());
    }
    // An empty slot in the middle is skipped: the other two points stay in order and no zero point
    // takes its place.
    transforms.insert(transforms.begin() + 1, nullptr);
    auto points = BezeirCurve::TransformsToPoints(transforms);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0], Vector2(10, 0));
    EXPECT_EQ(points[1], Vector2(11, 2));
    engine::Engine::ResetForTests();
}

TEST(BezeirCurvePointsData, SampleKnockUpLoads) {
    std::vector<std::string> errors;
    auto data = BezeirCurvePointsData::Load(std::string(KLONDERS_DATA_DIR) + "/curves/knockup_sample.json", &errors);
    ASSERT_TRUE(data) << (errors.empty() ? "" : errors[0]);
    ASSERT_GE(data->points.size(), 2u);
    EXPECT_EQ(data->points.front(), Vector2(0, 0));  // a knock-up starts on the floor
    // Only the height has to return to the floor; the end may lie anywhere along x.
    EXPECT_FLOAT_EQ(data->points.back().y, 0.0f);
}

TEST(BezeirCurvePointsData, BadRecordsNameFileRecordAndField) {
    struct Case { const char* text; const char* field; };
    // In order: not an object, no points, an empty list, a coordinate that is text, three
    // coordinates, a number too large for a float, and a misspelt key. A bad point is named by its
    // index, counted from 0.
    for (auto c : {Case{"[]", "record 'curve'"}, Case{"{}", "field 'points': missing"},
                   Case{R"({"points": []})", "field 'points'"}, Case{R"({"points": [[0, 0], [1, "a"]]})", "'points[1]'"},
                   Case{R"({"points": [[0, 0, 0]]})", "'points[0]'"}, Case{R"({"points": [[0, 1e300]]})", "'points[0]'"},
                   Case{R"({"points": [[0, 0]], "pionts": 1})", "'pionts': unknown field"}}) {
        std::vector<std::string> errors;
        EXPECT_FALSE(BezeirCurvePointsData::FromJson(nlohmann::json::parse(c.text), "data/curves/bad.json", errors))
            << c.text;
        ASSERT_FALSE(errors.empty()) << c.text;
        EXPECT_NE(errors[0].find("data/curves/bad.json"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.field), std::string::npos) << errors[0];
    }
    std::vector<std::string> errors;
    EXPECT_FALSE(BezeirCurvePointsData::Load("/nonexistent/curve.json", &errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("/nonexistent/curve.json"), std::string::npos);
}
