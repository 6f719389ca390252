// The skip-ticket widget's panel follows quick loot's own unlock.
#include <gtest/gtest.h>

#include "economy/SkipTicketMenu.h"
#include "engine/core/GameObject.h"
#include "hub/StageInfo.h"
#include "progression/AutoLootManager.h"
#include "support/FoundFixture.h"

namespace {

class SkipTicketMenuTest : public FoundFixture {};

TEST_F(SkipTicketMenuTest, TheTicketWidgetShowsWithQuickLootsOwnUnlock) {
    StageInfo gate;
    auto* picker = engine::GameObject::Create("Auto Loot")->AddComponent<AutoLootManager>();
    // The gate belongs to the quick loot manager; the widget is never given it directly.
    picker->completeStageRequirement = &gate;
    // Builds a new widget for each state, so each one meets the gate as it stands at its own first
    // frame.
    auto widget = [] {
        auto* go = engine::GameObject::Create("Tickets");
        auto* panel = engine::GameObject::Create("Ticket Panel");
        auto* menu = go->AddComponent<SkipTicketMenu>();
        menu->skipTicketPanel = panel;
        return menu;
    };
    // Key and gate disagree on purpose: first the key is set and the stage open, then the stage is
    // completed and the key gone. The panel must follow the gate both times.
    Store().SetInt("QUICKLOOTUNLOCK", 1);  // no longer what it reads
    SkipTicketMenu* locked = widget();
    Step();
    EXPECT_FALSE(locked->skipTicketPanel->activeSelf());
    gate.easyLevel.completed = true;
    Store().DeleteKey("QUICKLOOTUNLOCK");
    SkipTicketMenu* open = widget();
    Step();
    EXPECT_TRUE(open->skipTicketPanel->activeSelf());
}

}  // namespace
