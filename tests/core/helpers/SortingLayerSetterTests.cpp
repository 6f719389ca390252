/*
 * Checks that a setter copies its layer name and order to the renderer on its own object when it
 * starts, and leaves other renderers alone.
 */
#include <gtest/gtest.h>

#include "core/helpers/SortingLayerSetter.h"
#include "engine/render/TextMesh.h"
#include "support/engine/EngineFixture.h"

using namespace engine;

class SortingLayerSetterTest : public EngineFixture {};

TEST_F(SortingLayerSetterTest, PutsTheRendererOnItsLayerWhenItStarts) {
    GameObject* label = GameObject::Create("damage label");
    auto* text = label->AddComponent<TextMesh>();
    auto* setter = label->AddComponent<SortingLayerSetter>();
    setter->sortingLayerName = "Foreground";
    setter->sortingOrder = 12;
    Step();
    EXPECT_EQ(text->sortingLayerName, "Foreground");
    EXPECT_EQ(text->sortingOrder, 12);

    // Without a renderer of its own it sets nothing, not even the renderer above it.
    GameObject* child = GameObject::Create("no renderer");
    // Parenting under the label puts a renderer within reach of an upward search, so the unchanged
    // "Foreground" and 12 show that the setter looks only at its own object.
    child->transform()->SetParent(label->transform(), false);
    auto* idle = child->AddComponent<SortingLayerSetter>();
    idle->sortingLayerName = "Background";
    idle->sortingOrder = -3;
    Step();
    EXPECT_EQ(text->sortingLayerName, "Foreground");
    EXPECT_EQ(text->sortingOrder, 12);
}
