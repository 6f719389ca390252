/*
 * Checks effects and effect factories that are built from data records. The fixture loads the
 * shipped records and registers templates from them, and the tests then instantiate these by path,
 * such as effect/slash_arc, and run frames until the effect's clip ends. The last test needs no
 * templates: it loads broken texts and looks only at the errors.
 */
#include <gtest/gtest.h>

#include "engine/core/Templates.h"
#include "engine/data/DataRegistry.h"
#include "engine/data/EngineData.h"
#include "support/engine/EngineFixture.h"
#include "ui/effects/EffectQuality.h"
#include "ui/effects/EffectTemplates.h"
#include "ui/effects/RandomOffsetInstantiatedEffect.h"

using namespace engine;

namespace {

class EffectTemplatesTest : public EngineFixture {
protected:
    // The order matters: types are registered before loading, and the templates come last because
    // they are made from the loaded records. The quality level is shared by all tests, so it is
    // set here instead of relying on what an earlier test left.
    void SetUp() override {
        EngineFixture::SetUp();
        EngineData::Register(data);
        EffectFactoryData::Register(data);
        DataErrors errors = data.Load(DataRegistry::DesignDataDir());
        ASSERT_TRUE(errors.Empty()) << errors.Message();
        EffectTemplates::RegisterTemplates(data);
        EffectQuality::level = 2;
    }
    // Kept as a member so that the records stay alive for the whole test body, and not just during
    // setup.
    DataRegistry data;
};

}  // namespace

TEST_F(EffectTemplatesTest, PooledDustGoesBackToItsFactoryWhenItsClipEnds) {
    GameObject* root = Object::Instantiate("effectFactory/dust_pool");
    ASSERT_TRUE(root);
    auto* factory = root->GetComponent<ObjectPoolFactory>();
    ASSERT_TRUE(factory);
    EXPECT_TRUE(factory->forceReuse);
    // The pre-made effects wait switched off under the factory's root, and none is in use yet.
    ASSERT_EQ(factory->available.size(), 6u);
    EXPECT_FALSE(factory->available[0]->activeSelf());
    EXPECT_EQ(factory->available[0]->transform()->parent(), root->transform());

    InstantiatedEffect* dust = factory->GetInstance();
    ASSERT_TRUE(dust);
    EXPECT_TRUE(dust->flipsOnFacing);
    // Moved out from under the factory, so that finding it under the root again later proves that
    // the return did it.
    dust->transform()->SetParent(nullptr);
    dust->gameObject()->SetActive(true);  // the spawner switches it on
    Step(20, 0.01f);
    EXPECT_TRUE(dust->gameObject()->activeSelf());  // 0.2 s of its 0.4
    // These frames bring the total to 0.45 s, past the clip's 0.4 s, and the clip's end must have
    // sent the effect back by then.
    Step(25, 0.01f);
    EXPECT_FALSE(dust->gameObject()->activeSelf());
    EXPECT_EQ(dust->transform()->parent(), root->transform());
    EXPECT_EQ(factory->available.size(), 6u);
    EXPECT_TRUE(factory->inUse.empty());
}

TEST_F(EffectTemplatesTest, PlainEffectCopiesEndThemselves) {
    GameObject* tmpl = Object::Instantiate("effect/slash_arc");
    ASSERT_TRUE(tmpl);
    auto* slash = tmpl->GetComponent<InstantiatedEffect>();
    EXPECT_TRUE(slash->isParentedToOrigin);
    EXPECT_EQ(slash->GetOffset(), Vector3(0.7f, 0.9f, 0));
    InstantiatedEffect* copy = slash->GetInstance();
    ASSERT_TRUE(copy);
    // The reference can be tested after the copy has destroyed itself, which the plain pointer
    // cannot.
    Ref<GameObject> ref = copy->gameObject();
    copy->gameObject()->SetActive(true);
    Step(30, 0.01f);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(tmpl->alive());

    GameObject* scatter = Object::Instantiate("effect/explosion_scatter");
    // The lookup by base type also finds the derived component, and the cast shows that the record
    // chose the variant with a random offset.
    auto* random = dynamic_cast<RandomOffsetInstantiatedEffect*>(scatter->GetComponent<InstantiatedEffect>());
    ASSERT_TRUE(random);
    EXPECT_FLOAT_EQ(random->radius, 1.5f);
    EXPECT_EQ(random->GetInstance(), nullptr);  // level 3 effect at level 2
}

// Each case breaks one thing: a sprite missing or unknown, no lifetime, a quality level of 12, a
// factory naming an unknown effect, or one with nothing pre-made. Factory errors must carry the
// factory's id "f" and not that of the effect.
TEST(EffectTemplateData, BrokenRecordsNameFileRecordAndField) {
    const char* sprites = R"({"sprites": [{"id": "box"}]})";
    struct Case {
        const char* effects;
        const char* factories;
        const char* record;
        const char* field;
    };
    for (auto c : {Case{R"([{"id": "e", "lifetime": 1}])", "[]", "e", "sprite"},
                   Case{R"([{"id": "e", "sprite": "nope", "lifetime": 1}])", "[]", "e", "sprite"},
                   Case{R"([{"id": "e", "sprite": "box"}])", "[]", "e", "lifetime"},
                   Case{R"([{"id": "e", "sprite": "box", "lifetime": 1, "minQualityLevel": 12}])", "[]", "e",
                        "minQualityLevel"},
                   Case{"[]", R"([{"id": "f", "effect": "missing", "preMade": 2}])", "f", "effect"},
                   Case{R"([{"id": "e", "sprite": "box", "lifetime": 1}])",
                        R"([{"id": "f", "effect": "e", "preMade": 0}])", "f", "preMade"}}) {
        DataRegistry data;
        EngineData::Register(data);
        EffectFactoryData::Register(data);
        std::string file =
            std::string(R"({"effects": )") + c.effects + R"(, "factories": )" + c.factories + "}";
        // The sprite file defines only "box", so a case using "box" has its fault elsewhere and
        // "nope" is sure to be unknown.
        DataErrors errors = data.LoadFromTexts(
            {{"effects.json", file}, {"sprites.json", sprites}, {"audio.json", R"({"clips": []})"}});
        EXPECT_TRUE(errors.Has("effects.json", c.record, c.field)) << file << "\n" << errors.Message();
    }
}
