/*
 * Checks that switching an object off and on gives its sprite back the colour and local position
 * it had when it first came alive. One test builds a coin from a template, disturbs its sprite and
 * toggles the root; the other toggles an object whose refresher has no sprite.
 */
#include <gtest/gtest.h>

#include "core/helpers/AppearanceRefresher.h"
#include "engine/core/Templates.h"
#include "engine/render/SpriteRenderer.h"
#include "support/engine/EngineFixture.h"

using namespace engine;

class AppearanceRefresherTest : public EngineFixture {};

TEST_F(AppearanceRefresherTest, ReenabledObjectLooksAsItDidAtFirst) {
    Templates::Register("coin", [] {
        GameObject* root = GameObject::Create("coin");
        GameObject* art = GameObject::Create("art");
        art->transform()->SetParent(root->transform(), false);
        art->transform()->SetLocalPosition({0, 0.5f, 0});
        auto* sprite = art->AddComponent<SpriteRenderer>();
        sprite->color = Color(1, 0.8f, 0, 0.5f);
        root->AddComponent<AppearanceRefresher>()->spriteRenderer = sprite;
        return root;
    });
    GameObject* coin = Object::Instantiate("coin");
    ASSERT_TRUE(coin);
    auto* sprite = coin->GetComponentInChildren<SpriteRenderer>();
    EXPECT_TRUE(LogHas(LogLevel::Info, "Alpha 0.5"));

    // A fade and a shake later...
    sprite->color = Color(1, 0.8f, 0, 0);
    // Colour and position are both moved off the template's values, so the checks below hold only
    // if re-enabling writes both back: alpha 0 to 0.5 and y 0.1 to 0.5.
    sprite->transform()->SetLocalPosition({0.3f, 0.1f, 0});
    coin->SetActive(false);
    coin->SetActive(true);
    EXPECT_EQ(sprite->color, Color(1, 0.8f, 0, 0.5f));
    EXPECT_EQ(sprite->transform()->localPosition(), Vector3(0, 0.5f, 0));
}

TEST_F(AppearanceRefresherTest, WithoutASpriteNothingHappens) {
    GameObject* go = GameObject::Create("bare");
    go->AddComponent<AppearanceRefresher>();
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_FALSE(LogHas(LogLevel::Info, "Alpha"));
}
