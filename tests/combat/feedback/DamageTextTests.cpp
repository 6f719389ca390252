/*
 * Follows damage numbers from the call that shows one to their return to a pool. The fixture loads
 * the design data, builds the manager from it and runs a frame; the tests then call the static
 * ShowDamage and read the result from the manager's pools. Expected colours, spread and lifetime
 * are taken from the loaded templates, so retuning the data does not break these checks. The last
 * test needs no manager: it feeds broken templates to a registry of its own and looks at the
 * errors.
 */
#include <gtest/gtest.h>

#include "combat/feedback/DamageText.h"
#include "combat/feedback/DamageTextData.h"
#include "combat/feedback/DamageTextManager.h"
#include "engine/data/DataRegistry.h"
#include "engine/data/EngineData.h"
#include "engine/render/TextMesh.h"
#include "engine/util/Random.h"
#include "support/engine/EngineFixture.h"
#include "ui/effects/Pool.h"

using namespace engine;

namespace {

DamageTextType TextType(int value) {
    return static_cast<DamageTextType>(value);
}
// Plain integers, because ForType and the colour lookups take them; TextType turns them back into
// the enum for ShowDamage.
constexpr int kNormal = static_cast<int>(DamageTextType::NORMAL),
              kWeak = static_cast<int>(DamageTextType::WEAK),
              kCritical = static_cast<int>(DamageTextType::CRITICAL),
              kHeal = static_cast<int>(DamageTextType::HP_HEAL);

class DamageTextTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        EngineData::Register(data);
        DamageTextData::Register(data);
        DataErrors errors = data.Load(DataRegistry::DesignDataDir());
        // A failed assertion leaves SetUp here, so the manager is built only from data that loaded
        // without errors.
        ASSERT_TRUE(errors.Empty()) << errors.Message();
        manager = DamageTextManager::Build(data);
        Step();  // the pools take their templates when the manager starts
    }
    // The number most recently switched on.
    static DamageText* Shown(Pool* pool) {
        // Relies on the pool adding to the end of inUse. Null means that nothing is in use or that
        // the entry is not a DamageText.
        return pool->inUse.empty() ? nullptr : dynamic_cast<DamageText*>(pool->inUse.back().get());
    }
    static Color ColorOf(DamageText* t) { return t->textMesh->color; }

    DataRegistry data;
    DamageTextManager* manager = nullptr;
};

}  // namespace

TEST_F(DamageTextTest, NumbersTakeTheirTypesColourExceptCriticalOnesWhichKeepTheirOwn) {
    const DamageTextData* normal = DamageTextData::ForType(kNormal, data);
    const DamageTextData* critical = DamageTextData::ForType(kCritical, data);
    ASSERT_TRUE(normal && critical);

    DamageText::ShowDamage(42, {1, 2, 0}, TextType(kWeak));
    DamageText* weak = Shown(manager->normalDamagePool.get());
    ASSERT_TRUE(weak);
    EXPECT_TRUE(weak->gameObject()->activeSelf());
    EXPECT_EQ(weak->textMesh->text, "42");
    EXPECT_EQ(ColorOf(weak), normal->colors[kWeak]);
    const Vector3 at = weak->transform()->position();
    // The number may land anywhere within the template's spread around the requested point: with a
    // spread of 0.5, any x from 0.5 to 1.5 would pass.
    EXPECT_LE(std::abs(at.x - 1), normal->positionRandom.x);
    EXPECT_LE(std::abs(at.y - 2), normal->positionRandom.y);

    DamageText::ShowDamage(7, {}, TextType(kHeal));
    EXPECT_EQ(ColorOf(Shown(manager->normalDamagePool.get())), normal->colors[kHeal]);

    DamageText::ShowDamage(99, {}, TextType(kCritical));
    DamageText* crit = Shown(manager->criticalDamagePool.get());
    ASSERT_TRUE(crit);
    EXPECT_EQ(ColorOf(crit), critical->color);
    // The weak and the heal number are both still out; the critical one came from the other pool
    // and does not count here.
    EXPECT_EQ(manager->normalDamagePool->inUse.size(), 2u);
}

TEST_F(DamageTextTest, NumbersGoBackToTheirPoolWhenTheirAnimationEndsAndAreReused) {
    DamageText::ShowDamage(5, {}, TextType(kNormal));
    DamageText* first = Shown(manager->normalDamagePool.get());
    ASSERT_TRUE(first);
    const float lifetime = DamageTextData::ForType(kNormal, data)->lifetime;
    // The lifetime in frames of 1/60 s, plus three to spare for rounding: a lifetime of 1 s gives
    // 63.
    Step(static_cast<int>(lifetime * 60) + 3);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_TRUE(manager->normalDamagePool->inUse.empty());
    ASSERT_EQ(manager->normalDamagePool->available.size(), 1u);

    // A reused number is recoloured for its new type.
    DamageText::ShowDamage(6, {}, TextType(kWeak));
    // The same object comes back, as it was the pool's only free entry.
    EXPECT_EQ(Shown(manager->normalDamagePool.get()), first);
    EXPECT_EQ(first->textMesh->text, "6");
    EXPECT_EQ(ColorOf(first), DamageTextData::ForType(kNormal, data)->colors[kWeak]);
}

TEST_F(DamageTextTest, WithoutAManagerTheNumberIsLoggedAndSkipped) {
    // Destroyed immediately, since a deferred destroy would leave the manager in place for the
    // call on the next line.
    Object::DestroyImmediate(manager->gameObject());
    DamageText::ShowDamage(5, {}, TextType(kNormal));
    EXPECT_TRUE(LogHas(LogLevel::Warning, "Damage Text not loaded! "));
}

TEST(DamageTextData, BrokenTemplatesAreNamed) {
    DataRegistry data;
    DamageTextData::Register(data);
    // One load carries every fault, which shows that checking goes on after the first error, both
    // within a template and across templates.
    DataErrors errors = data.LoadFromTexts({{"combat/damage_text.json", R"({ "damageTexts": [
        { "id": "a", "type": "NORMAL", "colors": { "WEAK": "#00ff00", "SHINY": "#ffffff", "PLAYER": "red" } },
        { "id": "b", "type": "NORMAL", "positionRandom": [-1, 0] },
        { "id": "c", "type": "LOUD", "lifetime": 0 } ] })"}});
    EXPECT_TRUE(errors.Has("combat/damage_text.json", "a", "colors.SHINY")) << errors.Message();
    EXPECT_TRUE(errors.Has("combat/damage_text.json", "a", "colors.PLAYER")) << errors.Message();
    EXPECT_TRUE(errors.Has("combat/damage_text.json", "a", "type")) << errors.Message();  // no CRITICAL
    EXPECT_TRUE(errors.Has("combat/damage_text.json", "b", "type")) << errors.Message();  // second NORMAL
    EXPECT_TRUE(errors.Has("combat/damage_text.json", "b", "positionRandom")) << errors.Message();
    EXPECT_TRUE(errors.Has("combat/damage_text.json", "c", "type")) << errors.Message();
    EXPECT_TRUE(errors.Has("combat/damage_text.json", "c", "lifetime")) << errors.Message();
}
