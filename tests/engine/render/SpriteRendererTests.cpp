/*
 * Checks where renderers report themselves to be and in what order they are drawn. The bounds
 * tests compare boxes with hand-computed numbers; the order test fills a scene and reads back the
 * names from Renderer::CollectForDrawing. The sorting layer list is shared static state, so the
 * fixture resets it before the engine teardown.
 */
#include <gtest/gtest.h>

#include "engine/render/LineRenderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "support/engine/EngineFixture.h"

using namespace engine;

namespace {

class SpriteRendererTest : public EngineFixture {
protected:
    void TearDown() override {
        SortingLayers::Reset();
        EngineFixture::TearDown();
    }
};

// Sprite 1 x 1.6 with pivot (0.25, 0): local x -0.25..0.75, y 0..1.6. At (3, 1) with scale (-2, 1)
// the mirror maps x to 3 - 2x: world x 1.5..3.5, y 1..2.6. flipX mirrors the pivot: x -0.75..0.25.
TEST_F(SpriteRendererTest, BoundsFollowPivotFlipScaleAndDrawnSize) {
    Sprite sprite;
    sprite.id = "s";
    sprite.size = {1, 1.6f};
    sprite.pivot = {0.25f, 0};
    GameObject* go = GameObject::Create("Hero");
    go->transform()->SetPosition({3, 1, 0});
    go->transform()->SetLocalScale({-2, 1, 1});
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = &sprite;

    // The negative x scale swaps the ends: local 0.75 lands at 1.5 and local -0.25 at 3.5, so min
    // and max must be picked after the transform.
    Bounds b = sr->bounds();
    EXPECT_EQ(b.min(), Vector3(1.5f, 1, 0));
    EXPECT_EQ(b.max(), Vector3(3.5f, 2.6f, 0));
    sr->flipX = true;
    EXPECT_FLOAT_EQ(sr->localRect().xMin(), -0.75f);
    EXPECT_FLOAT_EQ(sr->localRect().xMax(), 0.25f);

    sr->SetSize({4, 1});  // only tiled and sliced drawing use it
    EXPECT_EQ(sr->size(), Vector2(1, 1.6f));
    // The size set above was stored although the earlier mode ignored it, so changing the mode
    // alone brings it into force.
    sr->drawMode = SpriteDrawMode::Tiled;
    EXPECT_EQ(sr->size(), Vector2(4, 1));
}

TEST_F(SpriteRendererTest, DrawOrderIsLayerThenOrderThenDepth) {
    SortingLayers::Set({"Background", "Default", "Foreground"});
    auto make = [](const char* name, const char* layer, int order, float z) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition({0, 0, z});
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sortingLayerName = layer;
        r->sortingOrder = order;
        return r;
    };
    // Creation order differs from the expected draw order. Layer outranks order, so back comes
    // first despite 100 and front last despite -10; far and near tie on both, and the larger z is
    // drawn first.
    make("front", "Foreground", -10, 0);
    make("near", "Default", 5, 0);
    make("far", "Default", 5, 1);
    make("low", "Default", -1, 0);
    make("lost", "Nope", 0, 0);  // unknown layer: drawn in Default, one warning
    make("back", "Background", 100, -5);
    make("off", "Default", 0, 0)->SetEnabled(false);
    GameObject::Create("hidden")->AddComponent<TextMesh>()->gameObject()->SetActive(false);
    // Its layer is left at the default, where order 6 follows the sprites of order 5.
    GameObject::Create("line")->AddComponent<LineRenderer>()->sortingOrder = 6;

    std::vector<std::string> names;
    for (Renderer* r : Renderer::CollectForDrawing()) names.push_back(r->name());
    EXPECT_EQ(names, (std::vector<std::string>{"back", "low", "lost", "far", "near", "line", "front"}));
    EXPECT_TRUE(LogHas(LogLevel::Warning, "Sorting layer \"Nope\" does not exist"));
}

TEST_F(SpriteRendererTest, LineAndTextBounds) {
    GameObject* go = GameObject::Create("Aim");
    go->transform()->SetPosition({10, 0, 0});
    auto* line = go->AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(0, {0, 0, 0});
    line->SetPosition(1, {4, 2, 0});
    line->startWidth = line->endWidth = 0.5f;
    line->SetPosition(5, {});  // ignored with a warning
    // The points are world positions here, so the object's x of 10 is not added; half the width,
    // 0.25, pads each side.
    EXPECT_EQ(line->bounds().min(), Vector3(-0.25f, -0.25f, 0));
    line->useWorldSpace = false;
    EXPECT_EQ(line->bounds().max(), Vector3(14.25f, 2.25f, 0));
    EXPECT_FLOAT_EQ(line->WidthAt(0.5f), 0.5f);

    auto* text = GameObject::Create("Damage")->AddComponent<TextMesh>();
    text->text = "12\n345";
    text->characterSize = 1;
    text->fontSize = 10;  // lines 1 unit high, characters 0.55 wide
    text->anchor = TextAnchor::MiddleCenter;
    Rect r = text->localRect();
    // The longer line sets the width, 3 x 0.55 = 1.65, and the anchor centres the block on the
    // origin, hence -0.825 and -1 below.
    EXPECT_FLOAT_EQ(r.width, 1.65f);
    EXPECT_FLOAT_EQ(r.height, 2.0f);
    EXPECT_FLOAT_EQ(r.xMin(), -0.825f);
    EXPECT_FLOAT_EQ(r.yMin(), -1.0f);
}

}  // namespace
