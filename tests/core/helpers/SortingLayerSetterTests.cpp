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

    GameObject::Create("no renderer")->AddComponent<SortingLayerSetter>();
    Step();  // nothing to set, nothing breaks
}
