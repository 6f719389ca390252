/*
 * Keeps one panel's widgets in step with a player's vitals. Awake binds at once if the team
 * already has a current player, and otherwise waits on one of two static events. SetBars ends that
 * wait, drops the old subscriptions, subscribes to the new player's vitals and fills in the name,
 * level and pictures; after that the vital events drive the bars.
 */
#include "stage/PlayerVitalsVisualizer.h"

#include <utility>

#include "combat/vitals/Vital.h"
#include "core/rules/WeaknessTriangle.h"
#include "core/settings/LocalizationTermConstants.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hub/CharacterSelectData.h"
#include "platform/TextFormat.h"
#include "player/Player.h"
#include "player/team/PlayerCharacterContainer.h"

void PlayerVitalsVisualizer::SetBars(Player* p) {
    StopWaiting();
    // Has to run before player is overwritten, because Unbind reaches the old subscriptions
    // through it.
    Unbind();
    player = p;
    if (!p) {
        gameObject()->SetActive(false);
        return;
    }
    if (p->hpVital) {
        p->hpVital->OnVitalChange.Add([this](float rate) { SetHPBar(rate); }, this);
        // Shows the present rate now instead of leaving the bar stale until the next change.
        SetHPBar(p->hpVital->GetRate());
    }
    if (p->staminaVital) {
        p->staminaVital->OnVitalChange.Add([this](float rate) { SetStaminaBar(rate); }, this);
        SetStaminaBar(p->staminaVital->GetRate());
    }
    if (nameText && p->data)
        nameText->SetText(LocalizationTermConstants::GetLocalized(p->data->data.characterName));
    if (levelText) levelText->SetText(std::to_string(p->level));
    if (typeImage) typeImage->SetSprite(WeaknessTriangle::GetIcon(p->element));
    if (imagePortrait && p->data)
        imagePortrait->SetSprite(engine::SpriteRegistry::Find(p->data->largePortrait));
}

void PlayerVitalsVisualizer::SetHPBar(float rate) {
    if (!imageHPBar) return;
    float fill = rate;
    // With the default minimum of 0.05 a rate of 0.01 is drawn as 0.05, while exactly 0 stays 0.
    if (fill > 0 && fill < minNotEmptyFillVal) fill = minNotEmptyFillVal;
    imageHPBar->SetFillAmount(fill);
}

void PlayerVitalsVisualizer::SetStaminaBar(float rate) {
    if (imageStaminaBar) imageStaminaBar->SetFillAmount(rate);
    // The number comes from the vital itself and not from the rate, so player must already be set;
    // SetBars assigns it before calling this.
    if (staminaText && player && player->staminaVital)
        staminaText->SetText(platform::Format("{0}", player->staminaVital->currentInt()));
}

void PlayerVitalsVisualizer::Awake() {
    PlayerCharacterContainer* team = PlayerCharacterContainer::instance.get();
    if (playerIndex > 0) {
        if (team && team->currentPlayer) {
            BindSlot(*team);
            return;
        }
        teamId_ = PlayerCharacterContainer::OnTeamInstantiated.Add(
            [this](PlayerCharacterContainer* built) {
                if (built) BindSlot(*built);
            },
            this);
        return;
    }
    if (team && team->currentPlayer) {
        SetBars(team->currentPlayer.get());
        return;
    }
    instantiatedId_ =
        PlayerCharacterContainer::OnPlayerInstantiated.Add([this](Player* p) { SetBars(p); }, this);
}

void PlayerVitalsVisualizer::BindSlot(const PlayerCharacterContainer& team) {
    SetBars(team.GetPackagePlayer(playerIndex));
}

void PlayerVitalsVisualizer::StopWaiting() {
    // An id of 0 means not subscribed, and the exchange resets it, so a repeated call does
    // nothing. As SetBars comes through here, a waiting panel binds to the first player or team
    // announced and ignores later ones.
    if (instantiatedId_)
        PlayerCharacterContainer::OnPlayerInstantiated.Remove(std::exchange(instantiatedId_, 0));
    if (teamId_) PlayerCharacterContainer::OnTeamInstantiated.Remove(std::exchange(teamId_, 0));
}

void PlayerVitalsVisualizer::OnDestroy() {
    PlayerCharacterContainer::OnPlayerInstantiated.RemoveTag(this);
    PlayerCharacterContainer::OnTeamInstantiated.RemoveTag(this);
    Unbind();
}

void PlayerVitalsVisualizer::Unbind() {
    if (!player) return;
    if (player->hpVital) player->hpVital->OnVitalChange.RemoveTag(this);
    if (player->staminaVital) player->staminaVital->OnVitalChange.RemoveTag(this);
}
