/*
 * Checks a pool that hands out copies of one template. GetObject reuses a released object if one
 * is waiting and otherwise makes a copy. Release, called on the object or on the pool, raises
 * OnClean and moves the object from inUse to available. Objects come out switched off, so the
 * caller has to activate them.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "support/engine/EngineFixture.h"
#include "ui/effects/Pool.h"
#include "ui/effects/PooledObject.h"

using namespace engine;

namespace {

class PoolTest : public EngineFixture {
protected:
    // The template needs a PooledObject component, or the pool refuses it. It is switched off
    // here, so its copies start off as well.
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject* tmpl = GameObject::Create("spark");
        tmpl->AddComponent<PooledObject>();
        tmpl->SetActive(false);
        pool = GameObject::Create("pool")->AddComponent<Pool>();
        pool->SetOriginalObject(tmpl);
    }
    Pool* pool = nullptr;
};

}  // namespace

TEST_F(PoolTest, CopiesWhenEmptyAndReusesWhatIsReleased) {
    PooledObject* a = pool->GetObject();
    PooledObject* b = pool->GetObject();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->pool.get(), pool);
    EXPECT_FALSE(a->gameObject()->activeSelf());  // the pool never switches objects on
    EXPECT_EQ(pool->inUse.size(), 2u);

    int cleaned = 0;
    // Counts only calls that pass the released object itself, so an event raised with another
    // object would leave the count at 0.
    a->OnClean.Add([&](PooledObject* o) { cleaned += (o == a); });
    a->Release();
    EXPECT_EQ(cleaned, 1);
    EXPECT_EQ(pool->inUse.size(), 1u);
    // Only the first object waits here; the second is still in use, so the next request has one
    // possible answer.
    ASSERT_EQ(pool->available.size(), 1u);
    EXPECT_EQ(pool->GetObject(), a);
    EXPECT_TRUE(pool->available.empty());
}

// Listing an object twice would hand it to two users at the same time. The second call must
// therefore add no entry and raise no second OnClean, leaving only a warning.
TEST_F(PoolTest, SecondReleaseOfTheSameObjectIsIgnored) {
    PooledObject* a = pool->GetObject();
    int cleaned = 0;
    a->OnClean.Add([&](PooledObject*) { ++cleaned; });
    pool->Release(a);
    pool->Release(a);
    EXPECT_EQ(cleaned, 1);
    EXPECT_EQ(pool->available.size(), 1u);
    EXPECT_TRUE(LogHas(LogLevel::Warning, "released twice"));
    // Handed out once only: the next request makes a new copy.
    EXPECT_EQ(pool->GetObject(), a);
    PooledObject* next = pool->GetObject();
    ASSERT_TRUE(next);
    EXPECT_NE(next, a);
}

// Tries a null template and one without the needed component. Both requests give null, and neither
// may leave an entry in inUse.
TEST_F(PoolTest, BadTemplatesGiveNothing) {
    pool->SetOriginalObject(nullptr);
    EXPECT_EQ(pool->GetObject(), nullptr);
    pool->SetOriginalObject(GameObject::Create("plain"));
    EXPECT_EQ(pool->GetObject(), nullptr);
    EXPECT_TRUE(LogHas(LogLevel::Error, "has no PooledObject"));
    EXPECT_TRUE(pool->inUse.empty());
}

TEST_F(PoolTest, DestroyedAvailableObjectIsSkipped) {
    PooledObject* a = pool->GetObject();
    PooledObject* b = pool->GetObject();
    a->Release();
    b->Release();
    // The pool is not told of this, so its list may still hold the dead object when the next
    // request comes; that request must pass over it and return the other one.
    Object::Destroy(a->gameObject());
    Step();
    EXPECT_EQ(pool->GetObject(), b);
}

// An object that no pool made has nowhere to go back to, so its release must not raise OnClean
// either.
TEST_F(PoolTest, ReleaseWithoutAPoolDoesNothing) {
    auto* loose = GameObject::Create("loose")->AddComponent<PooledObject>();
    int cleaned = 0;
    loose->OnClean.Add([&](PooledObject*) { ++cleaned; });
    loose->Release();
    EXPECT_EQ(cleaned, 0);
}
