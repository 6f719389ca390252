/*
 * Gathers coins into one list, either as they touch the trigger or all at once, and moves them
 * toward the magnet on each physics step. A step first places the magnet on the current player,
 * then drops dead references, then moves the coins, so the pull aims at the player's position of
 * that same step.
 */
#include "economy/CoinMagnet.h"

#include <algorithm>

#include "combat/fighter/FakeForce.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "player/Player.h"
#include "player/team/PlayerCharacterContainer.h"
#include "stage/Coin.h"

void CoinMagnet::LootAllCoins() {
    lerp = 0.2f;
    for (Coin* coin : FindObjectsOfType<Coin>()) Add(coin);
}

void CoinMagnet::SetRadius(float) {}

void CoinMagnet::Add(Coin* coin) {
    if (!coin) return;
    const bool known = std::any_of(collidedCoins.begin(), collidedCoins.end(),
                                   [coin](const engine::Ref<Coin>& c) { return c.get() == coin; });
    if (!known) collidedCoins.emplace_back(coin);
}

void CoinMagnet::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other) Add(other->GetComponent<Coin>());
}

void CoinMagnet::FixedUpdate() {
    if (followCurrentPlayer)
        if (PlayerCharacterContainer* team = PlayerCharacterContainer::instance.get())
            if (Player* player = team->currentPlayer.get())
                transform()->SetPosition(player->transform()->position());
    // Coins picked up or removed with their section drop out here.
    std::erase_if(collidedCoins, [](const engine::Ref<Coin>& c) { return !c; });
    const engine::Vector2 m = transform()->position().xy();
    for (const engine::Ref<Coin>& coin : collidedCoins) {
        FakeForce* visual = coin->coinObject.get();
        if (!visual) continue;
        const engine::Vector2 c = visual->transform()->position().xy();
        // With the magnet at 10, a coin at 0 and lerp 0.5, the steps reach 5, then 7.5: the moves
        // shrink as the coin gets nearer.
        const engine::Vector2 l = c + (m - c) * lerp;
        engine::Transform* root =
            coin->transform()->parent() ? coin->transform()->parent() : coin->transform();
        const engine::Vector3 at = root->position();
        root->SetPosition({at.x, l.y, at.z});
        // Set after the root, since a visual parented below it would be carried along by the
        // root's move.
        visual->transform()->SetPosition({l.x, l.y, 0.0f});
    }
}
