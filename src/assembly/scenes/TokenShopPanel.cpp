#include "assembly/scenes/SceneData.h"
#include "assembly/scenes/Scenes.h"
#include "economy/Shop.h"
#include "engine/core/GameObject.h"
#include "hub/FeatureGate.h"

namespace Scenes {

// The token shop's model, rebuilt with each hub: it goes on with the stored sale or draws a new one
// when it starts.
void BuildTokenShop() {
    const SceneData& data = SceneData::Main();
    auto* object = engine::GameObject::Create("Token Shop");
    object->SetActive(false);
    auto* shop = object->AddComponent<Shop>();
    data.tokenShop.ApplyTo(*shop);
    shop->requiredCompleteStage = data.FindStage(HubGatesData::Current().tokenShop);
    object->SetActive(true);
}

}  // namespace Scenes
