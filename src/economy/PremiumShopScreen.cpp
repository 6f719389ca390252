/*
 * Runs the shop screen's reveal as timed routines and undoes it when the screen is disabled.
 * Enabling closes both dialogs, joins the back key and starts Entrance, which shows the list and
 * then starts one RowEntrance per row. Disabling hides the rows and their buttons again, so the
 * next entrance starts from the same state. Waits are multiples of timeDelay, so that one field
 * sets the pace of the whole sequence.
 */
#include "economy/PremiumShopScreen.h"

#include "core/settings/LocalizationTermConstants.h"
#include "economy/PremiumShopMenu.h"
#include "economy/PremiumShopSlotItem.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "hub/MainMenuHeader.h"
#include "ui/screens/Back.h"

void PremiumShopScreen::OnEnable() {
    if (MainMenuHeader::instance)
        MainMenuHeader::instance->ShowHeader(LocalizationTermConstants::PREMIUM_SHOP, true,
                                             OverworldMenu::OverworldScreen::PREMIUM_SHOP);
    if (confirmation) confirmation->SetActive(false);
    if (gachaConfirmation) gachaConfirmation->SetActive(false);
    if (Back::instance) {
        // The joined object is remembered so that OnDisable leaves that same one, even if
        // Back::instance has changed by then. The handler captures a bare this and must not
        // outlive the component.
        joinedBack_ = Back::instance.get();
        Back::instance->OnClick.Add([this] { BackStep(); }, this);
    }
    PlayAnimation();
}

void PremiumShopScreen::OnDisable() {
    ResetView();
    if (confirmation) confirmation->SetActive(false);
    if (gachaConfirmation) gachaConfirmation->SetActive(false);
    if (auto* back = static_cast<Back*>(joinedBack_.get())) back->OnClick.RemoveTag(this);
    joinedBack_.reset();
}

void PremiumShopScreen::BackStep() {
    if (PremiumShopMenu::instance) PremiumShopMenu::instance->BackToPlayPanel();
}

void PremiumShopScreen::PlayAnimation() {
    StartRoutine(Entrance());
}

void PremiumShopScreen::ResetView() {
    if (scrollview) {
        scrollview->SetActive(false);
        engine::Vector3 p = scrollview->transform()->localPosition();
        // Only the height is reset; x and z keep their current values.
        scrollview->transform()->SetLocalPosition({p.x, 600, p.z});
    }
    if (!scrollviewContent) return;
    for (int c = 0; c < scrollviewContent->childCount(); ++c)
        if (auto* row = scrollviewContent->GetChild(c)->gameObject()->GetComponent<PremiumShopSlotItem>())
            row->ResetView();
}

engine::Routine PremiumShopScreen::Entrance() {
    if (scrollview) {
        scrollview->SetActive(true);
        if (auto* clip = scrollview->GetComponent<engine::ClipPlayer>()) clip->Play();
    }
    // With the default timeDelay of 0.02 this waits 0.19 seconds before the first row, and the
    // rows then follow 0.14 seconds apart.
    co_await engine::WaitForSeconds(timeDelay * 9.5f);
    if (!scrollviewContent) co_return;
    // The rows from the top one down: each new row was made the first child.
    for (int c = scrollviewContent->childCount() - 1; c >= 0; --c) {
        // Rows may have been removed during the wait, so the content and the index are checked
        // again before the child is read.
        if (!scrollviewContent || c >= scrollviewContent->childCount()) co_return;
        auto* row = scrollviewContent->GetChild(c)->gameObject()->GetComponent<PremiumShopSlotItem>();
        if (!row) continue;
        row->gameObject()->SetActive(true);
        // The row runs as its own routine, so the next row's start does not depend on this one
        // finishing.
        StartRoutine(RowEntrance(row));
        co_await engine::WaitForSeconds(timeDelay * 7.0f);
    }
}

engine::Routine PremiumShopScreen::RowEntrance(engine::Ref<PremiumShopSlotItem> row) {
    for (int n = 1; n <= 4; ++n) {
        // The row can be destroyed between two buttons, hence a Ref and a test on each pass. Empty
        // places are skipped without a wait, so gaps do not slow the row.
        if (!row) co_return;
        if (!row->Position(n)) continue;
        row->StartAnimation(n);
        co_await engine::WaitForSeconds(timeDelay);
    }
}
