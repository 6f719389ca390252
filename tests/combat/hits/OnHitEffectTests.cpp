/*
 * Checks hit sparks made from the design data: the pool is built with one inactive template per
 * kind, and Instantiate takes a pooled object and gives it the look of the template asked for. A
 * spark goes back to the pool when its animation ends and may return as another kind. The last
 * test loads broken records and looks for the errors by id and field.
 */
#include <gtest/gtest.h>

#include "combat/hits/HitSparkData.h"
#include "combat/hits/OnHitEffect.h"
#include "combat/hits/OnHitEffectsPool.h"
#include "engine/animation/Animator.h"
#include "engine/data/DataRegistry.h"
#include "engine/data/EngineData.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "support/engine/EngineFixture.h"

using namespace engine;

namespace {

class OnHitEffectTest : public EngineFixture {
protected:
    // The order matters: records are registered, then loaded, and only then can the pool build its
    // templates from them. The fatal check stops a test before it uses templates from bad data.
    void SetUp() override {
        EngineFixture::SetUp();
        EngineData::Register(data);
        HitSparkData::Register(data);
        DataErrors errors = data.Load(DataRegistry::DesignDataDir());
        ASSERT_TRUE(errors.Empty()) << errors.Message();
        pool = OnHitEffectsPool::Build(data);
        // Template returns a const pointer, while the tests pass the templates on as plain
        // pointers; the cast serves that and the templates are not changed here.
        normal = const_cast<OnHitEffect*>(pool->Template("spark_normal"));
        crit = const_cast<OnHitEffect*>(pool->Template("spark_crit"));
        ASSERT_TRUE(normal && crit);
        EXPECT_FALSE(normal->gameObject()->activeSelf());
        EXPECT_EQ(pool->Template("no_such_spark"), nullptr);
    }
    DataRegistry data;
    OnHitEffectsPool* pool = nullptr;
    OnHitEffect* normal = nullptr;
    OnHitEffect* crit = nullptr;
};

}  // namespace

TEST_F(OnHitEffectTest, OnePoolServesEveryKindAndEachSparkLooksLikeItsTemplate) {
    OnHitEffect* first = OnHitEffect::Instantiate(normal, {1, 1, 0}, false);
    ASSERT_TRUE(first);
    EXPECT_NE(first, normal);
    EXPECT_EQ(pool->originalObject.get(), normal->gameObject());
    EXPECT_TRUE(first->gameObject()->activeSelf());
    // A random colour from the template's list.
    const auto& choices = normal->colors;
    EXPECT_NE(std::find(choices.begin(), choices.end(), first->spriteRenderer->color), choices.end());

    OnHitEffect* second = OnHitEffect::Instantiate(crit, {2, 3, 0}, true);
    ASSERT_TRUE(second);
    EXPECT_EQ(pool->originalObject.get(), normal->gameObject());  // the first template sticks
    EXPECT_EQ(second->animator->runtimeAnimatorController(), crit->animator->runtimeAnimatorController());
    EXPECT_EQ(second->spriteRenderer->color, crit->spriteRenderer->color);
    EXPECT_FALSE(second->randomColor);
    EXPECT_EQ(second->transform()->position(), Vector3(2, 3, 0));
    // The last argument, true here, mirrors the spark by turning its x scale to -1.
    EXPECT_EQ(second->transform()->localScale(), Vector3(-1, 1, 1));
}

TEST_F(OnHitEffectTest, SparksEndWithTheirAnimationAndAreReused) {
    OnHitEffect* spark = OnHitEffect::Instantiate(crit, {}, false);
    ASSERT_TRUE(spark);
    const float lifetime = HitSparkData::Find("spark_crit", data)->lifetime;
    // Turns the lifetime into frames at 60 per second. The cast drops a fraction, and the 3 extra
    // frames cover that and the return to the pool.
    Step(static_cast<int>(lifetime * 60) + 3);
    EXPECT_FALSE(spark->gameObject()->activeSelf());
    EXPECT_TRUE(pool->inUse.empty());
    EXPECT_EQ(pool->available.size(), 1u);

    // Reused, and reskinned as the plain kind.
    OnHitEffect* again = OnHitEffect::Instantiate(normal, {}, false);
    // The only free object was a crit spark, so the controller and the colour mode must both be
    // overwritten, or the old look would remain.
    EXPECT_EQ(again, spark);
    EXPECT_EQ(again->animator->runtimeAnimatorController(), normal->animator->runtimeAnimatorController());
    EXPECT_TRUE(again->randomColor);
}

TEST_F(OnHitEffectTest, NoPoolOrNoTemplateShowsNothing) {
    EXPECT_EQ(OnHitEffect::Instantiate(nullptr, {}, false), nullptr);
    // Removed at once, because no step follows in which a delayed removal could take place.
    Object::DestroyImmediate(pool->gameObject());
    EXPECT_EQ(OnHitEffect::Instantiate(normal, {}, false), nullptr);
}

TEST(HitSparkData, BrokenSparksAreNamed) {
    std::map<std::string, std::string> files;
    // One fault in each record: an unknown sprite, a random colour without a list to pick from,
    // and a second colour that cannot be read, reported with its index as colors[1]. A single load
    // has to report the three together.
    files["combat/hit_sparks.json"] = R"({ "hitSparks": [
        { "id": "x", "sprite": "no_such_sprite" },
        { "id": "y", "sprite": "hit_spark", "randomColor": true },
        { "id": "z", "sprite": "hit_spark", "colors": ["#ffffff", "purple"] } ] })";
    files["sprites.json"] = R"({ "sprites": [ { "id": "hit_spark", "size": [1, 1], "color": "#ffffff" } ] })";
    DataRegistry broken;
    engine::SpriteRegistry::Register(broken);
    HitSparkData::Register(broken);
    DataErrors errors = broken.LoadFromTexts(files);
    EXPECT_TRUE(errors.Has("combat/hit_sparks.json", "x", "sprite")) << errors.Message();
    EXPECT_TRUE(errors.Has("combat/hit_sparks.json", "y", "colors")) << errors.Message();
    EXPECT_TRUE(errors.Has("combat/hit_sparks.json", "z", "colors[1]")) << errors.Message();
}
