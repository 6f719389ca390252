/*
 * Takes a dropped coin from launch to pickup. Start fixes its worth and throws the visual, Update
 * keeps the trigger under the visual and switches it on when the visual is low, and the trigger
 * callback credits the coins and destroys the drop. The trigger and the visual are siblings under
 * one root, so moving the trigger leaves the bounce alone. BuildTemplate makes that hierarchy.
 */
#include "stage/Coin.h"

#include "combat/fighter/Character.h"
#include "combat/fighter/FakeForce.h"
#include "combat/hits/HitBox.h"
#include "core/items/Inventory.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/util/Random.h"
#include "flow/GameManager.h"
#include "hub/StageInfo.h"
#include "stage/CoinData.h"
#include "stage/VictoryMenu.h"
#include "ui/audio/ClipVolumeData.h"

namespace {

constexpr int kCoinItemId = 1;

}  // namespace

int Coin::StageLevel() {
    const GameManager* manager = GameManager::instance.get();
    const StageInfo* stage = manager ? manager->selectedStageInfo : nullptr;
    return stage ? stage->GetLevelInfoOfDifficulty(manager->stageDifficulty).level : 0;
}

void Coin::Start() {
    // An item that is already set is kept. Without an inventory to ask, it stays unset.
    if (!item.inventoryItem)
        if (Inventory* inventory = Inventory::instance.get())
            item.inventoryItem = inventory->GetItem(kCoinItemId);
    // The worth is worked out once here, so a later change of difficulty does not touch coins that
    // have already started.
    item.amount = coinsValuePerLevel.GetLevelValue(StageLevel());
    if (myCollider) myCollider->SetEnabled(false);
    // Both axes are drawn separately. With CoinData's defaults x lies between -0.08 and 0.08 and y
    // between 0.1 and 0.2, so the coin goes up and to either side.
    if (coinObject)
        coinObject->AddForce({engine::Random::Range(minCoinDirection.x, maxCoinDirection.x),
                              engine::Random::Range(minCoinDirection.y, maxCoinDirection.y)});
}

void Coin::Update() {
    if (!coinObject) return;
    engine::Transform* t = transform();
    engine::Transform* visual = coinObject->transform();
    // While neither pose changed since a frame that found the pickup over its visual, it still is.
    const bool settled = settled_.self == t && settled_.visual == visual &&
                         t->ChainUnchangedSince(settled_.at) && visual->ChainUnchangedSince(settled_.at);
    if (!settled) {
        const engine::Vector3 at = t->position();
        const float x = visual->position().x;
        // A landed coin stays put: no move for the physics to sync.
        if (x != at.x) {
            // Only x follows the visual; y and z stay, so the trigger does not bounce. The move
            // also clears the settled record: with the visual resting at 1.2 and the trigger at
            // 1.0, this frame moves it, a later frame that reads both as equal records that, and
            // the frames after it skip the comparison.
            t->SetPosition({x, at.y, at.z});
            settled_ = {};
        } else {
            settled_ = {t, visual, engine::Transform::globalVersion()};
        }
    }
    // Only on the way down: a coin launched upwards starts below the height too.
    if (myCollider && !myCollider->enabled() && coinObject->activeForce.y <= 0.0f &&
        coinObject->transform()->localPosition().y < kPickupHeight)
        myCollider->SetEnabled(true);
}

void Coin::OnTriggerEnter2D(engine::Collider2D* other) {
    if (pickedUp_ || !other || !other->CompareTag("Player")) return;
    HitBox* hitBox = other->GetComponent<HitBox>();
    if (!hitBox && other->transform()->parent())
        hitBox = other->transform()->parent()->GetComponent<HitBox>();
    Character* character = hitBox ? hitBox->character.get() : nullptr;
    if (!character) return;
    // Set only once a character is found, so an ignored contact leaves the coin available, and
    // before anything is credited, so a further contact cannot pay twice.
    pickedUp_ = true;
    if (onTouchSound)
        if (auto* source = character->GetComponentInChildren<engine::AudioSource>())
            source->PlayOneShot(onTouchSound->GetAudio(), onTouchSound->volume);
    if (Inventory* inventory = Inventory::instance.get())
        inventory->AddItem(item.inventoryItem, item.amount, false, true);
    if (VictoryMenu* victory = VictoryMenu::instance.get()) victory->AddPickedUpCoins(item.amount);
    // Destroying the pickup alone would leave its sibling visual behind. A coin without a parent
    // destroys just its own object.
    engine::Transform* root = transform()->parent() ? transform()->parent() : transform();
    Destroy(root->gameObject());
}

engine::GameObject* Coin::BuildTemplate(const CoinData& data) {
    engine::GameObject* root = engine::GameObject::Create("Coin");
    // Goes inactive before the children join it, so the coin's fields are filled in before it is
    // switched on.
    root->SetActive(false);
    engine::GameObject* pickup = engine::GameObject::Create("Coin Pickup");
    pickup->transform()->SetParent(root->transform(), false);
    auto* box = pickup->AddComponent<engine::BoxCollider2D>();
    box->SetSize(data.colliderSize);
    box->SetIsTrigger(true);
    // Off until the coin has started: a physics step may come before its start.
    box->SetEnabled(false);
    engine::GameObject* visual = engine::GameObject::Create("Coin Visual");
    visual->transform()->SetParent(root->transform(), false);
    auto* sprite = visual->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite("white_square");
    sprite->drawMode = engine::SpriteDrawMode::Sliced;
    sprite->SetSize(data.size);
    sprite->color = data.color;
    auto* coin = pickup->AddComponent<Coin>();
    coin->onTouchSound = data.onTouchSound;
    coin->coinObject = visual->AddComponent<FakeForce>();
    coin->coinsValuePerLevel = data.coinsValuePerLevel;
    coin->minCoinDirection = data.minCoinDirection;
    coin->maxCoinDirection = data.maxCoinDirection;
    coin->myCollider = box;
    return root;
}
